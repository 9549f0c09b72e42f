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

# Ctrl-C in the first milliseconds, while the program starts: it ends with 130 every time, either
# by its own end or killed by the signal before it changed the terminal, and the terminal's modes
# are as before. And a second Ctrl-C while the program ends after the first: the terminal is put
# back all the same. A small launcher starts the program and sends SIGINT at the given times (in
# milliseconds after the start, separated by commas).
cat >"$WORK/early_int.py" <<'PY'
import os, signal, sys, time
times, program = [float(t) / 1000 for t in sys.argv[1].split(",")], sys.argv[2]
# The child holds SIGINT until it has the default action, so one sent before the exec ends it.
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGINT])
child = os.fork()
if child == 0:
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, [signal.SIGINT])
    os.execv(program, [program])
start = time.monotonic()
for t in times:
    time.sleep(max(0, start + t - time.monotonic()))
    try:
        os.kill(child, signal.SIGINT)
    except ProcessLookupError:
        break
_, status = os.waitpid(child, 0)
sys.exit(128 + os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status))
PY
printf '#!/bin/sh\nexec python3 %s "$ORVELTAN_INT" %s\n' "$WORK/early_int.py" "$PROGRAM" >"$WORK/early_int"
chmod +x "$WORK/early_int"
times=(0 0.5 1 1.5 2 2.5 3 3.5 4 4.5 5 6 7 8 9 10
  300,300 300,300.2 300,300.4 300,300.6 300,300.8 300,301 300,301.5 300,302 300,303 300,305)
for i in "${!times[@]}"; do PROGRAM="$WORK/early_int" start "early$i" 80 25 ORVELTAN_INT="${times[i]}"; done
for i in "${!times[@]}"; do expect_end "early$i" 130; done
echo "ok"
