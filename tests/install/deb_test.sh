#!/usr/bin/env bash
# Makes the Debian package of the build with CPack, checks its control
# fields, unpacks it with dpkg-deb -x and decodes the example program with the
# unpacked binary: the result must be what the build's own binary writes.
# Arguments: the cpack command, the build directory, the source directory,
# the build's binary, the project version.
set -euo pipefail
cpack_command=$1
build=$2
source=$3
built_binary=$4
version=$5
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && "$cpack_command" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
shopt -s nullglob
packages=("$work"/package/*.deb)
[ ${#packages[@]} -eq 1 ] || fail "expected one .deb, found ${#packages[@]}"
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavrin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
arch=$(dpkg --print-architecture 2>/dev/null || true)
[ -z "$arch" ] || [ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), expected $arch"
grep -q 'libc6' <<<"$(field Depends)" || fail "Depends does not name the C library: $(field Depends)"
grep -q 'Visual FoxPro' <<<"$(field Description)" || fail "Description does not name Visual FoxPro: $(field Description)"
[ "$(basename "$deb")" = "tavrin_${version}_$(field Architecture).deb" ] || fail "file name $(basename "$deb")"

dpkg-deb -x "$deb" "$work/root"
binary="$work/root/usr/bin/tavrin"
[ -x "$binary" ] || fail "the package holds no usr/bin/tavrin"
# Debian packages carry their manual pages compressed.
page="$work/root/usr/share/man/man1/tavrin.1.gz"
[ -f "$page" ] || fail "the package holds no compressed manual page"
gzip -dc "$page" | cmp - "$source/docs/tavrin.1" || fail "the packaged manual page is not docs/tavrin.1"

mkdir "$work/unpacked" "$work/built"
(cd "$work" && "$binary" -W -S"$source/examples" -O"$work/unpacked" DEMO >"$work/unpacked.log") ||
  fail "the unpacked binary ended with $?: $(cat "$work/unpacked.log")"
(cd "$work" && "$built_binary" -W -S"$source/examples" -O"$work/built" DEMO >/dev/null) ||
  fail "the built binary ended with $?"
[ -s "$work/unpacked/DEMO.TVP" ] || fail "the unpacked binary wrote no DEMO.TVP"
cmp "$work/unpacked/DEMO.TVP" "$work/built/DEMO.TVP" || fail "the unpacked binary decodes differently"
echo "packaged, unpacked and ran $(basename "$deb")"
