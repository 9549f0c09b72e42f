#!/usr/bin/env bash
# Menu choice L in a real terminal: the unit, a source typed at the keyboard, a bearing and a
# distance, the result line, Q back to the menu and X to the end with status 0.
source "$(dirname "$0")/lib.sh" "$@"

start l 80 25
wait_text l "Press a key to continue"
tm send-keys -t l Space
wait_text l "ORVELTAN MAIN MENU"
tm send-keys -t l l
wait_row l 1 "PROCEDURE TO LOCATE A DISTANT LATITUDE AND LONGITUDE"
wait_row l 8 "   Kilometers (M/N/K)?"
expect_row l 3 "From a known point on the earth's surface (source latitude and longitude),"
tm send-keys -t l K
wait_row l 10 "Get source coordinates from data File or Keyboard (F/K)?"
tm send-keys -t l k
wait_row l 11 "Source latitude?"
tm send-keys -t l 33.9S Enter
wait_row l 12 "Source longitude?"
tm send-keys -t l 18.4e Enter
wait_row l 14 "Bearing (degrees)?"
expect_cursor l 19,13
tm send-keys -t l 300 Enter
wait_row l 15 "Distance (kilometers)?"
tm send-keys -t l 500 Enter
wait_row l 16 "Coordinates for the destination point are 31.57S, 13.83E"
wait_row l 19 "   Same location, Different location, or Quit to main menu (C/S/D/Q)?"
expect_row l 18 "Change distance units from kilometers to something else, repeat from"
expect_cursor l 70,18

tm send-keys -t l Q
wait_text l "ORVELTAN MAIN MENU"
tm send-keys -t l x
expect_end l 0
expect_final_row l 8 "Your selection? X"
echo "ok"
