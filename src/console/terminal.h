// The real terminal face: a keyboard and a speaker over the user's terminal that also shows the
// screen model there. Curses stays inside terminal.cpp; this header does not include it.
#pragma once

#include <memory>
#include <string>

#include "console/devices.h"
#include "console/screen.h"

namespace orveltan {

class Terminal : public Keyboard, public Speaker {
 public:
  // Opens the terminal on standard input and output and shows `screen` there from then on.
  // Returns nothing, with the reason in `error`, when they are not a terminal that can show it.
  static std::unique_ptr<Terminal> Open(const Screen& screen, std::string& error);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // One DOS key code; an extended key gives 0 now and its scan code at the next call. Ctrl-C and
  // the termination signals end the program through ProgramExit with 128 + the signal's number.
  int GetKey() override;
  void ShowNow() override;
  // Ends the program through ProgramExit with 128 + the signal's number when one has come.
  void EndIfSignalled() override;
  // The bell rings once when a tone starts; on the Linux console its pitch follows the tones.
  void ToneOn(int hertz) override;
  void ToneOff() override;
  // Sleeps the whole time. Keys typed meanwhile, and while the bell rings, wait in a queue of at
  // most 15 keys, as the DOS keyboard buffer held; the rest are dropped.
  void Pause(int milliseconds) override;
  void Bell() override;

  // Shows the last screen, restores the terminal's modes and leaves the cursor on the row below
  // the screen, which stays visible. Called again, does nothing.
  void Close();

 private:
  struct Curses;
  explicit Terminal(const Screen& screen);

  std::unique_ptr<Curses> curses_;
};

}  // namespace orveltan
