#!/usr/bin/env bash
# The command line of the installed program: `make install` into a scratch prefix, then each
# subcommand with its output parsed back (CSV and JSON), the exit statuses, nothing on standard
# output for a failed command, failed writes, and the bash completion.
# Usage: command_line_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
build=$(cd "$(dirname "$program")" && pwd)

. "$(dirname "$0")/scratch.sh"

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install"; }
root=$scratch/root
orveltan=$root/usr/bin/orveltan
[ -x "$orveltan" ] || fail "no installed program"
# The installed data folder as one of the XDG data folders; an empty folder as the current one.
export XDG_DATA_DIRS=$root/usr/share XDG_DATA_HOME=$scratch/none XDG_CONFIG_HOME=$scratch/config
unset ORVELTAN_QTH ORVELTAN_DAT || true
mkdir -p "$scratch/work" && cd "$scratch/work"

# run EXPECTED-STATUS ARGS...: runs the installed program, output in $out and $err.
run() {
  local expected=$1
  shift
  local status=0
  "$orveltan" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
  [ "$status" -eq "$expected" ] || fail "orveltan $* ended with $status, not $expected: $err"
}

# bearing: the README's digits, and JSON and CSV that parse back to the same numbers.
run 0 bearing 42.4N,71.1W 52N,0.18E
[[ $out == *"52.42"*"2843.9"*"5266.4"*"3272.4"* ]] || fail "bearing text: $out"
run 0 bearing 42.4N 71.1W 52N 0.18E --format json
python3 -c '
import json, sys
r = json.loads(sys.argv[1])
assert r["short_path"] == {"bearing": 52.42, "nm": 2843.9, "km": 5266.4, "mi": 3272.4}, r
assert r["long_path"]["bearing"] == 232.42, r
assert r["from"] == {"lat": 42.4, "lon": -71.1, "locator": "FN42kj"}, r
assert r["to"]["locator"] == "JO02ca", r
' "$out" || fail "bearing json: $out"
run 0 bearing FN42 JO01 --format csv
python3 -c '
import csv, io, sys
rows = list(csv.DictReader(io.StringIO(sys.argv[1])))
assert len(rows) == 1 and rows[0]["from_locator"] == "FN42mm" and rows[0]["short_path_km"] == "5324.3", rows
' "$out" || fail "bearing csv: $out"
run 0 bearing 35.68N,139.69E 33.87S,151.21E --earth wgs84 --format json
python3 -c '
import json, sys
r = json.loads(sys.argv[1])
assert r["short_path"]["km"] == 7792.1 and r["short_path"]["bearing"] == 169.81, r
' "$out" || fail "bearing wgs84: $out"
ORVELTAN_QTH=FN42lk run 0 bearing JO01 --format json
[[ $out == *'"from":{"lat":42.4375'* ]] || fail "bearing from home: $out"

# locate, wave, find and check.
run 0 locate 33.9S,18.4E 300 500km
[[ $out == *"to     31.57S, 13.83E"* ]] || fail "locate text: $out"
run 0 locate 33.9S 18.4E 300 270nm --format json
python3 -c 'import json, sys; r = json.loads(sys.argv[1]); assert r["distance"] == {"value": 270, "unit": "nm"}, r' "$out" ||
  fail "locate json: $out"
run 0 wave 5000km 300km --format json
python3 -c '
import json, sys
r = json.loads(sys.argv[1])
assert r["angle"] == -4.6 and r["hops"] == [{"count": 2, "hop": {"value": 2500.0, "unit": "km"}, "angle": 7.5}], r
' "$out" || fail "wave json: $out"
run 0 find W1 --format json
python3 -c '
import json, sys
rows = [json.loads(line) for line in sys.argv[1].splitlines()]
assert any(r["prefix"].endswith("W1") and r["lat"] == 42.4 for r in rows), rows
' "$out" || fail "find json: $out"
run 0 find Boston --name
[[ $out == *"Boston"* ]] || fail "find --name: $out"
run 0 check
[[ $out == *"lines of at most 600"*"every line is usable"* ]] || fail "check: $out"
printf 'X       Broken                                  99.9N   71.1W\r\n' >"$scratch/bad.dat"
run 0 call VE1AA VK2ABC@-33.87,151.21
[[ $out == *"placed at the call area VE1 Nova Scotia (Halifax)"*"placed where given"* ]] || fail "call: $out"
[[ $(tail -n 1 <<<"$out") == "country file of 2023-05-02: $root/usr/share/orveltan/cty.dat" ]] ||
  fail "call's last line: $out"
# data: every file of the installed program, the call book named outright with a malformed line.
printf 'DL1ABC JO54ab Hans\nFN4 JO54\n' >"$scratch/calls.txt"
ORVELTAN_CALLS=$scratch/calls.txt run 1 data --format json
python3 -c '
import json, sys
rows = {r["kind"]: r for r in map(json.loads, sys.argv[1].splitlines())}
assert set(rows) == {"location file", "country file", "call book", "land file", "land file 1:50m", "border file",
                     "border file 1:50m"}, rows
assert rows["country file"]["version"] == "2023-05-02" and rows["country file"]["age_days"] > 365, rows
assert rows["call book"]["faults"] == "line 2: \"FN4\" is not a call sign", rows
assert rows["location file"]["path"].endswith("/usr/share/orveltan/ORVELTAN.DAT"), rows
' "$out" || fail "data json: $out"
run 1 check "$scratch/bad.dat"
[[ $out == *"line 1, columns 49-53"* ]] || fail "check of a broken file: $out"

# Usage errors: status 2, a message with the synopsis, and nothing on standard output.
for args in "bogus" "bearing" "bearing 91N,0E FN42" "locate FN42 300" "wave 5000km" "bearing --format xml FN42 JO01" \
  "wave --min-angle 95 5000km 300km" "find --prefix --name W1"; do
  # shellcheck disable=SC2086
  run 2 $args
  [ -z "$out" ] || fail "orveltan $args wrote on standard output: $out"
  [[ $err == *"Usage: orveltan"* ]] || fail "orveltan $args: no synopsis: $err"
done
run 2 bearing FN42 nowhere-at-all
[[ $err == *'TO "nowhere-at-all"'*"41.93N,71.10W"* ]] || fail "a refused point names the argument and the forms: $err"
run 1 find zzzz
[ -z "$out" ] || fail "find without a match wrote on standard output"
run 2 bearing JO01
[[ $err == *"ORVELTAN_QTH"* ]] || fail "no home: $err"

# Help on standard output, with status 0.
for command in bearing locate wave find check data; do
  run 0 "$command" --help
  [[ $out == *"Usage: orveltan $command"* ]] || fail "$command --help: $out"
done

# A write that fails ends with a message and status 1: a full device, a closed standard output.
for args in "--help" "--version" "bearing FN42 JO01" "wave 5000km 300km --format csv" "find W1" "bearing --help"; do
  status=0
  # shellcheck disable=SC2086
  "$orveltan" $args >/dev/full 2>"$scratch/err" || status=$?
  [ "$status" -eq 1 ] || fail "orveltan $args >/dev/full ended with $status"
  grep -q "write error" "$scratch/err" || fail "orveltan $args >/dev/full: no message"
  status=0
  # shellcheck disable=SC2086
  "$orveltan" $args >&- 2>"$scratch/err" || status=$?
  [ "$status" -eq 1 ] || fail "orveltan $args with standard output closed ended with $status"
  grep -q "write error" "$scratch/err" || fail "orveltan $args with standard output closed: no message"
done

# The bash completion is installed and completes the subcommands and their options.
completion=$root/usr/share/bash-completion/completions/orveltan
# It asks the program, as installed on the PATH.
export PATH=$root/usr/bin:$PATH
[ -f "$completion" ] || fail "no bash completion installed"
words=$(bash -c 'source "$1"; COMP_WORDS=(orveltan be); COMP_CWORD=1; _orveltan; echo "${COMPREPLY[*]}"
  COMP_WORDS=(orveltan wave --m); COMP_CWORD=2; _orveltan; echo "${COMPREPLY[*]}"
  COMP_WORDS=(orveltan bearing --format j); COMP_CWORD=3; _orveltan; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = $'bearing\n--min-angle\njson' ] || fail "bash completion: $words"
echo "ok: every subcommand of the installed program"
