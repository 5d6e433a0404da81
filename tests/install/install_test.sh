#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under a chosen prefix and runs
# what was installed: the binary must run from there without the build tree,
# carry no symbols, and the manual page must render without a warning.
# Arguments: the cmake command, the build directory.
set -euo pipefail
cmake_command=$1
build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" "$cmake_command" --install "$build" --prefix /opt/tavrin-test >"$root/install.log" ||
  fail "cmake --install: $(cat "$root/install.log")"
binary="$root/opt/tavrin-test/bin/tavrin"
page="$root/opt/tavrin-test/share/man/man1/tavrin.1"
[ -x "$binary" ] || fail "no binary at $binary"
[ -f "$page" ] || fail "no manual page at $page"
# Nothing may land outside the staging folder's prefix.
extra=$(cd "$root" && find . -type f ! -path './opt/tavrin-test/*' ! -name install.log)
[ -z "$extra" ] || fail "installed outside the prefix: $extra"

if command -v readelf >/dev/null; then
  if readelf -S "$binary" | grep -q -e '\.symtab' -e '\.debug_'; then fail "the installed binary is not stripped"; fi
fi

version=$(cd "$root" && "$binary" --version) || fail "--version ended with $?"
grep -q '^Tavrin (1\.11)' <<<"$version" || fail "--version printed: $version"

if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
else
  warnings=$(groff -man -ww -z "$page" 2>&1)
fi
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null || groff -man -Tutf8 "$page")
grep -q 'EXIT STATUS' <<<"$rendered" || fail "the manual page has no EXIT STATUS section"
echo "installed and ran $binary"
