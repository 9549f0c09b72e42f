# End to end: `orveltan map` writes an SVG that rsvg-convert renders; its refusals write nothing.
set -euo pipefail

PROGRAM=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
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
# The land and borders for the radius: 1:50m within 5000 km, 1:110m beyond. A point inside a
# country is land on the render, and a border vertex is drawn darker than the land round it.
export ORVELTAN_LAND_50M="$REPO/data/land-50m.dat" ORVELTAN_BORDERS="$REPO/data/borders-110m.dat"
export ORVELTAN_BORDERS_50M="$REPO/data/borders-50m.dat"
"$PROGRAM" map 49.61N 6.13E --radius 800km --page none -o lux.svg || fail "an 800 km map: status $?"
grep -q 'Land and borders: Natural Earth 1:50m.' lux.svg || fail "the 800 km map is not on the 1:50m land"
"$PROGRAM" map 49.61N 6.13E --radius 5001km --page none -o wide.svg || fail "a 5001 km map: status $?"
grep -q 'Land and borders: Natural Earth 1:110m.' wide.svg || fail "the 5001 km map is not on the 1:110m land"
rsvg-convert lux.svg -o lux.png || fail "rsvg-convert refused the 800 km map"
pixels=$(python3 - "$REPO/data/borders-50m.dat" <<'PY'
import math, sys
lat0, lon0, rim = math.radians(49.61), math.radians(6.13), 800 / 6371.0
def pixel(lat, lon):
    lat, lon = math.radians(lat), math.radians(lon)
    d = math.acos(min(1, math.sin(lat0) * math.sin(lat) + math.cos(lat0) * math.cos(lat) * math.cos(lon - lon0)))
    b = math.atan2(math.sin(lon - lon0) * math.cos(lat), math.cos(lat0) * math.sin(lat) - math.sin(lat0) * math.cos(lat) * math.cos(lon - lon0))
    return 380 + d / rim * 330 * math.sin(b), 468 - d / rim * 330 * math.cos(b)
out = ["%.0f,%.0f" % pixel(48.60, 2.80)]  # inside France, south-east of Paris
# The first border vertex 100 to 300 km out (east of Luxembourg: none of the rings' labels there).
for line in open(sys.argv[1]):
    if line[0] in "#LPR":
        continue
    lon, lat = (int(v) / 100 for v in line.split())
    x, y = pixel(lat, lon)
    if 100 < math.hypot(x - 380, y - 468) < 300 and x > 400:
        out += ["%.0f,%.0f" % (x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        break
print(" ".join(out))
PY
)
# shellcheck disable=SC2086
mapfile -t colours < <(python3 "$HERE/png_pixel.py" lux.png $pixels)
[ "${colours[0]}" = "220 235 210" ] || fail "the point inside France is not land: ${colours[0]}"
darkest=765
for c in "${colours[@]:1}"; do
  read -r r g b <<<"$c"
  [ $((r + g + b)) -lt "$darkest" ] && darkest=$((r + g + b))
done
[ "$darkest" -lt $((220 + 235 + 210 - 40)) ] || fail "no border drawn at a border vertex: ${colours[*]:1}"

# The prefixes: each entity's main prefix where it has room.
ORVELTAN_CTY="$REPO/data/cty.dat" "$PROGRAM" map FN42 --prefixes -o prefixes.svg || fail "map --prefixes: $?"
[ "$(grep -c 'class="place-name"' prefixes.svg)" -gt 50 ] || fail "too few prefixes on the map"
grep -q 'class="place-name">VK</text>' prefixes.svg || fail "Australia has no prefix on the map"

# A log: every contact drawn from our end (the log's own position when no CENTER is given), the
# farthest --labels of them labelled; --between draws each between its two stations.
python3 - >log.adi <<'PY'
print("<ADIF_VER:5>3.1.4<EOH>")
for i in range(500):
    grid = "JO%d%dmm" % (i % 10, (i // 10) % 10)
    print("<CALL:6>DL%04d<MY_GRIDSQUARE:6>IO91wm<GRIDSQUARE:6>%s<QSO_DATE:8>20261225<TIME_ON:4>1200<EOR>" % (i, grid))
PY
"$PROGRAM" map --log log.adi --labels 5 -o log.svg || fail "map --log: status $?"
grep -q 'centred on 51.52N, 0.13W (IO91wm)' log.svg || fail "the log's map is not centred on its own position"
[ "$(grep -c '<circle class="contact"' log.svg)" = 500 ] || fail "not every contact has its marker"
grep -q '500 contacts of the log; labels for the farthest 5.' log.svg || fail "the legend lacks the log's line"
"$PROGRAM" map FN42 --log log.adi --between -o between.pdf || fail "map --log --between: status $?"
check_refusal 2 map FN42 --log log.adi --labels -1 -o kept.svg
check_refusal 1 map FN42 --log "$WORK/none.adi" -o kept.svg
echo "map: ok"
