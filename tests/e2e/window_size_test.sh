#!/usr/bin/env bash
# Windows of other sizes: 80x24 shows the rows that hold the cursor, blank rows hidden first, a narrow window gets a notice
# until it is widened, a larger one has the screen at its top left, every resize redraws; and
# without a UTF-8 locale the frames are drawn with the terminal's line characters.
source "$(dirname "$0")/lib.sh" "$@"

menu=$(repeat ═ 23)"╡ ORVELTAN MAIN MENU ╞"$(repeat ═ 23)
start small 80 24
start plain 80 25 LANG=C LC_ALL=C

# At the help page the cursor is on row 24 and row 25 is blank: the blank row is the one hidden,
# so the title page keeps its top frame.
wait_text small "Press a key to continue"
expect_row small 1 "$(repeat ' ' 13)╔$(repeat ═ 50)╗"
expect_row small 24 "$(repeat ' ' 27)Press a key to continue"
expect_cursor small 51,23
# At the menu the cursor is on row 8: the menu shows from its first row.
tm send-keys -t small Enter
wait_row small 1 "$menu"
expect_cursor small 16,7

tm resize-window -t small -x 60 -y 20
wait_row small 1 "Please widen this window to 80 columns (now 60)."
# tmux itself brings back rows on the way up, so wait for the whole redrawn menu: its seven rows
# and the cursor after the question, nothing else.
tm resize-window -t small -x 100 -y 30
menu_alone() {
  row_is small 1 "$menu" && row_is small 8 "Your selection?" && [ "$(cursor small)" = 16,7 ] &&
    [ "$(screen_text small | grep -c .)" = 7 ]
}
wait_until "the menu alone on the 100x30 window" menu_alone
tm send-keys -t small X
expect_end small 0
expect_final_row small 9 "status=0"

wait_text plain "Press a key to continue"
expect_row plain 1 "$(repeat ' ' 13)l$(repeat q 50)k"
expect_row plain 5 "$(repeat ' ' 13)t$(repeat q 50)u"
tm send-keys -t plain x
wait_row plain 1 "$(repeat q 23)u ORVELTAN MAIN MENU t$(repeat q 23)"
tm send-keys -t plain x
expect_end plain 0
echo "ok"
