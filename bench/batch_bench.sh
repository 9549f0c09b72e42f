#!/usr/bin/env bash
# Throughput of `orveltan bearing --batch` beside `GeodSolve -i` and PROJ's `geod -I` on the same
# sphere and the same random point pairs (GeodSolve's input form: lat1 lon1 lat2 lon2), in one run:
# the full row, the two-field row (--fields short_path.bearing,short_path.km) and the full row on 4
# threads (--jobs 4), each with its ratio to GeodSolve; the resident memory at 1,000 lines and at all
# of them; and, where valgrind is, callgrind's instructions a line of the full row and of the
# two-field row. GeodSolve (Debian geographiclib-tools) and geod (proj-bin) are skipped where they
# are missing.
# The one-thread figures are CPU seconds (user + system), the best of RUNS runs: on a shared machine
# the other load only ever adds to a run, so the least is the nearest to the program's own cost.
# The --jobs 4 figure is the best of the runs' wall-clock seconds (its CPU seconds are those of four
# threads), set beside one thread's best wall-clock seconds.
# Usage: bench/batch_bench.sh PROGRAM [LINES] (default 1,000,000 lines; RUNS, default 5).
set -euo pipefail
program=${1:?usage: batch_bench.sh PROGRAM [LINES]}
lines=${2:-1000000}
runs=${RUNS:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same pairs every run: uniform over the sphere's coordinates, 4 decimals as a log would have.
random_pairs() {
  awk -v n="$1" 'BEGIN {
    srand(14)
    for (i = 0; i < n; i++)
      printf "%.4f %.4f %.4f %.4f\n", 180 * rand() - 90, 360 * rand() - 180, 180 * rand() - 90, 360 * rand() - 180
  }'
}
random_pairs "$lines" >"$work/pairs"
random_pairs 1000 >"$work/small"

# CPU seconds (user + system), wall-clock seconds and peak resident kilobytes of one run:
# "CPU WALL KB" (without /usr/bin/time, CPU is the wall clock's and KB is "-").
measure() {
  local input=$1
  shift
  local start end
  start=$(date +%s.%N)
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" <"$input" >/dev/null
  else
    "$@" <"$input" >/dev/null
  fi
  end=$(date +%s.%N)
  local wall
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
  if [ -x /usr/bin/time ]; then
    awk -v wall="$wall" '{ printf "%.2f %s %s\n", $1 + $2, wall, $3 }' "$work/time"
  else
    echo "$wall $wall -"
  fi
}

# Lines a second of a command over the pairs, from the least of the runs' CPU seconds ("cpu") or
# wall-clock seconds ("wall"), and the largest resident size seen: "RATE SECONDS KB".
rate() {
  local clock=$1
  shift
  local best="" cpu wall kb seconds rss=0
  for ((k = 0; k < runs; k++)); do
    read -r cpu wall kb < <(measure "$work/pairs" "$@")
    seconds=$cpu
    [ "$clock" = wall ] && seconds=$wall
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    [ "$kb" != - ] && [ "$kb" -gt "$rss" ] && rss=$kb
  done
  awk -v n="$lines" -v s="$best" -v kb="$rss" 'BEGIN { printf "%.0f %s %s\n", (s > 0 ? n / s : 0), s, kb }'
}

report() {
  local label=$1 value=$2 seconds=$3 clock=${4:-CPU}
  echo "$label: $lines lines in $seconds s ($clock, best of $runs): $value lines/s"
}

read -r full full_s full_rss < <(rate cpu "$program" bearing --batch)
read -r two two_s _ < <(rate cpu "$program" bearing --batch --fields short_path.bearing,short_path.km)
read -r jobs jobs_s _ < <(rate wall "$program" bearing --batch --jobs 4)
read -r one_wall _ _ < <(rate wall "$program" bearing --batch)
read -r _ _ small_rss < <(measure "$work/small" "$program" bearing --batch)
report "orveltan bearing --batch (the full row, 15 numbers)" "$full" "$full_s"
report "orveltan bearing --batch --fields short_path.bearing,short_path.km" "$two" "$two_s"
report "orveltan bearing --batch --jobs 4" "$jobs" "$jobs_s" "wall clock"
awk -v a="$jobs" -v b="$one_wall" \
  'BEGIN { printf "ratio, --jobs 4 to one thread (wall clock): %.1f times the lines per second\n", (b > 0 ? a / b : 0) }'
echo "resident memory: ${small_rss} kB at 1000 lines, ${full_rss} kB at $lines lines"

# The screens' sphere: one degree of arc is 111.1775 km.
radius=$(awk 'BEGIN { printf "%.3f", 111177.5 * 180 / atan2(0, -1) }')
if command -v geod >/dev/null 2>&1; then
  read -r proj proj_s _ < <(rate cpu geod -I "+R=$radius")
  report "geod -I +R=$radius (PROJ)" "$proj" "$proj_s"
else
  echo "geod not found (Debian package proj-bin): skipped"
fi
if command -v GeodSolve >/dev/null 2>&1; then
  read -r theirs theirs_s _ < <(rate cpu GeodSolve -i -e "$radius" 0)
  report "GeodSolve -i -e $radius 0" "$theirs" "$theirs_s"
  for pair in "full row:$full" "two-field row:$two" "full row, --jobs 4:$jobs"; do
    awk -v label="${pair%%:*}" -v a="${pair##*:}" -v b="$theirs" \
      'BEGIN { printf "ratio, %s: %.1f times the lines per second of GeodSolve\n", label, (b > 0 ? a / b : 0) }'
  done
else
  echo "GeodSolve not found (Debian package geographiclib-tools): no ratios"
fi

# Instructions a line of the full row and of the two-field row: callgrind over 100,000 lines less
# the same over 1,000 (the start-up cost), divided by the difference.
if command -v valgrind >/dev/null 2>&1; then
  random_pairs 100000 >"$work/callgrind"
  instructions() {
    local input=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$program" bearing --batch "$@" <"$input" 2>&1 >/dev/null |
      awk '/Collected/ { print $NF }'
  }
  for row in "full row:" "two-field row:--fields short_path.bearing,short_path.km"; do
    read -ra options <<<"${row#*:}"
    many=$(instructions "$work/callgrind" "${options[@]}")
    few=$(instructions "$work/small" "${options[@]}")
    awk -v a="$many" -v b="$few" -v label="${row%%:*}" \
      'BEGIN { printf "callgrind: %.0f instructions a line of the %s\n", (a - b) / 99000, label }'
  done
fi
