#!/usr/bin/env bash
# Builds Tavrin twice (normal, and with the address and undefined-behaviour
# sanitizers) and runs the whole test suite on both.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON -DTAVRIN_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The benchmark binary runs once, briefly, to prove it works; nothing is
# asserted on time (the figures come from scripts/bench.sh).
build/bench/tavrin_bench --benchmark_min_time=0.01 >/dev/null

# Bounded fuzzing of the whole per-file decode in a sanitizer build.
scripts/fuzz.sh
