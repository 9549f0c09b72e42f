// The one record that puts the user's terminal back on a way out that the program does not see
// coming (a crash), and the signal handlers that read it. Nothing else writes the record: the
// functions called while the program runs only store numbers, so drawing and the bell may call
// them at any time.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace orveltan {

// Keeps the terminal's modes as they are before curses changes them, and puts them back.
void SaveTerminalModes();
void RestoreTerminalModes();

// What the restore writes, worked out while the terminal is open: the strings that end
// attributes and keypad mode, the one that puts the bell's pitch back, and the cursor moves to
// column 1 of each terminal row 0-25. The crash restore uses them from then on.
struct RestoreStrings {
  std::string reset;
  std::string pitchReset;
  std::array<std::string, Screen::Rows + 1> cursorToRow;
};
void PrepareRestore(RestoreStrings strings);

// Handlers for the end signals (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT: they only note the signal, and
// a wait in progress comes back with EINTR) and for the fatal ones (restore, then the default
// action). A signal the program was started with ignored stays ignored. Installed before the
// terminal's modes change, so that no signal finds the terminal changed and no handler of ours
// there (curses then installs none of its own for them either).
void InstallSignalHandlers();
// Holds back the end signals and Ctrl-Z for good, for the restore at the end: a signal that comes
// while the terminal is put back waits, and the process ends without it.
void HoldSignalsForTheEnd();
// Puts back the handlers the program started with (the signals stay held).
void RemoveSignalHandlers();
// The end signal that has come, or 0.
int PendingEndSignal();

// Runs `ready` with the end signals and the window-size signal held back; when it finds nothing,
// lets them through and waits for bytes on standard input in one step, so a signal that came
// before or during `ready` ends the wait at once instead of waiting for the next key. True when
// standard input has bytes to read (or has gone), false when `ready` found something or a signal
// ended the wait.
bool WaitForInput(const std::function<bool()>& ready);

// The terminal row (from 0) where the shell's prompt goes after the end, in a terminal of `lines`
// rows.
void NotePromptRow(int promptRow, int lines);
// Writes the cursor move to the prompt's row (and the line end below the last row). Async-signal-
// safe.
void PlacePromptAfterEnd();

// The Linux console's bell pitch was changed and must be put back.
void NotePitchChanged();
// Puts the bell's pitch back when it was changed. Async-signal-safe.
void ResetPitch();

// Writes all of `text` to standard output with write(2), which a signal handler may call.
void WriteToTerminal(std::string_view text);

}  // namespace orveltan
