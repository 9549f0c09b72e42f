#!/usr/bin/env bash
# A location file that is a FIFO: the reading notice is on the screen while the open waits for a
# writer and while nothing has come, the list appears once lines are written, and an endless line
# is cut at the byte limit. While the open or the read waits, Ctrl-C ends the program with 130,
# SIGTERM, SIGHUP and SIGQUIT with 128 + their number, and closing the terminal ends it, the
# terminal's modes restored. A directory, a character device and a terminal as the file get the
# read-error stop, unread.
source "$(dirname "$0")/lib.sh" "$@"

# A folder of its own for each pane, with its ORVELTAN.DAT.
folder() {
  mkdir -p "$WORK/$1"
  echo "$WORK/$1"
}
for name in nowriter silent term hup quit hangup lines endless; do mkfifo "$(folder "$name")/ORVELTAN.DAT"; done
mkdir "$(folder directory)/ORVELTAN.DAT"
ln -s /dev/zero "$(folder zero)/ORVELTAN.DAT"
ln -s /dev/tty "$(folder tty)/ORVELTAN.DAT"

waiting="nowriter silent term hup quit hangup lines endless"
refused="directory zero tty"
for name in $waiting $refused; do DIR="$WORK/$name" start "$name" 80 25; done

# Writers that open the FIFO and write nothing yet; their ends are closed by the test's end.
sleep 600 >"$WORK/silent/ORVELTAN.DAT" 2>/dev/null </dev/null &
writer=$!
trap 'kill "$writer" 2>/dev/null; cleanup' EXIT
exec 3<>"$WORK/lines/ORVELTAN.DAT"

for name in $waiting $refused; do
  wait_text "$name" "Press a key to continue"
  tm send-keys -t "$name" Enter
done
for name in $waiting $refused; do
  wait_text "$name" "Your selection?"
  tm send-keys -t "$name" b f p
done
for name in $waiting $refused; do
  wait_text "$name" "Prefix of location?"
  tm send-keys -t "$name" Q1 Enter
done

for name in $refused; do
  wait_text "$name" "Runtime error 100"
  expect_end "$name" 100
done

# The notice is shown while the open waits for a writer, and while the FIFO has a writer and no
# data.
for name in nowriter silent lines; do wait_row "$name" 12 "READING DATA FILE"; done
printf '%s\r\n' "Prefix  Name" "Q1      Somewhere                               10.0N   20.0E" >&3
exec 3>&-
wait_row lines 12 "Q1      Somewhere                               10.0N   20.0E"
tm send-keys -t lines Escape
wait_text lines "Find location by call Prefix"

# An endless line: the data end at the byte limit, and the search answers.
tr '\0' x </dev/zero >"$WORK/endless/ORVELTAN.DAT" 2>/dev/null &
wait_text endless "Q1 not found.  Try another search pattern."

# The open waits (no writer) or the read waits (a silent writer): every way out still works.
sleep 0.2
tm send-keys -t nowriter C-c
tm send-keys -t silent C-c
kill -TERM "$(program_pid term)"
kill -HUP "$(program_pid hup)"
kill -QUIT "$(program_pid quit)"
expect_end nowriter 130
expect_end silent 130
expect_end term 143
expect_end hup 129
expect_end quit 131
for name in lines endless; do
  tm send-keys -t "$name" C-c
  expect_end "$name" 130
done

pid=$(program_pid hangup)
tm kill-session -t hangup
wait_until "the program to end with its terminal" sh -c "! kill -0 $pid 2>/dev/null"
echo "ok"
