#!/usr/bin/env bash
# Decodes every FoxPro 2.x corpus file whose original source is at hand and
# measures, with tools/statement_match, how many decoded statements say what
# the source says. Only files whose line table shows that their source is
# the text that was compiled are scored; the others are listed as excluded.
#
#   scripts/corpus-match.sh [--vfp] [SOURCES_DIR]
#   scripts/corpus-match.sh --forms DIR
#
# --vfp measures the Visual FoxPro corpus (../shared/corpus/vfp, sources
# default ../vfpsrc) instead, adds the figure per repository, and passes
# SOURCES_DIR/<folder>/include to the matcher for the headers the sources
# #INCLUDE. --forms DIR measures the forms and class libraries of fetched
# material (DIR/<repository>/..., any depth): every object with compiled
# code and methods, decoded and scored against its methods, with the figure
# per repository.
# SOURCES_DIR holds one folder per corpus folder with the sources named as
# the compiled files (NAME.FXP -> NAME.PRG, .SPX -> .SPR, .MPX -> .MPR,
# .QPX -> .QPR); default ../fp2src next to the repository. The compiled
# corpus is read from ../shared/corpus/foxpro2. The decoded texts and the
# raw results (results.tsv; results-excluded.tsv for the files whose source
# is another version, aligned in order) stay in build/corpus-match/.
# Environment: BUILD_DIR (default build), MISMATCH_KINDS (default 15),
# TAVRIN (a Tavrin binary to use instead of the one built here), CORPUS_DIR
# (a compiled corpus laid out the same way, INDEX.tsv included, to measure
# instead of the default one).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
visual=0
forms=""
if [ "${1:-}" = "--vfp" ]; then
  visual=1
  shift
elif [ "${1:-}" = "--forms" ]; then
  # --forms DIR: the forms and class libraries of fetched material, one
  # folder per repository, each object's compiled code against its methods.
  visual=1
  forms="${2:?--forms needs a folder}"
  shift 2
fi
if [ -n "$forms" ]; then
  corpus="$forms"
  sources="$forms"
  dialect="Visual FoxPro"
elif [ "$visual" = 1 ]; then
  corpus="$(dirname "$repo")/shared/corpus/vfp"
  sources="${1:-$(dirname "$repo")/vfpsrc}"
  dialect="Visual FoxPro"
else
  corpus="$(dirname "$repo")/shared/corpus/foxpro2"
  sources="${1:-$(dirname "$repo")/fp2src}"
  dialect="FoxPro 2.x"
fi
corpus="${CORPUS_DIR:-$corpus}"
build="${BUILD_DIR:-$repo/build}"
kinds=${MISMATCH_KINDS:-15}

if [ -z "$forms" ] && [ ! -f "$corpus/INDEX.tsv" ]; then
  echo "No corpus at $corpus: it holds INDEX.tsv and one folder of compiled"
  echo "$dialect files per repository. Nothing to measure."
  exit 0
fi
if [ -n "$forms" ] && [ ! -d "$forms" ]; then
  echo "No folder $forms: give one folder per repository of fetched forms and class libraries."
  exit 0
fi
if [ -z "$forms" ] && [ ! -d "$sources" ]; then
  echo "No sources at $sources."
  echo "Give a directory laid out as SOURCES/<folder>/<NAME>.PRG|.SPR|.MPR|.QPR, one folder"
  echo "per corpus folder. The sources come from the repositories and commits listed in"
  echo "$corpus/INDEX.tsv: for each row clone https://github.com/<repository>, check out"
  echo "<commit>, and copy the file at <path> with the source extension in place of the"
  echo "compiled one (.FXP -> .PRG, .SPX -> .SPR, .MPX -> .MPR, .QPX -> .QPR) to"
  echo "SOURCES/<folder>/. The repositories and commits:"
  tail -n +2 "$corpus/INDEX.tsv" | awk -F'\t' '{print "  " $6 " " $7}' | sort -u
  exit 0
fi

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake -S "$repo" -B "$build" -DTAVRIN_TOOLS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target tavrin statement_match form_objects >/dev/null
tavrin="${TAVRIN:-$build/tavrin}"
matcher="$build/tools/statement_match"

work="$build/corpus-match"
rm -rf "$work"
mkdir -p "$work/in" "$work/out"
staged="$work/staged.tsv"   # folder, file, staged name, source, output
: >"$staged"

source_ext() {
  case "${1^^}" in
    FXP) echo PRG ;; SPX) echo SPR ;; MPX) echo MPR ;; QPX) echo QPR ;; *) echo "" ;;
  esac
}
output_ext() {  # one output extension per input kind, so NAME.FXP and NAME.SPX do not collide
  case "${1^^}" in
    FXP) echo .FXD ;; SPX) echo .SXD ;; MPX) echo .MXD ;; QPX) echo .QXD ;;
  esac
}

no_source=0
encrypted=0
if [ -n "$forms" ]; then
  # Each object of each repository's forms and class libraries, with its
  # methods as its source; the repositories kept for the independent check
  # are not measured here.
  heldout="$(dirname "$repo")/shared/HELDOUT-REPOS.txt"
  for dir in "$forms"/*/; do
    folder=$(basename "$dir")
    if [ -f "$heldout" ] && grep -q "^${folder/__//}\b" "$heldout"; then continue; fi
    mkdir -p "$work/forms/$folder" "$work/in/$folder" "$work/out/$folder"
    "$build/tools/form_objects" "$work/forms/$folder" "$dir" >/dev/null || continue
    for obj in "$work/forms/$folder"/*.FXP; do
      [ -f "$obj" ] || continue
      stem=$(basename "$obj" .FXP)
      cp "$obj" "$work/in/$folder/"
      printf '%s\t%s\t%s\t%s\t%s\n' "$folder" "$stem.FXP" "$stem.FXP" "$work/forms/$folder/$stem.PRG" \
        "$work/out/$folder/$stem.FXD" >>"$staged"
    done
  done
fi
while [ -z "$forms" ] && IFS=$'\t' read -r folder file _rest; do
  ext="${file##*.}"
  base="${file%.*}"
  sext=$(source_ext "$ext")
  [ -n "$sext" ] || continue
  src=""
  if [ -d "$sources/$folder" ]; then
    src=$(find "$sources/$folder" -maxdepth 1 -type f -iname "$base.$sext" -print -quit)
  fi
  if [ -z "$src" ]; then
    no_source=$((no_source + 1))
    continue
  fi
  # An encrypted Visual FoxPro file (FE F2 EE) is not decoded.
  if [ "$visual" = 1 ] && [ "$(head -c 3 "$corpus/$folder/$file" | od -An -tx1 | tr -d ' ')" = "fef2ee" ]; then
    encrypted=$((encrypted + 1))
    continue
  fi
  # A name with a second dot would be refused by the output name check;
  # the copy gets a plain one.
  safe="${base//./_}.${ext^^}"
  mkdir -p "$work/in/$folder" "$work/out/$folder"
  cp "$corpus/$folder/$file" "$work/in/$folder/$safe"
  printf '%s\t%s\t%s\t%s\t%s\n' "$folder" "$file" "$safe" "$src" \
    "$work/out/$folder/${safe%.*}$(output_ext "$ext")" >>"$staged"
done < <(tail -n +2 "$corpus/INDEX.tsv" 2>/dev/null)

# One run per folder and kind of file.
for dir in "$work/in"/*/; do
  folder=$(basename "$dir")
  for ext in FXP SPX MPX QPX; do
    compgen -G "$dir*.$ext" >/dev/null || continue
    "$tavrin" -W -S"$dir" -O"$work/out/$folder/" -E"$(output_ext "$ext")" "*.$ext" \
      >>"$work/tavrin.log" 2>&1 </dev/null || true
  done
done

# A run that ended early leaves later files undecoded: each file without a
# complete output is decoded alone, and its end is reported.
failed=0
results="$work/results.tsv"
others="$work/results-excluded.tsv"
: >"$results"
: >"$others"
while IFS=$'\t' read -r folder file safe src out; do
  # A Tavrin that keeps the input's extension in the output name
  # (NAME.MPX.MXD) wrote the same text under another name.
  kept="${out%/*}/$safe.${out##*.}"
  [ ! -f "$out" ] && [ -f "$kept" ] && mv "$kept" "$out"
  if [ ! -f "$out" ] || ! tail -n 1 "$out" | grep -q '^\* EOF '; then
    code=0
    "$tavrin" -W -S"$work/in/$folder/" -O"$work/out/$folder/" -E"$(output_ext "${safe##*.}")" "$safe" \
      >"$work/single.log" 2>&1 </dev/null || code=$?
    if [ ! -f "$out" ] || ! tail -n 1 "$out" | grep -q '^\* EOF '; then
      failed=$((failed + 1))
      echo "DECODE FAILED: $folder/$file (exit $code): $(grep -v '^ \*\*\* END RUN' "$work/single.log" | tail -n 1)"
      continue
    fi
  fi
  headers=()
  [ "$visual" = 1 ] && [ -d "$sources/$folder/include" ] && headers=(-I "$sources/$folder/include")
  # A form's or class's include file, which its methods use without an #INCLUDE.
  if [ -f "${src%.PRG}.H" ]; then
    header=$(cat "${src%.PRG}.H")
    headers+=(-H "$header")
    [ -d "$(dirname "$header")" ] && headers+=(-I "$(dirname "$header")")
  fi
  row=$("$matcher" --tsv -c "$work/in/$folder/$safe" "${headers[@]}" --name "$folder/$file" "$src" "$out") ||
    echo "MATCHER FAILED: $folder/$file"
  printf '%s\n' "$row" >>"$results"
  # A file compiled from another version of its source is aligned in order,
  # for information only.
  if [[ "$row" == EXCLUDED* ]]; then
    if [ "$visual" = 1 ]; then
      "$matcher" --tsv -c "$work/in/$folder/$safe" --in-order "${headers[@]}" --name "$folder/$file" "$src" "$out" \
        >>"$others" || echo "MATCHER FAILED: $folder/$file"
    else
      "$matcher" --tsv --name "$folder/$file" "$src" "$out" >>"$others" || echo "MATCHER FAILED: $folder/$file"
    fi
  fi
done <"$staged"

echo
echo "Per file (decoded statements, exact, folded, compiler-changed, mismatched, not decoded, share):"
awk -F'\t' '$1 == "FILE" {
  share = $3 > 0 ? 100 * ($4 + $5) / $3 : 100
  printf "  %-58s %5d %5d %4d %4d %4d %4d  %6.2f%%\n", $2, $3, $4, $5, $6, $7, $9, share
}' "$results" | sort

excluded=$(grep -c '^EXCLUDED' "$results" || true)
if [ "$excluded" -gt 0 ]; then
  echo
  echo "Excluded: the source is not the one compiled ($excluded files):"
  awk -F'\t' '$1 == "EXCLUDED" { printf "  %s: %s\n", $2, $3 }' "$results"
fi

echo
[ "$encrypted" -gt 0 ] && echo "Encrypted, not decoded: $encrypted files"
awk -F'\t' -v failed="$failed" -v nosource="$no_source" '
  $1 == "FILE" { files++; total += $3; exact += $4; folded += $5; changed += $6; mism += $7; missing += $9
                 reordered += $10; rejected += $11 }
  $1 == "EXCLUDED" { excluded++ }
  END {
    printf "Files: %d scored, %d excluded, %d failed to decode, %d without a source\n",
      files, excluded, failed, nosource
    if (total == 0) { print "No decoded statements."; exit }
    printf "Statements: %d decoded, %d exact, %d accepted reorders, %d other folds, %d compiler-changed, %d mismatched (%d in an order the language rejects)\n",
      total, exact, reordered, folded - reordered, changed, mism, rejected
    printf "Overall share: %.2f%% match (exact %.2f%%; compiler-changed %.2f%% not counted as match)\n",
      100 * (exact + folded) / total, 100 * exact / total, 100 * changed / total
    printf "Compiled statements with no decoded statement: %d\n", missing
  }' "$results"

if [ "$visual" = 1 ]; then
  echo
  echo "Per repository (files scored, decoded statements, exact, folded, compiler-changed, mismatched, share):"
  awk -F'\t' '$1 == "FILE" { split($2, p, "/"); r = p[1]; files[r]++; total[r] += $3; exact[r] += $4
                             folded[r] += $5; changed[r] += $6; mism[r] += $7 }
    $1 == "EXCLUDED" { split($2, p, "/"); excl[p[1]]++ }
    END {
      for (r in excl) if (!(r in files)) files[r] = 0
      for (r in files) {
        share = total[r] > 0 ? 100 * (exact[r] + folded[r]) / total[r] : 100
        note = excl[r] > 0 ? "  (" excl[r] " excluded)" : ""
        printf "  %-48s %4d %6d %6d %5d %4d %5d  %6.2f%%%s\n", r, files[r], total[r], exact[r], folded[r],
          changed[r], mism[r], share, note
      }
    }' "$results" | sort
fi

awk -F'\t' '$1 == "FILE" { total += $3; agreed += $4 + $5 }
  END { if (total > 0) printf "Excluded files, aligned in order for information: %.2f%% of %d decoded statements match\n",
    100 * agreed / total, total }' "$others"

echo
echo "Folded to agree, by fold:"
awk -F'\t' '$1 == "ITEM" && $3 == "folded" { n[$4]++ } END { for (k in n) printf "  %6d  %s\n", n[k], k }' \
  "$results" | sort -rn

echo
echo "Most common kinds of mismatch (by command word), with one example each:"
awk -F'\t' '$1 == "ITEM" && $3 == "mismatch" {
    n[$5]++
    # an example with its source line shows the fault best
    if (!($5 in ex) || (ex_nosrc[$5] && $8 != "")) { ex[$5] = $2 "\t" $6 "\t" $8 "\t" $9; ex_nosrc[$5] = ($8 == "") }
  }
  END { for (k in n) printf "%d\t%s\t%s\n", n[k], k, ex[k] }' "$results" |
  sort -t$'\t' -k1,1rn | head -n "$kinds" |
  awk -F'\t' '{
    printf "  %6d  %s\n      %s line %s\n        source:  %s\n        decoded: %s\n",
      $1, ($2 == "" ? "(none)" : $2), $3, $4, $5, $6
  }'
if grep -q '^MISSING' "$results"; then
  echo
  echo "Compiled statements the decoded texts leave out, by command word (first 10 kinds):"
  awk -F'\t' '$1 == "MISSING" { n[$3]++; if (!($3 in ex)) ex[$3] = $2 " line " $4 ": " $5 }
    END { for (k in n) printf "%d\t%s\t%s\n", n[k], k, ex[k] }' "$results" | sort -t$'\t' -k1,1rn | head -n 10 |
    awk -F'\t' '{ printf "  %6d  %s\n      %s\n", $1, $2, $3 }'
fi
echo
echo "Decoded texts and raw results: $work"
