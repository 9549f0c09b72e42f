#!/usr/bin/env bash
# Long outside text comes out whole in every row format: a log's passed-through column of 3,000
# bytes, data folders whose list runs past 3,000 bytes, an error row quoting a batch line of 3,900
# bytes. Every JSON row is read by a strict parser that also refuses a name given twice in one
# object, as --fields that splits a group or names a column twice would give.
# Usage: long_rows_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
repo=$2

. "$(dirname "$0")/scratch.sh"
command -v python3 >/dev/null || fail "python3 is needed"
export XDG_CONFIG_HOME=$scratch/config ORVELTAN_CTY=$repo/data/cty.dat ORVELTAN_QTH=FN42lk
cd "$scratch"

# strict FILE: every line of FILE is one JSON object, no name twice in an object; prints them as a
# Python list for the checks that follow.
strict() {
  python3 - "$1" <<'PY'
import json, sys
def once(pairs):
    names = [name for name, _ in pairs]
    if len(names) != len(set(names)):
        raise ValueError("a name twice: %r" % names)
    return dict(pairs)
rows = [json.loads(line, object_pairs_hook=once) for line in open(sys.argv[1]) if line.strip()]
print(repr(rows))
PY
}

# has FILE TEXT: FILE holds TEXT whole.
has() { grep -qF -- "$2" "$1" || fail "$1 lacks the whole text (${#2} bytes): $(head -c 300 "$1")"; }

# A log's passed-through column, in each format (text rows are the blank-separated fields).
note=$(printf 'n%.0s' $(seq 3000))
printf 'call,locator,note\nG4ABC,JO01,%s\n' "$note" >in.csv
for format in text csv json; do
  "$program" log --format "$format" in.csv >log.$format || fail "log --format $format"
  has log.$format "$note"
done
strict log.json >/dev/null || fail "log json: $(head -c 300 log.json)"

# The folders looked in, in CSV and JSON.
one=/$(printf 'a%.0s' $(seq 1600)) two=/$(printf 'b%.0s' $(seq 1600))
XDG_DATA_DIRS=$one:$two "$program" data --format csv >data.csv || true
XDG_DATA_DIRS=$one:$two "$program" data --format json >data.json || true
for file in data.csv data.json; do has $file "$one/orveltan/ORVELTAN.DAT:$two/orveltan/ORVELTAN.DAT"; done
strict data.json >/dev/null || fail "data json: $(head -c 300 data.json)"

# An error row quoting a long batch line, in each format.
point=$(printf 'Q%.0s' $(seq 3900))
printf 'FN42 JO01\n%s JO01\n' "$point" >long.in
for format in text csv json; do
  "$program" bearing --batch --format "$format" <long.in >batch.$format 2>/dev/null && fail "batch $format: status 0"
  has batch.$format "$point"
done
strict batch.json >/dev/null || fail "batch json: $(head -c 300 batch.json)"

# --fields that splits a group, or names a column twice: each group's members together, each name
# once; the error row nests its key columns as the good row does.
printf 'FN42 JO01\n91 0 0 0\n' >two.in
"$program" bearing --batch --format json --fields short_path.km,line,short_path.bearing,line,from.lat,short_path.km \
  <two.in >split.json 2>/dev/null || true
rows=$(strict split.json) || fail "split json: $(cat split.json)"
[ "$rows" = "[{'short_path': {'km': 5324.3, 'bearing': 52.94}, 'line': 1, 'from': {'lat': 42.5}}, {'line': 2, 'error': 'FROM \"91,0\": the latitude must be within -90 to 90 and the longitude within -180 to 180'}]" ] ||
  fail "split json: $rows"
printf 'W1AW\nBOGUS\n' | "$program" call --batch --format json --fields line,lat,call >call.json 2>/dev/null || true
strict call.json >/dev/null || fail "call json: $(cat call.json)"
echo "long rows: ok"
