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

rm -rf "$out/start" "$out/findings"
mkdir -p "$out/start" "$out/corpus" "$out/findings"
ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz/tavrin_fuzz_corpus "$out/start"
if compgen -G "tests/run/regressions/*" >/dev/null; then
  cp tests/run/regressions/* "$out/start/"
fi

status=0
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz/tavrin_fuzz_decode \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -max_len=70000 -print_final_stats=1 \
    -artifact_prefix="$out/findings/" "$out/corpus" "$out/start" || status=$?

if [ "$status" -ne 0 ] || compgen -G "$out/findings/*" >/dev/null; then
  echo "fuzz: FINDING (exit $status); inputs in $out/findings/:" >&2
  ls -l "$out/findings/" >&2 || true
  exit 1
fi
echo "fuzz: no finding in ${seconds}s"

formSeconds=${FUZZ_FORM_SECONDS:-30}
rm -rf "$out/form-start" "$out/form-findings"
mkdir -p "$out/form-start" "$out/form-corpus" "$out/form-findings"
ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz/tavrin_fuzz_form_corpus "$out/form-start"
status=0
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz/tavrin_fuzz_form \
    -max_total_time="$formSeconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -max_len=70000 -print_final_stats=1 \
    -artifact_prefix="$out/form-findings/" "$out/form-corpus" "$out/form-start" || status=$?
if [ "$status" -ne 0 ] || compgen -G "$out/form-findings/*" >/dev/null; then
  echo "fuzz: FORM FINDING (exit $status); inputs in $out/form-findings/:" >&2
  ls -l "$out/form-findings/" >&2 || true
  exit 1
fi
echo "fuzz: no form finding in ${formSeconds}s"

# The applications: the executable's blocks, the image's directory and the
# members read from them.
appSeconds=${FUZZ_APP_SECONDS:-30}
rm -rf "$out/app-start" "$out/app-findings"
mkdir -p "$out/app-start" "$out/app-corpus" "$out/app-findings"
ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz/tavrin_fuzz_application_corpus "$out/app-start"
status=0
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz/tavrin_fuzz_application \
    -max_total_time="$appSeconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -max_len=70000 -print_final_stats=1 \
    -artifact_prefix="$out/app-findings/" "$out/app-corpus" "$out/app-start" || status=$?
if [ "$status" -ne 0 ] || compgen -G "$out/app-findings/*" >/dev/null; then
  echo "fuzz: APPLICATION FINDING (exit $status); inputs in $out/app-findings/:" >&2
  ls -l "$out/app-findings/" >&2 || true
  exit 1
fi
echo "fuzz: no application finding in ${appSeconds}s"
