#!/usr/bin/env bash
# Decrypts and decodes every scrambled FoxPro 2.x program (.FXP, .SPX,
# .MPX, .QPX whose bytes 2-3 are FE FF, FC FF, FC FC or FE FC) under a study folder,
# counts how many decrypt, and where the source lies beside a compiled file
# (NAME.PRG for NAME.FXP, .SPR, .MPR, .QPR) measures with
# tools/statement_match how many decoded statements say what it says, per
# folder, for the scrambled programs and, to compare, the plain ones.
#
#   scripts/scrambled-figures.sh STUDY_DIR
#
# The outputs and the raw rows (rows.tsv: kind, folder, file, state,
# statements, mismatched) stay in build/scrambled-figures/. Environment:
# BUILD_DIR (default build), TAVRIN (a Tavrin binary to use instead).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
study=${1:?usage: scripts/scrambled-figures.sh STUDY_DIR}
build="${BUILD_DIR:-$repo/build}"
cmake --build "$build" --target tavrin statement_match >/dev/null
tavrin="${TAVRIN:-$build/tavrin}"
matcher="$build/tools/statement_match"
work="$build/scrambled-figures"
rm -rf "$work"
mkdir -p "$work"
rows="$work/rows.tsv"
: >"$rows"

source_ext() {
  case "${1^^}" in
    FXP) echo PRG ;; SPX) echo SPR ;; MPX) echo MPR ;; QPX) echo QPR ;; *) echo "" ;;
  esac
}

n=0
while IFS= read -r -d '' file; do
  ext="${file##*.}"
  sext=$(source_ext "$ext")
  [ -n "$sext" ] || continue
  mark=$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')
  case "$mark" in
    fef2feff|fef2fcff|fef2fcfc|fef2fefc) kind=scrambled ;;
    fef2ffff|fef2fffc) kind=plain ;;
    *) continue ;;
  esac
  n=$((n + 1))
  dir=$(dirname "$file")
  folder=${dir#"$study"/}
  base=$(basename "$file")
  safe="F$n.${ext^^}"
  out="$work/$n"
  mkdir -p "$out"
  cp "$file" "$out/$safe"
  "$tavrin" -W --decrypt -S"$out/" -O"$out/" -E.TXT "$safe" >"$out/log" 2>&1 </dev/null || true
  state=-
  if [ "$kind" = scrambled ]; then
    state=$(sed -n 's/.* was scrambled: decrypted with key \$\([0-9A-F]*\).*/\1/p' "$out/log")
    [ -n "$state" ] || state=none
  fi
  decoded="$out/${safe%.*}.TXT"
  [ "${ext^^}" = FXP ] || decoded="$out/$safe.TXT"
  statements=- mismatched=-
  src=$(find "$dir" -maxdepth 1 -type f -iname "${base%.*}.$sext" -print -quit)
  if [ -n "$src" ] && [ -f "$decoded" ] && tail -n 1 "$decoded" | grep -q '^\* EOF '; then
    line=$("$matcher" "$src" "$decoded" 2>/dev/null | tail -n 1 || true)
    statements=$(sed -n 's/.*: \([0-9]*\) decoded statements.*/\1/p' <<<"$line")
    mismatched=$(sed -n 's/.* \([0-9]*\) mismatched.*/\1/p' <<<"$line")
    [ -n "$statements" ] || statements=- mismatched=-
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$kind" "$folder" "$base" "$state" "$statements" "$mismatched" >>"$rows"
done < <(find "$study" -type f -print0 | sort -z)

awk -F'\t' '
  $1 == "scrambled" { files++; if ($4 != "none") decrypted++; else failed = failed "  " $2 "/" $3 "\n" }
  END {
    printf "scrambled programs: %d, decrypted: %d\n", files, decrypted
    if (failed != "") printf "not decrypted:\n%s", failed
  }' "$rows"
printf '\nstatements matched against the source beside the file, per folder:\n'
printf '%-60s %-9s %6s %10s %7s\n' folder kind files statements match
awk -F'\t' '
  $5 != "-" { key = $2 "\t" $1; s[key] += $5; m[key] += $6; f[key]++; S[$1] += $5; M[$1] += $6; F[$1]++ }
  END {
    for (k in s) {
      split(k, part, "\t")
      printf "%-60s %-9s %6d %10d %6.1f%%\n", part[1], part[2], f[k], s[k], 100 * (s[k] - m[k]) / s[k]
    }
    for (k in S) printf "~all %-9s %d files, %d statements, %.1f%% match\n", k, F[k], S[k], 100 * (S[k] - M[k]) / S[k]
  }' "$rows" | sort
