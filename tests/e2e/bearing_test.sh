#!/usr/bin/env bash
# Menu choice B in a real terminal beside the shipped location file: a prefix search for the
# source, the list moved with Down, End, Home and Up, RETURN, a destination typed at the keyboard,
# the results table, Q back to the menu and X to the end with status 0.
source "$(dirname "$0")/lib.sh" "$@"
cp "$2/data/ORVELTAN.DAT" "$WORK/"

start b 80 25
wait_text b "Press a key to continue"
tm send-keys -t b Space
wait_text b "ORVELTAN MAIN MENU"
tm send-keys -t b b
wait_row b 1 "PROCEDURE TO CALCULATE BEARINGS AND DISTANCE"
wait_row b 8 "Get source coordinates from data File or Keyboard (F/K)?"
tm send-keys -t b f
wait_row b 9 "Find location by call Prefix or Name, or Abort file search (P/N/A)?"
tm send-keys -t b p
wait_row b 10 "Prefix of location?"
tm send-keys -t b ja Enter

# Eleven lines from row 12, then the instructions.
wait_row b 25 "   arrow keys to highlight the desired data, then RETURN."
expect_row b 12 "JA  JH  Japan                                   36.4N  138.4E AS  25  45"
expect_row b 14 "JA1 JH1 Japan - Kanto (Tokyo)                   35.7N  139.7E AS  25  45"
expect_row b 22 "JA9 JH9 Japan - Hokuriku (Kanazawa)             36.6N  136.7E AS  25  45"
expect_row b 24 "Press ESC to accept none of the above data, or use home/end/up-down"
# A highlighted row is drawn on a light grey background (SGR 47).
highlighted() { tm capture-pane -p -e -t b | sed -n "${1}p" | grep -qE $'\e\\[([0-9;]*;)?47m'; }
wait_until "the highlight on row 12" highlighted 12
tm send-keys -t b Down Down End
wait_until "the highlight on row 22" highlighted 22
tm send-keys -t b Home Up Up
wait_until "the highlight on row 21" highlighted 21
tm send-keys -t b Down Home Down Down
wait_until "the highlight on row 14" highlighted 14
highlighted 12 && fail "row 12 is still highlighted"
tm send-keys -t b Enter

wait_row b 12 "Get destination coordinates from data File or Keyboard (F/K)?"
expect_row b 10 "JA1 JH1 Japan - Kanto (Tokyo)                   35.7N  139.7E AS  25  45"
expect_row b 13 ""
tm send-keys -t b k
wait_row b 13 "Destination latitude?"
tm send-keys -t b 51.5N Enter
wait_row b 14 "Destination longitude?"
tm send-keys -t b 0.1w Enter

# GeodSolve -i -e 57.29577951308232 0: 35.7 139.7 51.5 -0.1 gives azi1 -23.754015059099771 and
# s12 85.9538854790 (degrees of arc).
wait_row b 25 "Repeat from Same location, Different location, or Quit to main menu (S/D/Q)?"
expect_row b 16 "Source coordinates: 35.70N, 139.70E"
expect_row b 17 "Destination coordinates: 51.50N, 0.10W"
expect_row b 19 "BEARING            GREAT CIRCLE DISTANCE"
expect_row b 20 "-------            ---------------------"
expect_row b 21 "336.25 degrees     5160.3 naut. mi."
expect_row b 22 "                   9556.1 kilometers"
expect_row b 23 "                   5937.9 statute mi."
expect_cursor b 77,24

tm send-keys -t b q
wait_text b "ORVELTAN MAIN MENU"
tm send-keys -t b X
expect_end b 0
expect_final_row b 8 "Your selection? X"
echo "ok"
