#!/usr/bin/env bash
# Records a second of `orveltan log` over ADIF and EDI logs of 100,000 records made here (the
# summary, and the rows as CSV), and the peak resident memory of the summary at 1,000 and at
# 1,000,000 records. The logs' calls come from a pool of 20,000, their locators are random, and one
# record in ten has none (its call is placed instead). Usage: bench/log_bench.sh PROGRAM [REPO].
set -euo pipefail
program=${1:?usage: log_bench.sh PROGRAM [REPO]}
repo=${2:-$(dirname "$0")/..}
records=100000
large=1000000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ORVELTAN_CTY=$repo/data/cty.dat ORVELTAN_DAT=$repo/data/ORVELTAN.DAT ORVELTAN_QTH=JO62qm

# make_log FORMAT N: a log of N records on standard output, the same every run.
make_log() {
  awk -v format="$1" -v n="$2" 'BEGIN {
    srand(23)
    split("DL G F I EA OK SP HA YO LZ 9A S5 OE OM YU UA UR W K VE JA VK ZL PY LU ZS VU BY", prefix, " ")
    if (format == "edi")
      printf "[REG1TEST;1]\r\nTName=Bench\r\nPCall=DL1AAA\r\nPWWLo=JO62QM\r\nPBand=144 MHz\r\n[QSORecords;%d]\r\n", n
    else
      printf "made for the log benchmark\n<ADIF_VER:5>3.1.4 <EOH>\n"
    for (i = 0; i < n; i++) {
      k = int(rand() * 20000)
      call = prefix[1 + k % 28] (k % 10) sprintf("%c%c%c", 65 + int(k / 280) % 26, 65 + int(k / 7280) % 26, 65 + k % 26)
      grid = sprintf("%c%c%d%d%c%c", 65 + int(rand() * 18), 65 + int(rand() * 18), int(rand() * 10), int(rand() * 10),
                     97 + int(rand() * 24), 97 + int(rand() * 24))
      if (i % 10 == 9) grid = ""
      if (format == "edi")
        printf "240511;%02d%02d;%s;1;59;%03d;59;%03d;;%s;%d;;;;\r\n", i % 24, i % 60, call, i % 1000, k % 1000, grid, k % 900
      else
        printf "<CALL:%d>%s <QSO_DATE:8>20240511 <TIME_ON:4>%02d%02d <BAND:3>20m <FREQ:6>14.074 <MODE:3>FT8 <GRIDSQUARE:%d>%s <MY_GRIDSQUARE:6>JO62qm <EOR>\n",
               length(call), call, i % 24, i % 60, length(grid), grid
    }
  }'
}

# Seconds and peak resident kilobytes of one run: "SECONDS KB" (KB is "-" without /usr/bin/time).
measure() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null || true
    tail -1 "$work/time"
  else
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null || true
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') -"
  fi
}

for format in adif edi; do
  make_log "$format" "$records" >"$work/log.$format"
  for run in summary csv; do
    options=(--summary)
    [ "$run" = csv ] && options=(--format csv)
    read -r seconds kb < <(measure "$program" log "${options[@]}" "$work/log.$format")
    rate=$(awk -v n="$records" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0) ? n / s : 0 }')
    echo "$format, $records records, $run: $seconds s, $rate records/s, peak $kb kB"
  done
done

for format in adif edi; do
  for n in 1000 "$large"; do
    make_log "$format" "$n" >"$work/log.$format"
    read -r seconds kb < <(measure "$program" log --summary "$work/log.$format")
    echo "$format, $n records, summary: peak resident $kb kB ($seconds s)"
  done
done
