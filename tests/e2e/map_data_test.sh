# End to end: tools/make-land-file.py remakes the shipped land and border files byte for byte from
# the npm package world-atlas. Without npm, or when the package cannot be fetched, the test does
# not run (status 77).
set -euo pipefail

REPO=$(realpath "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orveltan-map-data.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v npm >/dev/null || { echo "npm is not installed: not run"; exit 77; }
npm install --silent --no-save --prefix "$WORK/npm" world-atlas@2.0.2 >/dev/null 2>&1 ||
  { echo "world-atlas could not be fetched: not run"; exit 77; }
mkdir "$WORK/out"
python3 "$REPO/tools/make-land-file.py" --package "$WORK/npm/node_modules/world-atlas" --output-dir "$WORK/out" \
  >/dev/null || fail "the generator failed"
for file in land-110m.dat land-50m.dat borders-110m.dat borders-50m.dat; do
  cmp "$REPO/data/$file" "$WORK/out/$file" || fail "$file differs from what the generator makes"
done
echo "map data: ok"
