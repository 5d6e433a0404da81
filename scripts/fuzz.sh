#!/usr/bin/env bash
# Builds the decode fuzzer with clang and the address and undefined-behaviour
# sanitizers, writes the starting corpus from the test fixtures, adds the
# stored regression inputs, and fuzzes for a bounded time (FUZZ_SECONDS,
# default 60). Fails on any finding; the input that caused it is left in
# fuzz-out/findings/ and belongs in tests/run/regressions/ once fixed.
# Then the form decoder (a table and its memo in one input) is fuzzed the
# same way for FUZZ_FORM_SECONDS (default 30), its findings in
# fuzz-out/form-findings/, and the reading of applications (an executable or
# an image with its members) for FUZZ_APP_SECONDS (default 30), its findings
# in fuzz-out/app-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
seconds=${FUZZ_SECONDS:-60}
out=fuzz-out

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTAVRIN_FUZZ=ON -DTAVRIN_BENCH=OFF -DTAVRIN_TESTS=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target tavrin_fuzz_decode tavrin_fuzz_corpus \
  tavrin_fuzz_form tavrin_fuzz_form_corpus tavrin_fuzz_application tavrin_fuzz_application_corpus

# Fuzzes one target for a bounded time: NAME (the folders' prefix), WHAT
# (the finding's word), SECONDS, the fuzzer and the tool that writes its
# starting corpus. Any finding fails the whole script.
fuzz_target() {
  local prefix=$1 what=$2 limit=$3 fuzzer=$4 corpusTool=$5
  local start="$out/${prefix}start" corpus="$out/${prefix}corpus" findings="$out/${prefix}findings"
  rm -rf "$start" "$findings"
  mkdir -p "$start" "$corpus" "$findings"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$corpusTool" "$start"
  if [ -z "$prefix" ] && compgen -G "tests/run/regressions/*" >/dev/null; then
    cp tests/run/regressions/* "$start/"
  fi
  local status=0
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/$fuzzer" \
      -max_total_time="$limit" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -max_len=70000 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$start" || status=$?
  if [ "$status" -ne 0 ] || compgen -G "$findings/*" >/dev/null; then
    echo "fuzz: ${what:+$what }FINDING (exit $status); inputs in $findings/:" >&2
    ls -l "$findings/" >&2 || true
    exit 1
  fi
  local kind=${what,,}
  echo "fuzz: no ${kind:+$kind }finding in ${limit}s"
}

fuzz_target "" "" "$seconds" tavrin_fuzz_decode tavrin_fuzz_corpus
fuzz_target form- FORM "${FUZZ_FORM_SECONDS:-30}" tavrin_fuzz_form tavrin_fuzz_form_corpus
# The applications: the executable's blocks, the image's directory and the
# members read from them.
fuzz_target app- APPLICATION "${FUZZ_APP_SECONDS:-30}" tavrin_fuzz_application tavrin_fuzz_application_corpus
