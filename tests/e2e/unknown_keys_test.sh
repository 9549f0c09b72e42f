#!/usr/bin/env bash
# A key with no code page 437 code is still a key: a "€" continues the help page, is refused with
# the bell at the menu, and is dropped by the typed-line editor. So are Alt+letter (Esc and the
# letter at once) and a sequence the key table does not know: each is one key, not an Esc and
# letters.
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
# Alt+X does not end the program and Alt+B opens no screen: both are refused, and the menu takes
# the next key.
tm send-keys -t menu M-x
tm send-keys -t menu M-b
tm send-keys -t menu -H 1b 5b 39 39 7e
tm send-keys -t menu W
wait_row menu 5 "   Kilometers (M/N/K)?"
expect_row menu 1 "PROCEDURE TO CALCULATE WAVE ANGLES FOR 1-HOP PATHS"
tm send-keys -t menu m
wait_row menu 9 "   Kilometers (M/N/K)?"
tm send-keys -t menu M
wait_row menu 11 "Great-circle distance (statute miles)?"
# Neither the € nor an unknown sequence is a character of the typed number.
tm send-keys -t menu -l '9€0'
tm send-keys -t menu -H 1b 5b 39 39 7e
tm send-keys -t menu 0 Enter
wait_row menu 12 "Layer height (statute miles)?"
expect_row menu 11 "Great-circle distance (statute miles)? 900"

tm send-keys -t help X
expect_end help 0
tm send-keys -t menu C-c
expect_end menu 130
echo "ok"
