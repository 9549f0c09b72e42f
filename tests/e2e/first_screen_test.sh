#!/usr/bin/env bash
# The first frame overwrites every cell of the window: started in a window full of the shell's
# text, under each common terminal type, the title page and the menu look exactly as they do in a
# clean window, and in a larger window every cell outside the 80x25 screen is blank.
source "$(dirname "$0")/lib.sh" "$@"

terms="xterm-256color tmux-256color screen screen-256color linux vt100"
start clean 80 25
for term in $terms; do FILL=40 start "$term" 80 25 TERM="$term"; done
FILL=60 start large 100 30 TERM=screen
all="clean $terms large"

# Every row of the pane (trimmed of trailing blanks, so a leftover "#" shows) against the clean one.
same_as_clean() {
  local name
  screen_text clean >"$WORK/clean.rows"
  for name in $terms; do
    screen_text "$name" | cmp -s - "$WORK/clean.rows" || fail "$name shows otherwise than the clean window"
  done
  screen_text large | head -n 25 | cmp -s - "$WORK/clean.rows" || fail "large shows otherwise than the clean window"
  [ -z "$(screen_text large | tail -n +26 | tr -d ' \n')" ] || fail "large shows something below row 25"
}

for name in $all; do wait_text "$name" "Press a key to continue"; done
same_as_clean
for name in $all; do tm send-keys -t "$name" Enter; done
for name in $all; do wait_text "$name" "Your selection?"; done
same_as_clean
for name in $all; do tm send-keys -t "$name" X; done
for name in $all; do expect_end "$name" 0; done
echo "ok"
