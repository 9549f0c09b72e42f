#!/usr/bin/env bash
# Batch use reads GeodSolve's input as it stands: the rows of a published test set of WGS84
# geodesics (tests/cli/fixtures/geodtest-sample.txt, numbers as written there, ".25" and "5." among
# them) go through `bearing --batch --earth wgs84`, and every row's bearing and distance agree with
# the set's azimuth and length to the printed digit (half a unit of the last decimal: 0.005 degrees,
# 0.05 km).
# Usage: geodesic_rows_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
repo=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -v '^#' "$repo/tests/cli/fixtures/geodtest-sample.txt" >"$scratch/set"
awk '{ print $2, $3, $5, $6 }' "$scratch/set" | "$program" bearing --batch --earth wgs84 >"$scratch/rows" ||
  fail "the batch ended with status $? (a refused row?)"
[ "$(wc -l <"$scratch/rows")" = "$(wc -l <"$scratch/set")" ] || fail "not one row a geodesic"
# Columns after paste: ROW lat1 lon1 azi1 lat2 lon2 s12, then line, the two points and locators,
# bearing (15) and the distances (km is 17).
paste -d' ' "$scratch/set" "$scratch/rows" | awk '
  function abs(x) { return x < 0 ? -x : x }
  {
    d = $15 - $4; d -= 360 * int(d / 360); if (d > 180) d -= 360; if (d < -180) d += 360
    if (abs(d) > 0.005 + 1e-9 || abs($17 - $7 / 1000) > 0.05 + 1e-9) {
      print "row " $1 ": bearing " $15 " for " $4 ", " $17 " km for " $7 " m"; bad++
    }
  }
  END { exit bad > 0 }' || fail "rows that disagree"
echo "geodesic rows: $(wc -l <"$scratch/set") agree"
