#!/usr/bin/env bash
# The ways out other than X: Ctrl-C, the termination signals and a crash each end the program with
# the terminal's modes restored and the last screen left in place, the shell going on below it;
# the status is 128 + the signal's number.
source "$(dirname "$0")/lib.sh" "$@"

menu=$(repeat ═ 23)"╡ ORVELTAN MAIN MENU ╞"$(repeat ═ 23)
for name in int term hup segv; do start "$name" 80 25; done
for name in int term hup segv; do wait_text "$name" "Press a key to continue"; done

# Ctrl-C and a crash at the menu, SIGTERM and SIGHUP at the help page.
for name in int segv; do
  tm send-keys -t "$name" Enter
  wait_text "$name" "Your selection?"
done
tm send-keys -t int C-c
kill -TERM "$(program_pid term)"
kill -HUP "$(program_pid hup)"
kill -SEGV "$(program_pid segv)"

expect_end int 130
expect_final_row int 1 "$menu"
expect_final_row int 8 "Your selection?"
expect_final_row int 9 "status=130"

# The help page fills the screen to row 24: the shell's line goes on row 25 and its line end
# scrolls the screen up one row.
expect_end term 143
expect_final_row term 23 "$(repeat ' ' 27)Press a key to continue"
expect_final_row term 24 "status=143"

expect_end hup 129
expect_final_row hup 24 "status=129"

# The shell reports the crash itself, then the status.
expect_end segv 139
expect_final_row segv 1 "$menu"
expect_final_row segv 8 "Your selection?"
grep -qx "status=139" "$WORK/segv.final" || fail "no status line after the crash"
echo "ok"
