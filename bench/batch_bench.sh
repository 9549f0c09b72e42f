#!/usr/bin/env bash
# Throughput of `orveltan bearing --batch` beside `GeodSolve -i` on the same sphere and the same
# random point pairs (GeodSolve's input form: lat1 lon1 lat2 lon2), and the resident memory of the
# batch run at 1,000 and at all the lines. GeodSolve (Debian geographiclib-tools) is skipped where
# it is missing. Usage: bench/batch_bench.sh PROGRAM [LINES] (default 1,000,000 lines).
set -euo pipefail
program=${1:?usage: batch_bench.sh PROGRAM [LINES]}
lines=${2:-1000000}
runs=3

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

# Seconds and peak resident kilobytes of one run: "SECONDS KB" (KB is "-" without /usr/bin/time).
measure() {
  local input=$1
  shift
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" <"$input" >/dev/null
    cat "$work/time"
  else
    local start end
    start=$(date +%s.%N)
    "$@" <"$input" >/dev/null
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') -"
  fi
}

# The median of the runs' seconds, and the largest resident size. The program runs on one thread.
best=()
rss=0
for ((k = 0; k < runs; k++)); do
  read -r seconds kb < <(measure "$work/pairs" "$program" bearing --batch)
  best+=("$seconds")
  [ "$kb" != - ] && [ "$kb" -gt "$rss" ] && rss=$kb
done
median=$(printf '%s\n' "${best[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
read -r _ small_rss < <(measure "$work/small" "$program" bearing --batch)
ours=$(awk -v n="$lines" -v s="$median" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')

echo "orveltan bearing --batch: $lines lines in $median s (median of $runs): $ours lines/s"
echo "resident memory: ${small_rss} kB at 1000 lines, ${rss} kB at $lines lines"

if ! command -v GeodSolve >/dev/null 2>&1; then
  echo "GeodSolve not found (Debian package geographiclib-tools): no comparison"
  exit 0
fi
# The screens' sphere: one degree of arc is 111.1775 km.
radius=$(awk 'BEGIN { printf "%.3f", 111177.5 * 180 / atan2(0, -1) }')
read -r geod_seconds _ < <(measure "$work/pairs" GeodSolve -i -e "$radius" 0)
theirs=$(awk -v n="$lines" -v s="$geod_seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')
echo "GeodSolve -i -e $radius 0: $lines lines in $geod_seconds s: $theirs lines/s"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio: orveltan %.1f times the lines per second of GeodSolve\n", (b > 0 ? a / b : 0) }'
