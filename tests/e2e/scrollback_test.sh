#!/usr/bin/env bash
# What scrolls off the top reaches the terminal's history once and in order, so a person can
# scroll back to an earlier bearing: a B session with refused searches and several results, in an
# 80x25 and an 80x24 window. In 80x24 a full screen shows rows 2-25 with the cursor on the last row.
source "$(dirname "$0")/lib.sh" "$@"
cp "$2/data/ORVELTAN.DAT" "$WORK/"

sizes="25 24"
for height in $sizes; do start "w$height" 80 "$height"; done
each() { local height; for height in $sizes; do "$1" "w$height" "${@:2}"; done; }
keys() { tm send-keys -t "$1" "${@:2}"; }

each wait_text "Press a key to continue"
each keys Enter
each wait_text "Your selection?"
each keys b
each wait_text "data File or Keyboard (F/K)?"
each keys f
# Prefixes that no line has: each refusal beeps, so wait for it before the next keys.
for n in 1 2 3 4 5 6 7 8; do
  each wait_text "Abort file search (P/N/A)?"
  each keys p
  each wait_text "Prefix of location?"
  each keys "Q$n" Enter
  each wait_text "Q$n not found.  Try another search pattern."
done
each keys a
each wait_text "Source latitude?"
each keys 0N Enter 0E Enter
# Six destinations due north, 1 to 6 degrees away: 60.0359 nautical miles a degree.
for n in 1 2 3 4 5 6; do
  each wait_text "Get destination coordinates from data File or Keyboard (F/K)?"
  each keys k "${n}N" Enter 0E Enter
  each wait_text "Destination coordinates: ${n}.00N, 0.00W"
  each wait_text "(S/D/Q)?"
  [ "$n" = 6 ] || each keys s
done
# Two passes from a new source to the same destination: the second repeats most rows of the
# first, and every row of both still reaches the history once.
pass() {
  local source=$1 nm=$2 km=$3 mi=$4
  cat <<EOF2
Repeat from Same location, Different location, or Quit to main menu (S/D/Q)? D
Get source coordinates from data File or Keyboard (F/K)? K
Source latitude? ${source}N
Source longitude? 0E

Get destination coordinates from data File or Keyboard (F/K)? K
Destination latitude? 0N
Destination longitude? 0E

Source coordinates: ${source}.00N, 0.00W
Destination coordinates: 0.00N, 0.00W

BEARING            GREAT CIRCLE DISTANCE
-------            ---------------------
180.00 degrees     $nm naut. mi.
                   $km kilometers
                   $mi statute mi.

EOF2
}
{
  pass 10 600.4 1111.8 690.8
  pass 20 1200.7 2223.5 1381.7
  echo "Repeat from Same location, Different location, or Quit to main menu (S/D/Q)?"
} >"$WORK/passes"
for source in 10 20; do
  each keys d
  each wait_text "Get source coordinates from data File or Keyboard (F/K)?"
  each keys k "${source}N" Enter 0E Enter
  each wait_text "Get destination coordinates from data File or Keyboard (F/K)?"
  each keys k 0N Enter 0E Enter
  each wait_text "Source coordinates: ${source}.00N, 0.00W"
  each wait_text "(S/D/Q)?"
done
expected_miles="60.0 120.1 180.1 240.1 300.2 360.2 600.4 1200.7"

# A full screen in 80x24: the bottom 24 rows, the question on the last row with the cursor.
wait_row w24 24 "Repeat from Same location, Different location, or Quit to main menu (S/D/Q)?"
expect_cursor w24 77,23
[ "$(row w24 1)" = "$(row w25 2)" ] || fail "80x24 does not show rows 2-25 of the screen"

for name in w25 w24; do
  tm capture-pane -p -S - -t "$name" >"$WORK/$name.history"
  for n in 1 2 3 4 5 6 7 8; do
    [ "$(grep -c "^Q$n not found" "$WORK/$name.history")" = 1 ] || fail "$name: Q$n's refusal is not in the history once"
  done
  [ "$(grep -o '^Q[0-9] not found' "$WORK/$name.history" | tr -d '\n')" = \
    "$(printf 'Q%s not found' 1 2 3 4 5 6 7 8)" ] || fail "$name: the refusals are out of order"
  miles=$(grep -oE '[0-9.]+ naut\. mi\.' "$WORK/$name.history" | cut -d' ' -f1 | tr '\n' ' ')
  [ "$miles" = "$expected_miles " ] || fail "$name: the results in the history are \"$miles\""
  tail -n "$(wc -l <"$WORK/passes")" "$WORK/$name.history" | diff "$WORK/passes" - >&2 ||
    fail "$name: the two passes to one destination are not in the history row by row"
done
each keys q
each wait_text "Your selection?"
each keys X
each expect_end 0
echo "ok"
