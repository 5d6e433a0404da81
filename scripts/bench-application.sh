#!/usr/bin/env bash
# End-to-end timing of shipped applications: decoding an .APP or .EXE (its
# programs, forms and class libraries) against copying the same file, in
# interleaved pairs on one machine, median of five pairs; on all cores, on
# two (taskset -c 0,1, where taskset exists) and with one thread.
#   scripts/bench-application.sh APPLICATION...
# The applications are not part of the project: give study files by path.
# Uses build/ (RelWithDebInfo); BENCH_DIR picks the scratch directory.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  echo "usage: scripts/bench-application.sh APPLICATION..." >&2
  exit 2
fi
runs=5
work=${BENCH_DIR:-$(mktemp -d /tmp/tavrin-bench-app.XXXXXX)}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target tavrin >/dev/null
tavrin=$PWD/build/tavrin

now() { date +%s%N; }
fresh() { rm -rf "$work/out" && mkdir -p "$work/out"; }
# Runs both commands once to warm the caches, then $runs interleaved pairs,
# each into a fresh output directory; prints both medians in milliseconds.
pair_ms() {
  local first=$1 second=$2 a=() b=() start end
  fresh; $first >/dev/null 2>&1 || true
  fresh; $second >/dev/null 2>&1 || true
  for _ in $(seq "$runs"); do
    fresh; sync; start=$(now); $first >/dev/null 2>&1 || true; end=$(now); a+=($(( (end - start) / 1000 )))
    fresh; sync; start=$(now); $second >/dev/null 2>&1 || true; end=$(now); b+=($(( (end - start) / 1000 )))
  done
  median() { printf '%s\n' "$@" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{ printf "%.1f", $1 / 1000 }'; }
  echo "$(median "${a[@]}") $(median "${b[@]}")"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
peak_kb() {
  fresh
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}

pinned=""
command -v taskset >/dev/null 2>&1 && pinned="taskset -c 0,1"

for application in "$@"; do
  folder=$(cd "$(dirname "$application")" && pwd)
  name=$(basename "$application")
  copy() { cp "$folder/$name" "$work/out/"; }
  decode() { "$tavrin" -W -S"$folder" -O"$work/out" "$name"; }
  decode_two() { $pinned "$tavrin" -W -S"$folder" -O"$work/out" "$name"; }
  decode_one() { TAVRIN_THREADS=1 "$tavrin" -W -S"$folder" -O"$work/out" "$name"; }
  decode_all() { "$tavrin" -W -I --extract -S"$folder" -O"$work/out" "$name"; }
  members=$("$tavrin" --list -S"$folder" "$name" 2>/dev/null | grep -cE '^  [a-z]+ ' || true)
  echo "== $name: $(stat -c %s "$application") bytes, $members members; median of $runs interleaved pairs"
  for run in decode decode_two decode_one decode_all; do
    read -r cp_ms tv_ms < <(pair_ms copy "$run")
    case $run in
      decode) label="tavrin -W" ;;
      decode_two) if [ -n "$pinned" ]; then label="tavrin -W, two cores"; else label="tavrin -W (no taskset)"; fi ;;
      decode_one) label="tavrin -W, one thread" ;;
      decode_all) label="tavrin -W -I --extract" ;;
    esac
    printf '%-32s %9s ms   cp %8s ms   ratio %s\n' "$label" "$tv_ms" "$cp_ms" "$(ratio "$tv_ms" "$cp_ms")"
  done
  printf '%-32s %9s KB\n' "peak memory, -W -I --extract" \
    "$(peak_kb "$tavrin" -W -I --extract -S"$folder" -O"$work/out" "$name")"
done
[ -n "${BENCH_DIR:-}" ] || rm -rf "$work"
