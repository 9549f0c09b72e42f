// The two devices behind the console, each with a real face (the terminal) and a scripted one
// (the tests).
#pragma once

namespace orveltan {

// Key codes as DOS delivers them: Enter 13, Esc 27, Backspace 8, a printable character as its
// code page 437 byte; an extended key gives 0 now and its scan code at the next call.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual int GetKey() = 0;
  // Shows the screen as it is now, before the program starts something other than a key wait
  // that may take a while (opening and reading a file). A face that shows nothing ignores it.
  virtual void ShowNow() {}
  // Ends the program (ProgramExit) when a signal to end has come; called by waits other than for
  // a key. A face without signals ignores it.
  virtual void EndIfSignalled() {}
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;
  // Waits; keys typed meanwhile stay queued.
  virtual void Pause(int milliseconds) = 0;
  // The standard bell, sounded for character 7 written to the screen.
  virtual void Bell() = 0;
};

}  // namespace orveltan
