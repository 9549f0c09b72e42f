#!/usr/bin/env bash
# Menu choice W in a real terminal: both unit questions, a path length and a layer height, the
# result line, Q back to the menu and X to the end with status 0.
source "$(dirname "$0")/lib.sh" "$@"

start w 80 25
wait_text w "Press a key to continue"
tm send-keys -t w Space
wait_text w "ORVELTAN MAIN MENU"
tm send-keys -t w W
wait_row w 1 "PROCEDURE TO CALCULATE WAVE ANGLES FOR 1-HOP PATHS"
wait_row w 5 "   Kilometers (M/N/K)?"
expect_row w 3 "For the path length:"
tm send-keys -t w m
wait_row w 9 "   Kilometers (M/N/K)?"
expect_row w 5 "   Kilometers (M/N/K)? M"
expect_row w 7 "For the layer height:"
tm send-keys -t w M
wait_row w 11 "Great-circle distance (statute miles)?"
expect_cursor w 39,10
tm send-keys -t w 900 Enter
wait_row w 12 "Layer height (statute miles)?"
tm send-keys -t w 250 Enter
wait_row w 13 "Radiation angle is 25.0 degrees"
wait_row w 16 "   Different length, or Quit to main menu (C/S/D/Q)?"
expect_row w 15 "Change distance/height units, repeat with new height for Same path length,"
expect_cursor w 53,15
# The answer letters are bright, the rest of the question is not.
colours=$(tm capture-pane -e -p -t w)
for fragment in $'\e[97mC\e[37mhange' $'for \e[97mS\e[37mame' $'\e[97m   D\e[37mifferent' $'or \e[97mQ\e[37muit'; do
  grep -qF -- "$fragment" <<<"$colours" || fail "no highlight in: $(cat -v <<<"$fragment")"
done

tm send-keys -t w q
wait_text w "ORVELTAN MAIN MENU"
tm send-keys -t w X
expect_end w 0
expect_final_row w 8 "Your selection? X"
echo "ok"
