// The crash-restore record of the terminal face and its signal handlers.
#include "console/terminal_restore.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <utility>

#include "console/terminal_view.h"

namespace orveltan {
namespace {

// The order matters: record.previous holds the saved actions of these signals first and of the
// fatal ones after them, so installing and removing must walk both lists the same way.
constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

volatile std::sig_atomic_t endSignal = 0;

// The strings are set before stringsReady, which lets the handlers read them.
struct {
  termios modes{};
  bool haveModes = false;
  RestoreStrings strings;
  std::array<struct sigaction, std::size(EndSignals) + std::size(FatalSignals)> previous{};
  volatile std::sig_atomic_t armed = 0;
  volatile std::sig_atomic_t stringsReady = 0;
  volatile std::sig_atomic_t pitchChanged = 0;
  volatile std::sig_atomic_t promptRow = 0;
  volatile std::sig_atomic_t promptLineEnd = 0;
} record;

void WriteAll(const char* text, std::size_t length) {
  // write may take only part of the text, so the rest is offered again. An interrupted call is
  // retried; on another error or a count of zero the remainder is dropped.
  while (length > 0) {
    ssize_t n = write(STDOUT_FILENO, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void WriteAll(const std::string& text) { WriteAll(text.data(), text.size()); }

void OnEndSignal(int number) { endSignal = number; }

// Restores with async-signal-safe calls only, then lets the signal take its default course
// (SA_RESETHAND has put the default action back).
void OnFatalSignal(int number) {
  if (record.armed) {
    // Cleared before the work: if the restore itself raises another fatal signal, the nested call
    // skips this block and goes straight to raise.
    record.armed = 0;
    RestoreTerminalModes();
    if (record.stringsReady) {
      WriteAll(record.strings.reset);
      ResetPitch();
      PlacePromptAfterEnd();
    }
  }
  // SA_NODEFER leaves the signal unblocked inside its own handler, so the default action is taken
  // here and the process ends with that signal's status.
  raise(number);
}

}  // namespace

void SaveTerminalModes() { record.haveModes = tcgetattr(STDOUT_FILENO, &record.modes) == 0; }

void RestoreTerminalModes() {
  if (record.haveModes) tcsetattr(STDOUT_FILENO, TCSANOW, &record.modes);
}

void PrepareRestore(RestoreStrings strings) {
  // Lowered while the strings are moved in: a crash in between still puts the modes back but does
  // not read half-moved strings.
  record.stringsReady = 0;
  record.strings = std::move(strings);
  record.stringsReady = 1;
}

void InstallSignalHandlers() {
  std::size_t i = 0;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait must come back with EINTR so the program can end.
  action.sa_handler = OnEndSignal;
  action.sa_flags = 0;
  for (int number : EndSignals) {
    sigaction(number, &action, &record.previous[i]);
    // An ignored signal, such as SIGHUP under nohup, gets its old action back at once;
    // record.previous keeps it for the removal too.
    if (record.previous[i].sa_handler == SIG_IGN) sigaction(number, &record.previous[i], nullptr);
    ++i;
  }
  action.sa_handler = OnFatalSignal;
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int number : FatalSignals) sigaction(number, &action, &record.previous[i++]);
  record.armed = 1;
}

void HoldSignalsForTheEnd() {
  sigset_t held;
  sigemptyset(&held);
  for (int number : EndSignals) sigaddset(&held, number);
  sigaddset(&held, SIGTSTP);
  sigprocmask(SIG_BLOCK, &held, nullptr);
}

void RemoveSignalHandlers() {
  record.armed = 0;
  std::size_t i = 0;
  for (int number : EndSignals) sigaction(number, &record.previous[i++], nullptr);
  for (int number : FatalSignals) sigaction(number, &record.previous[i++], nullptr);
}

int PendingEndSignal() { return endSignal; }

bool WaitForInput(const std::function<bool()>& ready) {
  sigset_t held, before;
  sigemptyset(&held);
  for (int number : EndSignals) sigaddset(&held, number);
  sigaddset(&held, SIGWINCH);
  sigprocmask(SIG_BLOCK, &held, &before);
  bool input = false;
  // The signals are blocked before this test, so one that comes after it stays pending until ppoll
  // puts the old mask in place and returns -1. Without the block it could arrive just before the
  // wait and go unnoticed until the next key.
  if (endSignal == 0 && !ready()) {
    // ppoll lets the held signals through only while it waits: one that is already pending ends
    // it at once.
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    input = ppoll(&terminal, 1, nullptr, &before) > 0;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return input;
}

void NotePromptRow(int promptRow, int lines) {
  PromptPlace place = PlacePrompt(promptRow, lines);
  // The row becomes an index into cursorToRow, which has entries 0 to 25; a terminal of 0 lines
  // would give -1, which is raised to 0.
  record.promptRow = std::clamp(place.row, 0, Screen::Rows);
  record.promptLineEnd = place.lineEnd ? 1 : 0;
}

void PlacePromptAfterEnd() {
  WriteAll(record.strings.cursorToRow[static_cast<std::size_t>(record.promptRow)]);
  if (record.promptLineEnd) WriteAll("\n", 1);
}

void NotePitchChanged() { record.pitchChanged = 1; }

void ResetPitch() {
  if (!record.pitchChanged) return;
  // Cleared before the write, so a further call writes nothing until the pitch changes again.
  record.pitchChanged = 0;
  WriteAll(record.strings.pitchReset);
}

void WriteToTerminal(std::string_view text) { WriteAll(text.data(), text.size()); }

}  // namespace orveltan
