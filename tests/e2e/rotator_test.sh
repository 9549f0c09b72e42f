#!/usr/bin/env bash
# The rotate command against a real rotctld with Hamlib's simulated rotator (model 1, 6 degrees a
# second), started here on the loopback address on a free port and ended by its process id: the
# rotator set in the config file reaches the bearing of a call (read back with rotctl), and that
# of bearing --rotate; Ctrl-C in mid-turn leaves it stopped; a daemon that goes away gives status
# 1 and a clear message.
# Usage: rotator_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$(realpath "$1")
repo=$2

scratch=$(mktemp -d)
daemon=
turner=
cleanup() {
  [ -z "$turner" ] || kill "$turner" 2>/dev/null || true
  [ -z "$daemon" ] || kill "$daemon" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v rotctld >/dev/null && command -v rotctl >/dev/null ||
  fail "rotctld and rotctl are needed (apt-get install libhamlib-utils)"

# Polls until the command succeeds, for at most 20 s.
wait_until() {
  local what=$1 end=$((SECONDS + 20))
  shift
  until "$@"; do
    ((SECONDS < end)) || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# The daemon's azimuth as rotctl reads it.
azimuth() { rotctl -m 2 -r "127.0.0.1:$port" p 2>/dev/null | head -1; }
answers() { [ -n "$(azimuth)" ]; }
near() { python3 -c 'import sys; sys.exit(abs(float(sys.argv[1]) - float(sys.argv[2])) > float(sys.argv[3]))' "$@"; }
moved_from() { ! near "$(azimuth)" "$1" 0.5; }

# A free port: bound by the system, then let go for rotctld; it is tried once more if taken meanwhile.
start_daemon() {
  local tries
  for tries in 1 2 3; do
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    rotctld -m 1 -T 127.0.0.1 -t "$port" >"$scratch/rotctld.log" 2>&1 &
    daemon=$!
    local end=$((SECONDS + 10))
    while kill -0 "$daemon" 2>/dev/null && ((SECONDS < end)); do
      answers && return 0
      sleep 0.05
    done
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
    daemon=
  done
  fail "rotctld did not start: $(cat "$scratch/rotctld.log")"
}

export ORVELTAN_CTY=$repo/data/cty.dat XDG_CONFIG_HOME=$scratch/config
unset ORVELTAN_QTH || true
start_daemon
mkdir -p "$scratch/config/orveltan"
printf 'qth = 30S,100E\nrotator = 2\nrotator_device = 127.0.0.1:%s\n' "$port" >"$scratch/config/orveltan/config"

# The call's bearing, set up in the config file alone; nothing but the two lines when standard
# output is no terminal.
expected=$("$program" call VK9XX --format json |
  python3 -c 'import json, sys; print(json.load(sys.stdin)["short_path"]["bearing"])')
status=0
"$program" rotate VK9XX >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "rotate VK9XX ended with $status: $(cat "$scratch/err")"
[ "$(wc -l <"$scratch/out")" -eq 2 ] || fail "rotate VK9XX wrote more than two lines: $(cat "$scratch/out")"
grep -q "^VK9XX: Christmas Island, short path [0-9.]*°$" "$scratch/out" || fail "rotate VK9XX said: $(cat "$scratch/out")"
reached=$(sed -n '2s/^at \(.*\)°$/\1/p' "$scratch/out")
near "$reached" "$expected" 0.06 || fail "rotate VK9XX ended with \"$(tail -1 "$scratch/out")\", not at $expected"
near "$(azimuth)" "$expected" 0.01 || fail "rotctld is at $(azimuth), not at $expected"

# --rotate on bearing: the rows alone on standard output in JSON, the rotator at the short path.
status=0
"$program" bearing 20S,100E --rotate --format json >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "bearing --rotate ended with $status: $(cat "$scratch/err")"
python3 -c 'import json, sys; [json.loads(line) for line in open(sys.argv[1])]' "$scratch/out" ||
  fail "bearing --rotate --format json wrote more than its row: $(cat "$scratch/out")"
near "$(azimuth)" 0 0.01 || fail "bearing --rotate left rotctld at $(azimuth), not at 0"

# Ctrl-C in mid-turn: status 130, and the rotator no longer moves.
"$program" rotate 90 >"$scratch/out" 2>"$scratch/err" &
turner=$!
wait_until "the turn to start" moved_from 0
kill -INT "$turner"
status=0
wait "$turner" || status=$?
turner=
[ "$status" -eq 130 ] || fail "rotate after Ctrl-C ended with $status: $(cat "$scratch/err")"
stopped=$(azimuth)
sleep 0.5
near "$(azimuth)" "$stopped" 0.001 || fail "the rotator still moves after Ctrl-C: $stopped, then $(azimuth)"
near "$stopped" 90 1 && fail "the rotator reached 90 despite Ctrl-C"

# The daemon killed in mid-turn: status 1 and a message that names the rotator and Hamlib's error.
"$program" rotate 200 >"$scratch/out" 2>"$scratch/err" &
turner=$!
wait_until "the second turn to start" moved_from "$stopped"
kill "$daemon"
wait "$daemon" 2>/dev/null || true
daemon=
status=0
wait "$turner" || status=$?
turner=
[ "$status" -eq 1 ] || fail "rotate with its daemon killed ended with $status"
grep -q "^orveltan: rotator (model 2 at 127.0.0.1:$port): reading its position: " "$scratch/err" ||
  fail "no clear message when the daemon goes away: $(cat "$scratch/err")"

# No daemon at all: the rotator cannot be opened.
status=0
"$program" rotate --where >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || fail "rotate --where without a daemon ended with $status"
grep -q "^orveltan: cannot open the rotator (model 2 at 127.0.0.1:$port): " "$scratch/err" ||
  fail "rotate --where without a daemon: $(cat "$scratch/err")"
[ -z "$(cat "$scratch/out")" ] || fail "rotate --where without a daemon wrote on standard output"

# A pipe closed before the turn ends: the turn still ends (SIGPIPE does not cut it short), then
# the write error with its own reason, and status 1 (the simulated rotator in the process).
(
  sleep 0.2
  status=0
  XDG_CONFIG_HOME=$scratch/none "$program" rotate --model 1 3 2>"$scratch/err" || status=$?
  echo "$status" >"$scratch/status"
) | true
status=$(cat "$scratch/status")
[ "$status" -eq 1 ] || fail "rotate into a closed pipe ended with $status"
grep -qx "orveltan: write error: Broken pipe" "$scratch/err" || fail "rotate into a closed pipe: $(cat "$scratch/err")"
echo "rotator_test: passed"
