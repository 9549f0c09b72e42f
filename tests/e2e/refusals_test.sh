#!/usr/bin/env bash
# The command line and the start-up checks: -h/--help and -V/--version, any other argument a usage
# error; no terminal, an unknown terminal type and one that cannot move the cursor are refused with
# a message on standard error and status 2, before anything is drawn.
source "$(dirname "$0")/lib.sh" "$@"

expect_status() {  # expected status, then the command
  local want=$1 got=0
  shift
  "$@" >"$WORK/out" 2>"$WORK/err" || got=$?
  [ "$got" = "$want" ] || fail "$* ended with $got, expected $want"
}

for option in --help -h; do
  expect_status 0 "$PROGRAM" $option
  grep -q "^Usage: orveltan" "$WORK/out" || fail "$option prints no usage"
  [ ! -s "$WORK/err" ] || fail "$option wrote to standard error"
  # It fits an 80-column terminal.
  long=$(awk 'length > 79' "$WORK/out")
  [ -z "$long" ] || fail "$option: lines past column 79: $long"
done
for option in --version -V; do
  expect_status 0 "$PROGRAM" $option
  grep -qE "^orveltan [0-9]+\.[0-9]+" "$WORK/out" || fail "$option prints no version"
done
for args in "-hx" "-v" "--helpx" "x" "--help x" "-h -V" "--version --help"; do
  # shellcheck disable=SC2086  # the words are the arguments
  expect_status 2 "$PROGRAM" $args
  [ ! -s "$WORK/out" ] || fail "$args wrote to standard output"
  grep -q "^Usage: orveltan" "$WORK/err" || fail "$args: no usage on standard error"
done

expect_status 2 "$PROGRAM" </dev/null
grep -q "must be a terminal" "$WORK/err" || fail "no message for input that is not a terminal"

# On a terminal: output elsewhere; the type unknown, not set, or unable to move the cursor.
{
  echo "'$PROGRAM' >'$WORK/output.out' 2>'$WORK/output.err'; echo \$? >'$WORK/output.status'"
  echo "TERM=no-such-terminal '$PROGRAM' 2>'$WORK/unknown.err'; echo \$? >'$WORK/unknown.status'"
  echo "env -u TERM '$PROGRAM' 2>'$WORK/unset.err'; echo \$? >'$WORK/unset.status'"
  echo "TERM=dumb '$PROGRAM' 2>'$WORK/dumb.err'; echo \$? >'$WORK/dumb.status'"
} >"$WORK/checks.sh"
tm new-session -d -s r -x 80 -y 25 "sh $WORK/checks.sh; touch $WORK/done; sleep 60"
wait_until "the checks on a terminal" test -e "$WORK/done"
for check in output unknown unset dumb; do
  [ "$(cat "$WORK/$check.status")" = 2 ] || fail "TERM $check: status $(cat "$WORK/$check.status")"
done
grep -q "must be a terminal" "$WORK/output.err" || fail "no message for output that is not a terminal"
grep -q '"no-such-terminal" is not known' "$WORK/unknown.err" || fail "unknown type: $(cat "$WORK/unknown.err")"
grep -q 'TERM is not set' "$WORK/unset.err" || fail "no TERM: $(cat "$WORK/unset.err")"
grep -q '"dumb" cannot move the cursor' "$WORK/dumb.err" || fail "dumb: $(cat "$WORK/dumb.err")"
[ -z "$(screen_text r)" ] || fail "a refused start drew on the terminal"
echo "ok"
