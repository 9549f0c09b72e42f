#!/usr/bin/env bash
# Text from outside never reaches the output raw: one table of hostile texts (escape sequences, C1
# controls bare and in UTF-8, bytes that are no UTF-8) through every path that prints one (an
# argument, the home text, a country-file name, location-file lines, paths, batch lines), in text,
# CSV and JSON. Every output is valid UTF-8 and holds no control character but the line feed (JSON
# writes them as escapes); every JSON row is read by a strict parser.
# Usage: outside_text_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1

. "$(dirname "$0")/scratch.sh"
command -v python3 >/dev/null || fail "python3 is needed"
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/none XDG_DATA_DIRS=$scratch/none
unset ORVELTAN_QTH || true
cd "$scratch"

# checked KIND NAME: the file NAME is KIND output (text or json), kept to be checked at the end
# (in one pass, named by its number, its kind, the hostile text's place in the table and NAME).
mkdir outputs
count=0
checked() {
  count=$((count + 1))
  cp "$2" "outputs/$count.$1.$case_index.$2"
}

# run NAME ARGS...: the program's standard output in NAME.out and its errors in NAME.err, whatever
# its status; both are checked as text.
run() {
  local name=$1
  shift
  "$program" "$@" >"$name.out" 2>"$name.err" || true
  checked text "$name.out"
  checked text "$name.err"
}

hostile=(
  '\033]0;pwned\007\033[2J'
  'A\2332J'
  'A\302\2332J'
  'A\377\300\341\200'
  'tab\there\177'
)
case_index=0
for spelling in "${hostile[@]}"; do
  case_index=$((case_index + 1))
  t=$(printf "$spelling")
  # An argument, an unknown command, the home text.
  run argument bearing "$t" FN42
  run command "$t"
  run help --help "$t"
  ORVELTAN_QTH=$t run home bearing home FN42
  # A country file whose entity name and prefix hold the text.
  printf '%s:  5:  8:  NA:  42.00:  71.00:  -5.0:  %s:\n    K;\n' "$t" "$t" >cty.dat
  export ORVELTAN_CTY=$scratch/cty.dat
  run call call K1ABC
  run call-csv call K1ABC --format csv
  "$program" call K1ABC --format json >call.json 2>/dev/null || true
  checked json call.json
  printf 'K1ABC\n%s\n' "$t" | "$program" call --batch >batch-call.out 2>batch-call.err || true
  checked text batch-call.out
  checked text batch-call.err
  printf 'K1ABC\n%s\n' "$t" | "$program" call --batch --format json >batch-call.json 2>/dev/null || true
  checked json batch-call.json
  # Location-file lines that hold the text: two of them answer @Bad, find lists them.
  {
    printf '%-8s%-40s%5s  %6s\r\n' W1 "Bad $t one" 42.4N 71.1W
    printf '%-8s%-40s%5s  %6s\r\n' W2 "Bad $t two" 41.0N 72.0W
  } >ORVELTAN.DAT
  run name bearing @Bad FN42
  run find find Bad
  "$program" find Bad --format json >find.json 2>/dev/null || true
  checked json find.json
  # A path that holds the text.
  cp ORVELTAN.DAT "file $t.DAT"
  run check check "file $t.DAT"
  ORVELTAN_DAT="$scratch/file $t.DAT" run data data
  rm ORVELTAN.DAT "file $t.DAT"
  # A log whose call, mode and passed-through column hold the text, and a path that holds it.
  printf 'call,locator,mode,note\nK1ABC,FN42,%s,%s\n%s,,CW,x\n' "$t" "$t" "$t" >"log $t.csv"
  ORVELTAN_QTH=FN31 run log log --summary "log $t.csv" "log $t.csv"
  ORVELTAN_QTH=FN31 "$program" log --format json "log $t.csv" >log.json 2>/dev/null || true
  checked json log.json
  rm "log $t.csv"
  # Batch lines: the text as a point, in every format.
  for format in text csv json; do
    printf 'FN42 JO01\n%s FN42\n' "$t" | "$program" bearing --batch --format "$format" >batch.out 2>batch.err || true
    [ "$format" = json ] && checked json batch.out || checked text batch.out
    checked text batch.err
  done
done
# Nothing hostile reached any output.
python3 - outputs <<'PY' || fail "hostile text reached the output (the number after the kind is the text's place in the table)"
import json, os, sys
failed = False
for name in sorted(os.listdir(sys.argv[1])):
    kind = name.split(".")[1]
    try:
        text = open(os.path.join(sys.argv[1], name), "rb").read().decode("utf-8")  # strict UTF-8
        for line in text.split("\n"):
            if kind == "json" and line:
                json.loads(line)  # strict: a raw C0 control in a string fails
            bad = [c for c in line if ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F]
            if bad:
                raise ValueError("control characters %r in %r" % (bad, line))
    except ValueError as e:  # a decoding or parsing error too
        print("%s: %s" % (name, e), file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
PY
echo "outside text: ok ($count outputs)"
