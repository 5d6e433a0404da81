#!/usr/bin/env bash
# End-to-end timing: decodes an application of generated compiled programs
# and compares it with copying the same files, in one run on one machine:
# with all cores, held to two cores (taskset -c 0,1) and with one thread
# (TAVRIN_THREADS=1). Each comparison is five interleaved pairs (cp, then
# tavrin, each into a fresh folder) after one warm-up of each; it prints the
# median of each side and the median of the five ratios. Then one large
# compiled file against cat, the peak memory, and, when a real application
# tree is at hand, the same comparisons for its compiled files.
#   scripts/bench.sh [COUNT]      (COUNT defaults to 2000)
# Uses build/ (RelWithDebInfo); BENCH_DIR picks the scratch directory.
# TAVRIN_BIN times another binary (an earlier build, for a before and after).
# TAVRIN_BENCH_APP names the folder of a real application (default: the
# study folder below, when it exists; "none" leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
runs=5
work=${BENCH_DIR:-$(mktemp -d /tmp/tavrin-bench.XXXXXX)}
jobs=$(nproc 2>/dev/null || echo 2)
app=${TAVRIN_BENCH_APP:-/work/study/more/AriaSystemsCode__AriaERP/Custom4}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target tavrin tavrin_make_programs >/dev/null
tavrin=${TAVRIN_BIN:-$PWD/build/tavrin}

rm -rf "$work/in" "$work/big" "$work/app" "$work/out"
mkdir -p "$work/in" "$work/big" "$work/out"
build/bench/tavrin_make_programs "$work/in" "$count" mix >/dev/null
build/bench/tavrin_make_programs "$work/big" 1 large >/dev/null
big=$(ls "$work/big")

# The real application's compiled programs, screens, menus and queries in
# one folder (numbered, since names repeat across its folders).
if [ "$app" != none ] && [ -d "$app" ]; then
  mkdir -p "$work/app"
  n=0
  while IFS= read -r -d '' f; do
    n=$((n + 1))
    cp "$f" "$work/app/$(printf 'A%05d' "$n")_$(basename "$f")"
  done < <(find "$app" -type f \( -iname '*.fxp' -o -iname '*.spx' -o -iname '*.mpx' -o -iname '*.qpx' \) -print0 | sort -z)
  [ "$n" -gt 0 ] || rm -rf "$work/app"
fi

now() { date +%s%N; }
fresh() { rm -rf "$work/out" && mkdir "$work/out" && sync; }
# Microseconds of one run of the command into a fresh output folder.
time_us() {
  local start end
  fresh
  start=$(now)
  "$@" >/dev/null 2>&1
  end=$(now)
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
ms() { awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# pair LABEL GOAL REFERENCE -- COMMAND: one warm-up of each, then $runs
# interleaved pairs; prints both medians and the median ratio.
pair() {
  local label=$1 goal=$2 reference=$3 a b i
  shift 4
  local as=() bs=() rs=()
  fresh; "$reference" >/dev/null 2>&1
  fresh; "$@" >/dev/null 2>&1
  for i in $(seq "$runs"); do
    a=$(time_us "$reference")
    b=$(time_us "$@")
    as+=("$a"); bs+=("$b"); rs+=("$(ratio "$b" "$a")")
  done
  a=$(printf '%s\n' "${as[@]}" | median)
  b=$(printf '%s\n' "${bs[@]}" | median)
  printf '%-34s %8s ms %8s ms   ratio %s%s\n' "$label" "$(ms "$a")" "$(ms "$b")" \
    "$(printf '%s\n' "${rs[@]}" | median)" "${goal:+ (goal $goal)}"
}
# The peak resident memory of one run; the command is a program, not a
# shell function, which /usr/bin/time could not start (it would measure
# its own failed start).
peak_kb() {
  fresh
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}

copy_in() { cp "$work"/in/*.FXP "$work/out/"; }
copy_app() { cp "$work"/app/* "$work/out/"; }
cat_big() { cat "$work/big/$big" > "$work/out/$big"; }
decode_in() { "$tavrin" -W "$@" -S"$work/in" -O"$work/out" '*.FXP'; }
decode_app() { "$tavrin" -W --keep-going "$@" -S"$work/app" -O"$work/out" '*.*'; }
decode_big() { "$tavrin" -W "$@" -S"$work/big" -O"$work/out" "$big"; }
two_cores() { taskset -c 0,1 "$@"; }
one_thread() { TAVRIN_THREADS=1 "$@"; }

in_bytes=$(du -sb "$work/in" | cut -f1)
big_bytes=$(stat -c %s "$work/big/$big")
echo "== $count programs, $in_bytes bytes; one large program, $big_bytes bytes"
echo "== $jobs cores; load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
printf '%-34s %11s %11s\n' "median of $runs interleaved pairs" "cp" "tavrin"
pair "tavrin -W, all cores" "" copy_in -- decode_in
pair "tavrin -W -I, all cores" "" copy_in -- decode_in -I
if command -v taskset >/dev/null; then
  copy_in2() { taskset -c 0,1 cp "$work"/in/*.FXP "$work/out/"; }
  pair "tavrin -W, two cores" 1.5 copy_in2 -- two_cores "$tavrin" -W -S"$work/in" -O"$work/out" '*.FXP'
  pair "tavrin -W -I, two cores" "" copy_in2 -- two_cores "$tavrin" -W -I -S"$work/in" -O"$work/out" '*.FXP'
fi
pair "tavrin -W, one thread" 1.8 copy_in -- one_thread "$tavrin" -W -S"$work/in" -O"$work/out" '*.FXP'
pair "tavrin -W -I, one thread" "" copy_in -- one_thread "$tavrin" -W -I -S"$work/in" -O"$work/out" '*.FXP'
printf '%-34s %11s %11s\n' "" "cat" "tavrin"
pair "tavrin -W, large file" "" cat_big -- decode_big
pair "tavrin -W -I, large file" "" cat_big -- decode_big -I
if [ -d "$work/app" ]; then
  app_files=$(ls "$work/app" | wc -l)
  app_bytes=$(du -sb "$work/app" | cut -f1)
  echo "== real application: $app_files compiled files of $app, $app_bytes bytes"
  printf '%-34s %11s %11s\n' "" "cp" "tavrin"
  pair "tavrin -W, all cores" "" copy_app -- decode_app
  if command -v taskset >/dev/null; then
    copy_app2() { taskset -c 0,1 cp "$work"/app/* "$work/out/"; }
    pair "tavrin -W, two cores" "" copy_app2 -- two_cores "$tavrin" -W --keep-going -S"$work/app" -O"$work/out" '*.*'
  fi
  pair "tavrin -W, one thread" "" copy_app -- one_thread "$tavrin" -W --keep-going -S"$work/app" -O"$work/out" '*.*'
fi
printf '%-34s %8s KB\n' "peak memory, all files -I" "$(peak_kb "$tavrin" -W -I -S"$work/in" -O"$work/out" '*.FXP')"
if command -v taskset >/dev/null; then
  printf '%-34s %8s KB\n' "peak memory, all files -I, 2 cores" \
    "$(peak_kb taskset -c 0,1 "$tavrin" -W -I -S"$work/in" -O"$work/out" '*.FXP')"
fi
printf '%-34s %8s KB\n' "peak memory, all files -I, 1 thread" \
  "$(peak_kb env TAVRIN_THREADS=1 "$tavrin" -W -I -S"$work/in" -O"$work/out" '*.FXP')"
printf '%-34s %8s KB\n' "peak memory, large file -I" "$(peak_kb "$tavrin" -W -I -S"$work/big" -O"$work/out" "$big")"
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
[ -n "${BENCH_DIR:-}" ] || rm -rf "$work"
