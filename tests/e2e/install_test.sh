#!/usr/bin/env bash
# The installed program: `make install PREFIX=...` into a scratch prefix (a build of its own, as the
# prefix is built into the program), started in a folder without the location file, finds the
# installed one; with no file anywhere it shows the message, ends with status 1 and names every
# place it looked in on standard error. `make install DESTDIR=...` stages the files under DESTDIR
# for the prefix given.
source "$(dirname "$0")/lib.sh" "$@"
repo=$2

prefix=$WORK/prefix
make -C "$repo" install BUILD="$WORK/build" PREFIX="$prefix" JOBS=4 CMAKE_FLAGS=-DORVELTAN_TESTS=OFF \
  >"$WORK/install.log" 2>&1 || { tail -30 "$WORK/install.log" >&2; fail "make install PREFIX=$prefix failed"; }
PROGRAM=$prefix/bin/orveltan
[ -x "$PROGRAM" ] || fail "no $PROGRAM"
[ -f "$prefix/share/orveltan/ORVELTAN.DAT" ] || fail "no $prefix/share/orveltan/ORVELTAN.DAT"

# No file in the current folder ($WORK), the data home or the data dirs: only the installed one.
mkdir -p "$WORK/home"
# (Empty XDG_DATA_HOME and ORVELTAN_DAT count as unset.)
clean_env="HOME=$WORK/home XDG_DATA_HOME= XDG_DATA_DIRS=$WORK/nowhere ORVELTAN_DAT="

# Up to the name search for London.
search_london() {
  wait_text "$1" "Press a key to continue"
  tm send-keys -t "$1" Space
  wait_text "$1" "ORVELTAN MAIN MENU"
  tm send-keys -t "$1" b
  wait_row "$1" 8 "Get source coordinates from data File or Keyboard (F/K)?"
  tm send-keys -t "$1" f
  wait_row "$1" 9 "Find location by call Prefix or Name, or Abort file search (P/N/A)?"
  tm send-keys -t "$1" n
  wait_text "$1" "Name of location (use upper and lower case)?"
  tm send-keys -t "$1" London Enter
}

start found 80 25 "$clean_env"
search_london found
wait_text found "London, Britain (UK)"
tm send-keys -t found C-c
expect_end found 130

rm "$prefix/share/orveltan/ORVELTAN.DAT"
start missing 80 25 "$clean_env"
search_london missing
wait_text missing "Unable to find file ORVELTAN.DAT in the current subdirectory."
expect_end missing 1
places="./ORVELTAN.DAT, $WORK/home/.local/share/orveltan/ORVELTAN.DAT, $WORK/nowhere/orveltan/ORVELTAN.DAT"
places+=" and $prefix/share/orveltan/ORVELTAN.DAT"
tm capture-pane -p -J -t missing | grep -qF "orveltan: ORVELTAN.DAT not found; looked for $places" ||
  fail "standard error does not name the places looked in: $(tm capture-pane -p -J -t missing | tail -5)"
tm capture-pane -p -J -t missing | grep -qF "Returning you to DOS..." || fail "the screen's message is gone"

# DESTDIR stages the files; the program looks in the prefix it was given, not under DESTDIR.
stage=$WORK/stage
make -C "$repo" install BUILD="$WORK/build" PREFIX=/opt/orveltan DESTDIR="$stage" JOBS=4 \
  CMAKE_FLAGS=-DORVELTAN_TESTS=OFF >"$WORK/stage.log" 2>&1 ||
  { tail -30 "$WORK/stage.log" >&2; fail "make install DESTDIR=$stage failed"; }
[ -f "$stage/opt/orveltan/share/orveltan/ORVELTAN.DAT" ] || fail "DESTDIR holds no share/orveltan/ORVELTAN.DAT"
"$stage/opt/orveltan/bin/orveltan" --help | grep -qF "/opt/orveltan/share/orveltan." ||
  fail "the staged program does not look in /opt/orveltan/share/orveltan"
echo "ok"
