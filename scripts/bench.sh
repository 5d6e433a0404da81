#!/usr/bin/env bash
# End-to-end timing: decodes an application of generated compiled programs
# with one tavrin run and compares it with copying the same files, in one run
# on one machine. Prints the median of five runs of each and the ratios, then
# the same for one large compiled file against cat, and the peak memory.
#   scripts/bench.sh [COUNT]      (COUNT defaults to 2000)
# Uses build/ (RelWithDebInfo); BENCH_DIR picks the scratch directory.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
runs=5
work=${BENCH_DIR:-$(mktemp -d /tmp/tavrin-bench.XXXXXX)}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target tavrin tavrin_make_programs >/dev/null
tavrin=$PWD/build/tavrin

rm -rf "$work/in" "$work/big" "$work/out"
mkdir -p "$work/in" "$work/big" "$work/out"
build/bench/tavrin_make_programs "$work/in" "$count" mix
build/bench/tavrin_make_programs "$work/big" 1 large
big=$(ls "$work/big")

now() { date +%s%N; }
# Runs the command once to warm the caches, then $runs times into a fresh
# output directory; prints the median in milliseconds.
median_ms() {
  local times=() start end
  rm -rf "$work/out" && mkdir "$work/out"
  "$@" >/dev/null 2>&1
  for _ in $(seq "$runs"); do
    rm -rf "$work/out" && mkdir "$work/out"
    sync
    start=$(now)
    "$@" >/dev/null 2>&1
    end=$(now)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{ printf "%.1f", $1 / 1000 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
peak_kb() {
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}

copy_all() { cp "$work"/in/*.FXP "$work/out/"; }
decode_all() { "$tavrin" -W -S"$work/in" -O"$work/out" '*.FXP'; }
decode_all_alone() { TAVRIN_THREADS=1 "$tavrin" -W -S"$work/in" -O"$work/out" '*.FXP'; }
decode_all_info() { "$tavrin" -W -I -S"$work/in" -O"$work/out" '*.FXP'; }
cat_big() { cat "$work/big/$big" > "$work/out/$big"; }
decode_big() { "$tavrin" -W -S"$work/big" -O"$work/out" "$big"; }
decode_big_info() { "$tavrin" -W -I -S"$work/big" -O"$work/out" "$big"; }

in_bytes=$(du -sb "$work/in" | cut -f1)
big_bytes=$(stat -c %s "$work/big/$big")
echo "== files decoded side by side: ${TAVRIN_THREADS:-$(( jobs < 8 ? jobs : 8 ))}"
echo "== $count programs, $in_bytes bytes; one large program, $big_bytes bytes; median of $runs runs"
cp_ms=$(median_ms copy_all)
tv_ms=$(median_ms decode_all)
tvi_ms=$(median_ms decode_all_info)
tv1_ms=$(median_ms decode_all_alone)
cat_ms=$(median_ms cat_big)
big_ms=$(median_ms decode_big)
bigi_ms=$(median_ms decode_big_info)
printf '%-28s %9s ms\n' "cp of all files" "$cp_ms"
printf '%-28s %9s ms   ratio %s (goal 1.5)\n' "tavrin -W" "$tv_ms" "$(ratio "$tv_ms" "$cp_ms")"
printf '%-28s %9s ms   ratio %s (goal 2)\n' "tavrin -W -I" "$tvi_ms" "$(ratio "$tvi_ms" "$cp_ms")"
printf '%-28s %9s ms   ratio %s\n' "tavrin -W, one at a time" "$tv1_ms" "$(ratio "$tv1_ms" "$cp_ms")"
printf '%-28s %9s ms\n' "cat of the large file" "$cat_ms"
printf '%-28s %9s ms   ratio %s\n' "tavrin -W, large file" "$big_ms" "$(ratio "$big_ms" "$cat_ms")"
printf '%-28s %9s ms   ratio %s\n' "tavrin -W -I, large file" "$bigi_ms" "$(ratio "$bigi_ms" "$cat_ms")"
printf '%-28s %9s KB\n' "peak memory, all files -I" "$(peak_kb decode_all_info)"
printf '%-28s %9s KB\n' "peak memory, large file -I" "$(peak_kb decode_big_info)"
[ -n "${BENCH_DIR:-}" ] || rm -rf "$work"
