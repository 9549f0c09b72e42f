# End to end: `orveltan sun`, `--sun` on bearing and call, and the night on the map, sampled from
# an rsvg-convert render; the refusals of dates and times.
set -euo pipefail

PROGRAM=$(realpath "$1")
REPO=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orveltan-sun.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v rsvg-convert >/dev/null || fail "rsvg-convert is needed (apt-get install librsvg2-bin)"
export ORVELTAN_LAND="$REPO/data/land-110m.dat" ORVELTAN_CTY="$REPO/data/cty.dat" ORVELTAN_DAT="$REPO/data/ORVELTAN.DAT"
unset ORVELTAN_QTH
export XDG_CONFIG_HOME="$WORK/config"
cd "$WORK"

"$PROGRAM" sun 51.51N 0.13W --date 2026-12-21 >london.txt || fail "sun ended with status $?"
grep -q '^2026-12-21       07:23    08:04    15:53       16:34       07:50$' london.txt || fail "London: $(cat london.txt)"
"$PROGRAM" sun 70N 20E --date 2026-06-20 --days 3 --format csv >polar.csv || fail "sun --format csv: $?"
[ "$(grep -c 'sun up all day,sun up all day,24:00' polar.csv)" = 3 ] || fail "70N in June: $(cat polar.csv)"
"$PROGRAM" sun IO91wm RE78ir --date 2026-12-21 --format json >path.json || fail "sun FROM TO: $?"
grep -q '"grey_line":"2026-12-21T07:2[34]Z/2026-12-21T08:28Z' path.json || fail "no grey line: $(cat path.json)"

# The same windows after a bearing and a call from home.
"$PROGRAM" bearing IO91wm RE78ir --sun --date 2026-12-21 >bearing.txt || fail "bearing --sun: $?"
grep -q '^2026-12-21  grey line  07:2[34]-08:28  16:1[01]-16:34$' bearing.txt || fail "bearing --sun: $(cat bearing.txt)"
ORVELTAN_QTH=IO91wm "$PROGRAM" call ZL2AAA --sun --date 2026-12-21 >call.txt || fail "call --sun: $?"
grep -q 'grey line' call.txt || fail "call --sun: $(cat call.txt)"

# The map at 18:00 UTC on Christmas Day, centred on Boston: the Sun's mark at the sub-solar point
# (23.378S, 89.958W at that hour, from PyEphem) and the anti-solar point darker than without the
# night. A point's pixel (without a page): the projection's bearing and arc from the centre, 330
# pixels to pi.
"$PROGRAM" map FN42 --page none --time 2026-12-25T18:00Z -o night.svg || fail "map --time: $?"
"$PROGRAM" map FN42 --page none -o day.svg || fail "map: $?"
grep -q 'Night at 2026-12-25 18:00 UTC' night.svg || fail "the legend lacks the hour"
rsvg-convert night.svg -o night.png && rsvg-convert day.svg -o day.png || fail "rsvg-convert refused a map"
pixel() {
  python3 - "$@" <<'PY'
import math, sys
lat0, lon0, lat, lon = (math.radians(float(v)) for v in sys.argv[1:])
d = math.acos(math.sin(lat0) * math.sin(lat) + math.cos(lat0) * math.cos(lat) * math.cos(lon - lon0))
b = math.atan2(math.sin(lon - lon0) * math.cos(lat), math.cos(lat0) * math.sin(lat) - math.sin(lat0) * math.cos(lat) * math.cos(lon - lon0))
print(f"{380 + d / math.pi * 330 * math.sin(b):.1f},{468 - d / math.pi * 330 * math.cos(b):.1f}")
PY
}
sun=$(pixel 42.5 -71 -23.378 -89.958)
anti=$(pixel 42.5 -71 23.378 90.042)
read -r r g b < <(python3 "$HERE/png_pixel.py" night.png "$sun")
[ "$r" -gt 200 ] && [ "$b" -lt 100 ] || fail "no Sun at the sub-solar point $sun: $r $g $b"
night=$(python3 "$HERE/png_pixel.py" night.png "$anti")
day=$(python3 "$HERE/png_pixel.py" day.png "$anti")
read -r nr ng nb <<<"$night"
read -r dr dg db <<<"$day"
[ $((nr + ng + nb)) -lt $(((dr + dg + db) * 3 / 4)) ] || fail "the anti-solar point $anti is not dark: $night, by day $day"
"$PROGRAM" map FN42 --time now --twilight nautical >/dev/null || fail "map --time now --twilight nautical: $?"

# Refusals: usage status, the accepted forms, nothing on standard output.
check_refusal() {
  local says=$1
  shift
  local status=0
  "$PROGRAM" "$@" >stdout.txt 2>stderr.txt || status=$?
  [ "$status" = 2 ] || fail "$* ended with $status, not 2"
  [ ! -s stdout.txt ] || fail "$* wrote on standard output"
  grep -q -- "$says" stderr.txt || fail "$* did not say \"$says\": $(cat stderr.txt)"
}
check_refusal 'YYYY-MM-DD' sun FN42 --date 2026-13-01
check_refusal '2026-12-25T18:00Z' map FN42 --time 2026-12-25T18:00
check_refusal '2026-12-25T18:00Z' map FN42 --time tomorrow
check_refusal 'days' sun FN42 --date 2026-12-21 --days 0
check_refusal 'twilight' map FN42 --time now --twilight astronomical
grep -q nan london.txt polar.csv path.json bearing.txt && fail "nan printed"
echo "sun: ok"
