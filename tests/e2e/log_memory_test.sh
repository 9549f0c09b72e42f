#!/usr/bin/env bash
# A log streams: the summary of a 100,000-record ADIF log takes no more resident memory than that of
# a 1,000-record one (peak resident size, not time), and every record is counted.
# Usage: log_memory_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
repo=$2

. "$(dirname "$0")/scratch.sh"
command -v python3 >/dev/null || fail "python3 is needed"
export ORVELTAN_CTY=$repo/data/cty.dat ORVELTAN_DAT=$repo/data/ORVELTAN.DAT ORVELTAN_QTH=JO62qm
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/none XDG_DATA_DIRS=$scratch/none

make_log() {
  awk -v n="$1" 'BEGIN {
    srand(5)
    printf "made for the memory test\n<EOH>\n"
    for (i = 0; i < n; i++)
      printf "<CALL:6>DL%dA%c%c <BAND:3>20m <GRIDSQUARE:4>%c%c%d%d <EOR>\n", i % 10, 65 + i % 26, 65 + int(i / 26) % 26,
             65 + int(rand() * 18), 65 + int(rand() * 18), int(rand() * 10), int(rand() * 10)
  }' >"$2"
}
make_log 1000 "$scratch/small.adi"
make_log 100000 "$scratch/large.adi"

# peak_kb FILE: the peak resident kilobytes of the summary of FILE; its contacts line is checked.
peak_kb() {
  python3 - "$program" "$1" "$2" <<'PY'
import resource, subprocess, sys
program, log, records = sys.argv[1], sys.argv[2], sys.argv[3]
out = subprocess.run([program, "log", "--summary", log], capture_output=True, text=True, check=True).stdout
if "contacts   %s\n" % records not in out:
    sys.exit("the summary does not count %s contacts:\n%s" % (records, out))
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}
small=$(peak_kb "$scratch/small.adi" 1000) || fail "the summary of 1,000 records"
large=$(peak_kb "$scratch/large.adi" 100000) || fail "the summary of 100,000 records"
[ "$large" -le $((small + 2048)) ] || fail "100,000 records took $large kB, 1,000 took $small kB"
echo "ok: peak resident $small kB for 1,000 records, $large kB for 100,000"
