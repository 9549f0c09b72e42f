#!/usr/bin/env bash
# The Debian package: build it with CPack from the build tree of the given program, check it with
# lintian where that is installed (no error, no warning), unpack it into a scratch root with
# dpkg-deb -x, check what it holds and run the installed program's --version.
# Usage: package_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
repo=$2
build=$(cd "$(dirname "$program")" && pwd)

for tool in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (the package test needs dpkg-deb, dpkg-dev and cmake)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$scratch"/out/orveltan_*.deb)
[ -f "${debs[0]}" ] || fail "no orveltan_*.deb in the CPack output"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = orveltan ] || fail "package name"
version=$(dpkg-deb -f "$deb" Version)
[ -n "$version" ] || fail "no version"
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
case $depends in
  *libncursesw*|*libtinfo*) ;;
  *) fail "the package does not depend on the ncurses runtime: Depends: $depends" ;;
esac
case $depends in
  *libgeographiclib*) ;;
  *) fail "the package does not depend on the GeographicLib runtime: Depends: $depends" ;;
esac
case $depends in
  *libhamlib*) ;;
  *) fail "the package does not depend on the Hamlib runtime: Depends: $depends" ;;
esac

lint="lintian not installed"
if command -v lintian >/dev/null 2>&1; then
  tags=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian on the package: $tags"
  lint="lintian: no error or warning"
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
expected=(usr/bin/orveltan usr/share/man/man1/orveltan.1.gz usr/share/doc/orveltan/README.md
  usr/share/doc/orveltan/copyright usr/share/doc/orveltan/changelog.gz usr/share/orveltan/ORVELTAN.DAT
  usr/share/orveltan/cty.dat usr/share/doc/orveltan/cty-copyright.txt usr/share/orveltan/land-110m.dat
  usr/share/orveltan/land-50m.dat usr/share/orveltan/borders-110m.dat usr/share/orveltan/borders-50m.dat
  usr/share/bash-completion/completions/orveltan)
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
cmp -s "$repo/data/ORVELTAN.DAT" "$root/usr/share/orveltan/ORVELTAN.DAT" ||
  fail "the packaged location file differs from data/ORVELTAN.DAT"
cmp -s "$repo/data/cty.dat" "$root/usr/share/orveltan/cty.dat" || fail "the packaged country file differs from data/cty.dat"
for file in land-110m.dat land-50m.dat borders-110m.dat borders-50m.dat; do
  cmp -s "$repo/data/$file" "$root/usr/share/orveltan/$file" || fail "the packaged $file differs from data/$file"
done
zcat "$root/usr/share/man/man1/orveltan.1.gz" | cmp -s - "$repo/doc/orveltan.1" ||
  fail "the packaged manual page differs from doc/orveltan.1"
# A new version has its changelog entry.
case $(zcat "$root/usr/share/doc/orveltan/changelog.gz" | head -n 1) in
  "orveltan ($version) "*) ;;
  *) fail "the changelog's latest entry is not version $version (doc/changelog)" ;;
esac

# The installed program runs without a terminal for --version.
status=0
output=$("$root/usr/bin/orveltan" --version </dev/null 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "installed orveltan --version ended with status $status: $output"
case $output in
  *"$version"*) ;;
  *) fail "installed orveltan --version does not name version $version: $output" ;;
esac
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes; Depends: $depends; $lint; --version: $output"
