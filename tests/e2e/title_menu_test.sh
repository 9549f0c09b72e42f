#!/usr/bin/env bash
# The title screen, the help page and the main menu in a real terminal: box characters and the
# cursor, the highlighted letters, refused keys (an extended key at the help page among them), and
# X ending with status 0, the terminal's modes restored and the menu left on the screen.
source "$(dirname "$0")/lib.sh" "$@"

start t 80 25
wait_text t "Press a key to continue"
pad=$(repeat ' ' 13)
expect_row t 1 "$pad╔$(repeat ═ 50)╗"
expect_row t 2 "$pad║$(repeat ' ' 50)║"
expect_row t 3 "$pad║$(repeat ' ' 17)O R V E L T A N$(repeat ' ' 18)║"
expect_row t 5 "$pad╟$(repeat ─ 50)╢"
expect_row t 7 "$pad║     Great Circle and Wave Angle Calculations     ║"
expect_row t 13 "$pad╚$(repeat ═ 50)╝"
expect_row t 15 "Coordinates may either be read from the data file ORVELTAN.DAT or entered"
expect_row t 24 "$(repeat ' ' 27)Press a key to continue"
expect_cursor t 51,23
[ "$(tm display -p -t t '#{window_bell_flag}')" = 0 ] || fail "a bell before any key"

# Up at the help page: its 0 continues, its 72 (H) is the menu's first key, written and refused.
log_output t
tm send-keys -t t Up
wait_text t "ORVELTAN MAIN MENU"
wait_until "H written at the menu" printed_contains t 0 "Yourselection?H"
wait_row t 8 "Your selection?"
expect_cursor t 16,7
[ "$(tm display -p -t t '#{window_bell_flag}')" = 1 ] || fail "no bell for the refused key"
expect_row t 1 "$(repeat ═ 23)╡ ORVELTAN MAIN MENU ╞$(repeat ═ 23)"
expect_row t 5 "   X -- EXit to DOS"
expect_row t 6 "$(repeat ═ 68)"

# The highlighted letters are bright white, the rest light grey on black.
colours=$(tm capture-pane -e -p -t t)
for fragment in $'Calculate \e[97mB\e[37mearings' $'-- \e[97mL\e[37mocate' $'propagation \e[97mW\e[37mave' \
  $'-- E\e[97mX\e[37mit'; do
  grep -qF -- "$fragment" <<<"$colours" || fail "no highlight in: $(cat -v <<<"$fragment")"
done
grep -qF $'\e[37m\e[40m' <<<"$colours" || fail "the menu is not light grey on black"

# A refused plain key is written, then erased.
mark=$(log_size t)
tm send-keys -t t 7
wait_until "7 written at the menu" printed_contains t "$mark" 7
wait_row t 8 "Your selection?"

# Lower-case x ends the program; the menu stays with the X, the shell goes on below it.
tm send-keys -t t x
expect_end t 0
expect_final_row t 1 "$(repeat ═ 23)╡ ORVELTAN MAIN MENU ╞$(repeat ═ 23)"
expect_final_row t 8 "Your selection? X"
expect_final_row t 9 "status=0"
echo "ok"
