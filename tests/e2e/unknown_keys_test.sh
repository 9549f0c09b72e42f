#!/usr/bin/env bash
# A key with no code page 437 code is still a key: a "€" continues the help page, is refused with
# the bell at the menu, and is dropped by the typed-line editor.
source "$(dirname "$0")/lib.sh" "$@"

bell() { [ "$(tm display -p -t "$1" '#{window_bell_flag}')" = 1 ]; }
start help 80 25
start menu 80 25
wait_text help "Press a key to continue"
wait_text menu "Press a key to continue"

tm send-keys -t help -l '€'
wait_text help "Your selection?"

tm send-keys -t menu Enter
wait_text menu "Your selection?"
bell menu && fail "a bell before the €"
tm send-keys -t menu -l '€'
wait_until "the bell for the €" bell menu
expect_row menu 8 "Your selection?"
# At a typed question the € is no character of the answer.
tm send-keys -t menu W
wait_row menu 5 "   Kilometers (M/N/K)?"
tm send-keys -t menu m
wait_row menu 9 "   Kilometers (M/N/K)?"
tm send-keys -t menu M
wait_row menu 11 "Great-circle distance (statute miles)?"
tm send-keys -t menu -l '9€00'
tm send-keys -t menu Enter
wait_row menu 12 "Layer height (statute miles)?"
expect_row menu 11 "Great-circle distance (statute miles)? 900"

tm send-keys -t help X
expect_end help 0
tm send-keys -t menu C-c
expect_end menu 130
echo "ok"
