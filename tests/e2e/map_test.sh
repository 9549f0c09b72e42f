# End to end: `orveltan map` writes an SVG that rsvg-convert renders; its refusals write nothing.
set -euo pipefail

PROGRAM=$(realpath "$1")
REPO=$(realpath "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orveltan-map.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v rsvg-convert >/dev/null || fail "rsvg-convert is needed (apt-get install librsvg2-bin)"

# The installed land file is found as every data file is; here the repo's copy names itself.
export ORVELTAN_LAND="$REPO/data/land-110m.dat"
cd "$WORK"

"$PROGRAM" map FN42 --to JO01 --to PM95 -o map.svg || fail "map ended with status $?"
rsvg-convert map.svg -o map.png 2>err.txt || fail "rsvg-convert refused the map: $(cat err.txt)"
[ -s map.png ] && [ "$(head -c 4 map.png | tail -c 3)" = PNG ] || fail "no PNG came out"
grep -q 'centred on 42.50N, 71.00W (FN42mm)' map.svg || fail "the title lacks the centre"
grep -q '>JO01: 52.9' map.svg || fail "the legend lacks JO01's bearing"

# One point a --to: what follows it is the centre.
"$PROGRAM" map --to JO01 FN31 >centre.svg || fail "map --to JO01 FN31 ended with status $?"
grep -q 'centred on 41.50N, 73.00W (FN31mm)' centre.svg || fail "--to took the centre along"

# Standard output, the long path, a radius and another unit.
"$PROGRAM" map 40.4N 3.7W --to PM95 --long-path --radius 8000mi --units mi >out.svg || fail "map to stdout: $?"
rsvg-convert out.svg -o out.png || fail "rsvg-convert refused the second map"
grep -q 'long path' out.svg || fail "no long path in the legend"

# Refusals: the status, a message, nothing on standard output, the old file left as it was.
echo old >kept.svg
check_refusal() {
  local want=$1
  shift
  local status=0
  "$PROGRAM" "$@" >stdout.txt 2>stderr.txt || status=$?
  [ "$status" = "$want" ] || fail "$* ended with $status, not $want"
  [ ! -s stdout.txt ] || fail "$* wrote on standard output"
  [ -s stderr.txt ] || fail "$* said nothing on standard error"
  [ "$(cat kept.svg)" = old ] || fail "$* changed the file"
}
check_refusal 2 map FN42 --to XX99 -o kept.svg
check_refusal 2 map FN42 --radius 0km -o kept.svg
check_refusal 2 map FN42 --radius 4.9e-324km -o kept.svg  # a denormal: an arc of 0
check_refusal 2 map FN42 --units ft -o kept.svg
check_refusal 2 map FN42 --bogus -o kept.svg
ORVELTAN_LAND="$WORK/none.dat" check_refusal 1 map FN42 -o kept.svg
printf 'P\nR\n0 0\n' >bad.dat
ORVELTAN_LAND="$WORK/bad.dat" check_refusal 1 map FN42 -o kept.svg
grep -q 'bad.dat: line 3' stderr.txt || fail "a bad land file is not named with its line: $(cat stderr.txt)"
check_refusal 1 map FN42 -o "$WORK/no/such/folder/map.svg"
# A folder that cannot be written into: root may write anywhere, so as root (as in CI) the program
# runs as nobody, who can reach the folder but not write in it.
mkdir readonly
echo old >readonly/kept.svg
chmod a-w readonly
if [ "$(id -u)" = 0 ]; then
  chmod 711 "$WORK"
  status=0
  setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$PROGRAM" map FN42 -o readonly/kept.svg \
    >stdout.txt 2>stderr.txt || status=$?
else
  status=0
  "$PROGRAM" map FN42 -o readonly/kept.svg >stdout.txt 2>stderr.txt || status=$?
fi
[ "$status" = 1 ] || fail "map -o into a read-only folder ended with $status, not 1: $(cat stderr.txt)"
grep -q 'readonly/kept.svg: Permission denied' stderr.txt || fail "no reason given: $(cat stderr.txt)"
[ ! -s stdout.txt ] || fail "map -o into a read-only folder wrote on standard output"
[ "$(cat readonly/kept.svg)" = old ] || fail "the file in the read-only folder changed"
chmod u+w readonly
[ -z "$(ls kept.svg.* readonly/kept.svg.* 2>/dev/null)" ] || fail "a temporary file was left behind"
# A new file is readable by all under the usual umask, as any file the program creates.
(umask 022 && "$PROGRAM" map FN42 -o fresh.svg) || fail "map -o fresh.svg ended with status $?"
[ "$(stat -c %a fresh.svg)" = 644 ] || fail "fresh.svg has mode $(stat -c %a fresh.svg), not 644"
# -o writes into what stands at the name and replaces only a regular file. A FIFO: written into, and
# its reader gets the map.
mkfifo pipe.svg
cat pipe.svg >piped.svg &
reader=$!
"$PROGRAM" map FN42 -o pipe.svg || fail "map into a FIFO ended with status $?"
wait "$reader"
[ -p pipe.svg ] || fail "the FIFO was replaced"
grep -q '</svg>' piped.svg || fail "the FIFO's reader got no map"
# A symbolic link: the file it names gets the map, the link stays.
mkdir sub && echo old >sub/target.svg && ln -s sub/target.svg link.svg
"$PROGRAM" map FN42 -o link.svg || fail "map through a link ended with status $?"
[ -L link.svg ] && [ "$(readlink link.svg)" = sub/target.svg ] || fail "the link was replaced"
grep -q '</svg>' sub/target.svg || fail "the link's target did not get the map"
# A regular file keeps its permission bits.
echo old >private.svg && chmod 600 private.svg
"$PROGRAM" map FN42 -o private.svg || fail "map onto a private file ended with status $?"
[ "$(stat -c %a private.svg)" = 600 ] || fail "the private file became $(stat -c %a private.svg)"
grep -q '</svg>' private.svg || fail "the private file did not get the map"
# The file size limit: the write fails, the old file stays, no temporary file is left.
echo old >limited.svg
status=0
(ulimit -f 20 && exec "$PROGRAM" map FN42 -o limited.svg) 2>stderr.txt || status=$?
[ "$status" = 1 ] || fail "a write past the size limit ended with $status"
[ "$(cat limited.svg)" = old ] || fail "a write past the size limit changed the file"
grep -q 'limited.svg: File too large' stderr.txt || fail "no message for the size limit: $(cat stderr.txt)"
# As root: a character device of its own stays a device.
if [ "$(id -u)" = 0 ]; then
  mknod null c 1 3
  "$PROGRAM" map FN42 -o null || fail "map into a device ended with status $?"
  [ -c null ] || fail "the device was replaced"
fi
[ -z "$(find . -name '*.svg.??????')" ] || fail "a temporary file was left: $(find . -name '*.svg.??????')"

# The land file: a device is refused; an endless FIFO is read up to the limit; a FIFO with a
# file's bytes draws.
ORVELTAN_LAND=/dev/zero check_refusal 1 map FN42 -o kept.svg
grep -q '/dev/zero: not a regular file or a FIFO' stderr.txt || fail "/dev/zero as land: $(cat stderr.txt)"
mkfifo land.fifo
yes '0 0' >land.fifo 2>/dev/null &
writer=$!
ORVELTAN_LAND="$WORK/land.fifo" check_refusal 1 map FN42 -o kept.svg
kill "$writer" 2>/dev/null || true
grep -q 'land.fifo: larger than 4194304 bytes' stderr.txt || fail "an endless land FIFO: $(cat stderr.txt)"
cat "$ORVELTAN_LAND" >land.fifo &
ORVELTAN_LAND="$WORK/land.fifo" "$PROGRAM" map FN42 >fifo.svg || fail "a land FIFO ended with status $?"
grep -q '</svg>' fifo.svg || fail "no map from a land FIFO"

# PDF and PNG, written by the program: a PDF page of the page's size in points at any number of
# paths, a PNG of the page's pixels, and the format from --output-format on standard output.
command -v pdfinfo >/dev/null || fail "pdfinfo is needed (apt-get install poppler-utils)"
targets() { for i in $(seq 1 "$1"); do printf -- '--to %d,%d ' $((i * 7 % 150 - 70)) $((i * 37 % 340 - 170)); done; }
for count in 1 10 60; do
  # shellcheck disable=SC2046
  "$PROGRAM" map FN42 $(targets "$count") -o a4.pdf || fail "an A4 PDF of $count paths: status $?"
  pdfinfo a4.pdf | grep -q 'Page size: *595.276 x 841.89 pts (A4)' || fail "$count paths: $(pdfinfo a4.pdf | grep size)"
  # shellcheck disable=SC2046
  "$PROGRAM" map FN42 $(targets "$count") --page letter -o letter.PDF || fail "a Letter PDF: status $?"
  pdfinfo letter.PDF | grep -q 'Page size: *612 x 792 pts (letter)' || fail "$count paths: $(pdfinfo letter.PDF | grep size)"
done
"$PROGRAM" map FN42 --to JO01 -o map.png || fail "a PNG: status $?"
file map.png | grep -q 'PNG image data, 794 x 1123' || fail "the PNG: $(file map.png)"
"$PROGRAM" map FN42 --to JO01 --output-format pdf >out.pdf || fail "a PDF on standard output: status $?"
[ "$(head -c 5 out.pdf)" = "%PDF-" ] || fail "standard output got no PDF"
check_refusal 2 map FN42 --output-format gif -o kept.svg
check_refusal 2 map FN42 --page a5 -o kept.svg
echo "map: ok"
