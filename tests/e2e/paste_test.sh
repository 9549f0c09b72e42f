#!/usr/bin/env bash
# A paste of 10,000 characters at the menu, where each one is refused with the bell: at most 15
# keys wait while the program beeps and the rest are dropped, so it answers a key typed after the
# paste within a few seconds, and a Ctrl-C typed after it ends the program at once with 130.
source "$(dirname "$0")/lib.sh" "$@"

paste=$(repeat a 10000)
for name in next interrupt; do start "$name" 80 25; done
for name in next interrupt; do
  wait_text "$name" "Press a key to continue"
  tm send-keys -t "$name" Enter
done
for name in next interrupt; do
  wait_text "$name" "Your selection?"
  tm send-keys -t "$name" -l "$paste"
done

tm send-keys -t interrupt C-c
expect_end interrupt 130

# X ends the program once the queue is worked off; an X that finds the queue full is dropped, so
# it is typed again each second until the deadline.
ended() { shows next "status="; }
end=$((SECONDS + DEADLINE_SECONDS))
until ended; do
  ((SECONDS < end)) || fail "no answer to X after the paste"
  tm send-keys -t next X
  for _ in $(seq 50); do ended && break; sleep 0.02; done
done
expect_end next 0
echo "ok"
