#!/usr/bin/env bash
# Batch use of the built program: 100,000 case lines with resident memory no larger than for 1,000
# (the peak of each run, not its time), one row a case line with the failed ones in place, the
# message with its line number on standard error, and status 1; a failed write ends the run; the
# rows of a published set of geodesics agree with --earth wgs84.
# Usage: batch_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
repo=$2

. "$(dirname "$0")/scratch.sh"
export ORVELTAN_CTY=$repo/data/cty.dat ORVELTAN_QTH=FN42lk

# LINES random cases of every form: GeodSolve's four numbers, two locators, two call signs, the
# screens' form; every 1000th line cannot be read.
cases() {
  awk -v n="$1" 'BEGIN {
    srand(13)
    for (i = 1; i <= n; i++) {
      if (i % 1000 == 0) { print "91 0 0 0"; continue }
      k = i % 4
      if (k == 0) printf "%.4f %.4f %.4f %.4f\n", 180 * rand() - 90, 360 * rand() - 180, 180 * rand() - 90, 360 * rand() - 180
      else if (k == 1) print "FN42lk JO01"
      else if (k == 2) print "W1AW JA1XYZ"
      else printf "%.2fN,%.2fW 52N,0.18E\n", 89 * rand(), 179 * rand()
    }
  }'
}

# peak_kb LINES: the peak resident kilobytes of one batch run over LINES cases, and its status.
peak_kb() {
  cases "$1" >"$scratch/in"
  local status=0
  /usr/bin/time -f %M -o "$scratch/kb" "$program" bearing --batch <"$scratch/in" >"$scratch/out" 2>/dev/null ||
    status=$?
  echo "$(tail -1 "$scratch/kb") $status"
}

read -r small small_status < <(peak_kb 1000)
read -r large large_status < <(peak_kb 100000)
[ "$large_status" -eq 1 ] || fail "100,000 lines with failed ones ended with status $large_status"
rows=$(wc -l <"$scratch/out")
[ "$rows" -eq 100000 ] || fail "100,000 case lines gave $rows rows"
[ "$(grep -c ' error: ' "$scratch/out")" -eq 100 ] || fail "not one error row a failed line"
sed -n '2000p' "$scratch/out" | grep -q '^2000 error: FROM "91,0"' || fail "line 2000's row: $(sed -n 2000p "$scratch/out")"
awk '{ if ($1 != NR) { print "row " NR " carries line " $1; exit 1 } }' "$scratch/out" || fail "rows out of order"
# Memory stays flat: a few bytes held a line would add hundreds of kilobytes here. A sanitizer
# build keeps freed memory in quarantine, so its peak says nothing of what is held.
if ldd "$program" | grep -q libasan; then
  echo "peak resident memory: not measured in a sanitizer build"
else
  [ $((large - small)) -lt 512 ] || fail "resident memory grew from ${small} kB (1,000 lines) to ${large} kB (100,000)"
  echo "peak resident memory: ${small} kB at 1,000 lines, ${large} kB at 100,000 lines"
fi

# The messages on standard error name the lines, and a good run ends with status 0.
printf 'FN42 JO01\nnowhere\n\n# done\n' | "$program" bearing --batch >"$scratch/out" 2>"$scratch/err" && fail "status 0 with a failed line"
grep -q '^orveltan: line 2: ' "$scratch/err" || fail "no message for line 2: $(cat "$scratch/err")"
[ "$(wc -l <"$scratch/out")" -eq 2 ] || fail "two case lines gave: $(cat "$scratch/out")"
printf 'W1AW\nVK2ABC\n' | "$program" call --batch --format csv >"$scratch/out" || fail "call --batch failed"
[ "$(head -1 "$scratch/out" | cut -d, -f1-3)" = "line,call,entity" ] || fail "call CSV header: $(head -1 "$scratch/out")"
# A program that writes a case and waits gets its row before the input ends.
coproc BATCH { "$program" bearing --batch; }
batch_pid=$BATCH_PID
echo "FN42 JO01" >&"${BATCH[1]}"
read -r -t 10 row <&"${BATCH[0]}" || fail "no row while the input stays open"
[[ $row == "1 42.5000 -71.0000 FN42mm"* ]] || fail "the first row: $row"
exec {BATCH[1]}>&-
wait "$batch_pid" || fail "the batch ended with status $?"
# Endless input into output that fails: the run stops at the first failed write, with status 1 and
# the reason; with SIGPIPE ignored, a closed pipe (EPIPE) stops it too.
for jobs in 1 4; do
  status=0
  yes 'FN42 JO01' | timeout 20 "$program" bearing --batch --jobs $jobs >/dev/full 2>"$scratch/err" || status=$?
  [ "$status" = 1 ] || fail "endless batch (--jobs $jobs) into /dev/full ended with $status"
  grep -q 'write error: No space left on device' "$scratch/err" || fail "/dev/full (--jobs $jobs): $(cat "$scratch/err")"
done
for jobs in 1 4; do
  (
    set +e
    trap '' PIPE
    yes 'FN42 JO01' 2>/dev/null | timeout 20 "$program" bearing --batch --jobs $jobs 2>"$scratch/err" | head -1 >/dev/null
    echo "${PIPESTATUS[1]}" >"$scratch/status"
  )
  [ "$(cat "$scratch/status")" = 1 ] || fail "endless batch (--jobs $jobs) into a closed pipe ended with $(cat "$scratch/status")"
  grep -q 'write error: Broken pipe' "$scratch/err" || fail "a closed pipe (--jobs $jobs): $(cat "$scratch/err")"
done
# --jobs 4 writes the bytes of one thread on both outputs, and its status, in every format: a mix of
# good and bad lines, blank and comment lines, overlong ones (one longer than a block), LF, CR LF
# and CR ends and a last line without one, read from a file and through a pipe.
awk 'BEGIN {
  srand(15)
  long = sprintf("%5000s", ""); gsub(/ /, "7", long)
  for (i = 1; i <= 100000; i++) {
    k = i % 13
    if (i % 9973 == 0) { line = long }
    else if (i == 50000) { line = long; for (n = 0; n < 9; n++) line = line line }
    else if (k == 0) line = "91 0 0 0"
    else if (k == 1) line = ""
    else if (k == 2) line = "# a comment"
    else if (k == 3) line = "nowhere JO01"
    else if (k == 4) line = "FN42 JO01 # home"
    else line = sprintf("%.4f %.4f %.4f %.4f", 180 * rand() - 90, 360 * rand() - 180, 180 * rand() - 90, 360 * rand() - 180)
    printf "%s%s", line, (i % 7 == 0 ? "\r\n" : i % 11 == 0 ? "\r" : "\n")
  }
  printf "0 0 0 181"
}' >"$scratch/mixed"
for options in "" "--format csv" "--format json" "--format csv --fields short_path.km,line"; do
  for via in file pipe; do
    for jobs in 1 4; do
      status=0
      if [ $via = file ]; then
        # shellcheck disable=SC2086
        "$program" bearing --batch $options --jobs $jobs <"$scratch/mixed" >"$scratch/out$jobs" 2>"$scratch/err$jobs" ||
          status=$?
      else
        # shellcheck disable=SC2086
        cat "$scratch/mixed" | "$program" bearing --batch $options --jobs $jobs >"$scratch/out$jobs" 2>"$scratch/err$jobs" ||
          status=$?
      fi
      echo $status >"$scratch/status$jobs"
    done
    for kind in out err status; do
      cmp -s "$scratch/${kind}1" "$scratch/${kind}4" || fail "--jobs 4 $options ($via): its $kind differs from one thread's"
    done
  done
done
[ "$(cat "$scratch/status1")" = 1 ] || fail "the mixed lines ended with status $(cat "$scratch/status1")"
[ "$(grep -c '^orveltan: line [0-9]*: the line is longer than 4096 characters$' "$scratch/err1")" = 11 ] ||
  fail "not one message an overlong line"
# With --jobs 4 too, a program that writes a case and waits gets its row before it writes the next.
coproc BATCH { "$program" bearing --batch --jobs 4; }
batch_pid=$BATCH_PID
for k in 1 2 3; do
  echo "FN42 JO01" >&"${BATCH[1]}"
  read -r -t 10 row <&"${BATCH[0]}" || fail "--jobs 4: no row $k while the input stays open"
  [[ $row == "$k 42.5000 -71.0000 FN42mm"* ]] || fail "--jobs 4: row $k: $row"
done
exec {BATCH[1]}>&-
wait "$batch_pid" || fail "the batch of --jobs 4 ended with status $?"
# GeodSolve's input as it stands: the rows of a published test set of WGS84 geodesics (numbers as
# written there, ".25" and "5." among them) agree with the set's azimuth and length to the printed
# digit (half a unit of the last decimal: 0.005 degrees, 0.05 km).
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
echo ok
