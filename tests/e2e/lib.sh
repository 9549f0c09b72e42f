# Shared helpers of the end-to-end tests: the built program in detached panes of a private tmux
# server (own socket, no user configuration), read back by polling with a deadline, never by
# fixed sleeps. Sourced by each *_test.sh with its two arguments: the program and the repo root.
set -euo pipefail

PROGRAM=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orveltan-e2e.XXXXXX")
SOCKET="$WORK/tmux.sock"
DEADLINE_SECONDS=20

command -v tmux >/dev/null || { echo "FAIL: tmux is needed (apt-get install tmux)" >&2; exit 1; }

tm() { tmux -S "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Reports the failure with what every pane shows, and ends the test.
fail() {
  echo "FAIL: $*" >&2
  local pane
  for pane in $(tm list-panes -a -F '#{session_name}' 2>/dev/null); do
    echo "--- pane $pane ($(tm display -p -t "$pane" '#{pane_width}x#{pane_height} cursor #{cursor_x},#{cursor_y} dead #{pane_dead} #{pane_dead_status}'))" >&2
    tm capture-pane -p -t "$pane" >&2 || true
  done
  exit 1
}

# Starts the program in a detached session NAME of WIDTH x HEIGHT cells, under TERM=tmux-256color
# and a UTF-8 locale unless the VAR=value words that follow say otherwise. A small shell runs it:
# it keeps the terminal's modes before and after in NAME.before and NAME.after and the program's
# process id in NAME.pid, writes "status=N" where the program left the cursor, and waits for the
# test to read the screen before it ends. The pane stays after the end (remain-on-exit is set in
# the same command, before anything can exit). With FILL=N set, the shell first fills the window
# with N lines of "#", as a terminal looks after some work; with DIR=folder set, the program runs
# there instead of in the test's folder.
start() {
  local name=$1 width=$2 height=$3
  shift 3
  {
    [ -z "${FILL:-}" ] || echo "yes '$(repeat '#' "$width")' | head -n $FILL"
    echo "trap true INT  # Ctrl-C is the program's; the shell goes on to report the status"
    echo "stty -g >'$WORK/$name.before'"
    echo "sh -c 'echo \$\$ >\"\$1\"; exec \"\$0\"' '$PROGRAM' '$WORK/$name.pid'"
    echo 'status=$?'
    echo "stty -g >'$WORK/$name.after'"
    echo 'echo "status=$status"'
    echo "while [ ! -e '$WORK/$name.read' ]; do sleep 0.02; done"
    echo 'exit $status'
  } >"$WORK/$name.run"
  tm new-session -d -s "$name" -x "$width" -y "$height" -c "${DIR:-$WORK}" \
    "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ESCDELAY=25 $* sh $WORK/$name.run" \; \
    set-option -g remain-on-exit on
}

# Polls until the command succeeds; fails the test after the deadline.
wait_until() {
  local what=$1
  shift
  local end=$((SECONDS + DEADLINE_SECONDS))
  until "$@"; do
    ((SECONDS < end)) || fail "timed out waiting for $what"
    sleep 0.02
  done
}

screen_text() { tm capture-pane -p -t "$1"; }
# Row N (from 1) as shown, trailing blanks trimmed.
row() { screen_text "$1" | sed -n "${2}p"; }
row_is() { [ "$(row "$1" "$2")" = "$3" ]; }
shows() { screen_text "$1" | grep -qF -- "$2"; }
wait_text() { wait_until "\"$2\" on $1" shows "$1" "$2"; }
wait_row() { wait_until "row $2 of $1 to be \"$3\"" row_is "$1" "$2" "$3"; }
# The cursor as column,row counted from 0.
cursor() { tm display -p -t "$1" '#{cursor_x},#{cursor_y}'; }
expect_row() { row_is "$1" "$2" "$3" || fail "row $2 of $1 is \"$(row "$1" "$2")\", expected \"$3\""; }
expect_cursor() { [ "$(cursor "$1")" = "$2" ] || fail "cursor of $1 at $(cursor "$1"), expected $2"; }
# The same character COUNT times.
repeat() {
  local i out=
  for ((i = 0; i < $2; i++)); do out+=$1; done
  printf '%s' "$out"
}

# Dead, and tmux has its exit status or signal. tmux sometimes misses the exit of a pane's
# process and leaves it unreaped, so a dead pane without a status gets the server to run a short
# job of its own: that job's end makes it collect every child that has ended.
is_dead() {
  case "$(tm display -p -t "$1" '#{pane_dead}:#{pane_dead_status}#{pane_dead_signal}')" in
    1:) tm run-shell true; return 1 ;;
    1:*) return 0 ;;
    *) return 1 ;;
  esac
}
# Waits for the program's end: keeps the screen the shell saw in NAME.final (read it with
# final_row), checks that the terminal's modes are as they were before the program started, lets
# the shell end, and checks the exit status that tmux reports.
expect_end() {
  wait_until "$1 to end" shows "$1" "status="
  screen_text "$1" >"$WORK/$1.final"
  cmp -s "$WORK/$1.before" "$WORK/$1.after" || fail "$1 left the terminal's modes changed"
  # A pane whose output still goes to pipe-pane may never report its status: close the pipe first.
  tm pipe-pane -t "$1"
  : >"$WORK/$1.read"
  wait_until "the shell of $1 to end" is_dead "$1"
  local status
  status=$(tm display -p -t "$1" '#{pane_dead_status}')
  [ "$status" = "$2" ] || fail "$1 ended with status \"$status\", expected $2"
}
final_row() { sed -n "${2}p" "$WORK/$1.final"; }
expect_final_row() {
  [ "$(final_row "$1" "$2")" = "$3" ] ||
    fail "after the end, row $2 of $1 is \"$(final_row "$1" "$2")\", expected \"$3\""
}
program_pid() {
  wait_until "the process id of $1" test -s "$WORK/$1.pid"
  cat "$WORK/$1.pid"
}

# Keeps everything the program writes from now on in NAME.log.
log_output() { tm pipe-pane -o -t "$1" "cat >>$WORK/$1.log"; }
log_size() { stat -c %s "$WORK/$1.log" 2>/dev/null || echo 0; }
# The text the program has written since byte OFFSET of its log: escape sequences, control
# characters and blanks removed, so what remains is the characters drawn, in order.
printed_since() {
  tail -c +$(($2 + 1)) "$WORK/$1.log" 2>/dev/null |
    perl -0777 -pe 's/\e\[[0-?]*[ -\/]*[@-~]//g; s/\e[()*+][0-9A-Za-z]//g; s/\e[=>78DEHMNOZc]//g; s/[\x00-\x20\x7f]//g'
}
printed_contains() { printed_since "$1" "$2" | grep -qF -- "$3"; }
