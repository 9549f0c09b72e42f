#!/usr/bin/env bash
# The readers of the command line's files are bounded: a config file that is a device or an endless
# FIFO is refused with its name, and a country file of commas takes memory in proportion to its size.
# Usage: readers_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
repo=$2

scratch=$(mktemp -d)
writer=
cleanup() {
  [ -z "$writer" ] || kill "$writer" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset ORVELTAN_QTH || true
export XDG_CONFIG_HOME=$scratch ORVELTAN_CTY=$repo/data/cty.dat
mkdir "$scratch/orveltan"
config=$scratch/orveltan/config

# refused TEXT: `bearing home JO01` ends with status 2 and a message holding TEXT.
refused() {
  local status=0
  "$program" bearing home JO01 >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" = 2 ] || fail "home from $(ls -l "$config") ended with $status"
  grep -qF "$1" "$scratch/err" || fail "no \"$1\" in: $(cat "$scratch/err")"
}

ln -s /dev/zero "$config"
refused "$config: not a regular file or a FIFO"
rm "$config"
mkfifo "$config"
yes 'qth = FN42' >"$config" 2>/dev/null &
writer=$!
refused "$config: larger than 65536 bytes"
kill "$writer" 2>/dev/null || true
printf 'qth = FN42\n' >"$config.txt" && cat "$config.txt" >"$config" &
"$program" bearing home JO01 >"$scratch/out" || fail "home from a FIFO ended with status $?"
grep -q FN42mm "$scratch/out" || fail "home from a FIFO: $(cat "$scratch/out")"
rm "$config"

# A country file of commas only, 1 MiB and 16 MiB: refused, the peak memory growing by at most
# four times the growth of the file (a sanitizer build keeps freed memory, so it is not measured).
peak_kb() {
  head -c "$1" /dev/zero | tr '\0' , >"$scratch/commas.dat"
  local status=0
  ORVELTAN_CTY=$scratch/commas.dat /usr/bin/time -f %M -o "$scratch/kb" "$program" call W1AW \
    >/dev/null 2>"$scratch/err" || status=$?
  [ "$status" = 1 ] || fail "a country file of commas ended with $status"
  grep -q 'commas.dat: line 1' "$scratch/err" || fail "commas: $(cat "$scratch/err")"
  tail -1 "$scratch/kb"
}
if ldd "$program" | grep -q libasan; then
  echo "readers: the country file's memory is not measured in a sanitizer build"
else
  small=$(peak_kb $((1 << 20)))
  large=$(peak_kb $(((16 << 20) - 1)))
  ((large - small <= 4 * 15 * 1024)) || fail "a country file of commas took $small KB at 1 MiB, $large KB at 16 MiB"
fi
echo "readers: ok"
