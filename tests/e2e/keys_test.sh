#!/usr/bin/env bash
# Keys to DOS codes under four terminal types: what the terminal description lists, what tmux
# sends that the description lacks (Home under xterm-256color, F1 under linux, the modified
# function keys under screen), and a lone Esc. The menu writes every key it reads, so the
# characters it writes show the codes that arrived: Home 71 G, PgDn 81 Q, F1 59 ;, Shift+F1 84 T,
# Ctrl+F1 94 ^, Alt+F2 105 i (written upper case), and Shift+F5 88 X, which ends the program.
source "$(dirname "$0")/lib.sh" "$@"

terms=(tmux-256color screen xterm-256color linux)
for i in "${!terms[@]}"; do start "k$i" 80 25 TERM="${terms[$i]}"; done
for i in "${!terms[@]}"; do
  wait_text "k$i" "Press a key to continue"
  log_output "k$i"
  tm send-keys -t "k$i" Escape
done
for i in "${!terms[@]}"; do
  wait_text "k$i" "Your selection?"
  # Each extended key is two refused keys of 250 ms each; these wait in the queue meanwhile.
  tm send-keys -t "k$i" Home NPage F1 S-F1 C-F1 M-F2 S-F5
done
for i in "${!terms[@]}"; do
  expect_end "k$i" 0
  # What the program wrote after its question, before the shell's status line.
  written=$(printed_since "k$i" 0)
  written=${written##*Yourselection?}
  written=${written%status=*}
  [ "$written" = "GQ;T^IX" ] || fail "under TERM=${terms[$i]} the menu wrote \"$written\", expected \"GQ;T^IX\""
done
echo "ok"
