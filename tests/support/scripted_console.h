// The scripted console face for tests: a keyboard fed from a key script and a speaker that records
// what it was asked to sound, without sleeping.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/devices.h"
#include "console/screen.h"

namespace orveltan::testing {

// Thrown when the program asks for a key the script does not have, so a test that gives too few
// keys ends at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waited for a key the script does not have") {}
};

// Keys by name, as DOS delivers them. A script is text in which every character is its own key
// and {Name} is a named key: {Enter} {Esc} {BS} {Tab} {Home} {Up} {PgUp} {Left} {Right} {End}
// {Down} {PgDn} {Ins} {Del} {F1}..{F12} {S-F1}..{S-F10} {C-F1}..{C-F10} {A-F1}..{A-F10}; "\n" is
// Enter too.
std::vector<int> ParseKeyScript(std::string_view script);

class ScriptedKeyboard : public Keyboard {
 public:
  void Add(std::string_view script);
  int GetKey() override;
  std::size_t Remaining() const { return keys_.size(); }

 private:
  std::deque<int> keys_;
};

class RecordingSpeaker : public Speaker {
 public:
  void ToneOn(int hertz) override { events.push_back("tone " + std::to_string(hertz)); }
  void ToneOff() override {
    events.push_back("off");
    ++toneOffs;
  }
  void Pause(int milliseconds) override { events.push_back("pause " + std::to_string(milliseconds)); }
  void Bell() override {
    events.push_back("bell");
    ++bells;
  }
  // Every Beep ends with exactly one ToneOff.
  int Beeps() const { return toneOffs; }

  std::vector<std::string> events;
  int toneOffs = 0;
  int bells = 0;
};

// A whole scripted console: screen, keys, speaker and the Console over them.
struct ScriptedConsole {
  explicit ScriptedConsole(std::string_view script = {}) { keys.Add(script); }
  Screen screen;
  ScriptedKeyboard keys;
  RecordingSpeaker speaker;
  Console console{screen, keys, speaker};

  std::string Row(int row) const { return screen.TrimmedRow(row); }
  // Rows first to last as the screen shows them: UTF-8, trailing blanks cut, every row ended by a
  // line end and the block begun by one, so that a test compares it with a raw literal that starts
  // on its own line. Under a row that has bright or highlighted cells stands its mask: '^' under a
  // bright cell, '#' under a highlighted one (black on light grey), '?' under any other colour.
  std::string Picture(int first, int last) const;
  // The same rows without the masks.
  std::string Text(int first, int last) const;
  int Beeps() const { return speaker.Beeps(); }
  // The last n rows up to and including the cursor's row, as Text gives them.
  std::string TextUpToCursor(int n) const { return Text(screen.CursorRow() - n + 1, screen.CursorRow()); }
};

// How a procedure run over a script ended: it waited for a key the script lacks, it ended the
// program with a code, or it returned.
struct Outcome {
  bool exhausted = false;
  int exitCode = -1;  // -1 when it did not end the program
  bool Returned() const { return !exhausted && exitCode < 0; }
};

template <class Procedure>
Outcome RunProcedure(Procedure&& procedure) {
  Outcome outcome;
  try {
    procedure();
  } catch (const ScriptExhausted&) {
    outcome.exhausted = true;
  } catch (const ProgramExit& exit) {
    outcome.exitCode = exit.code;
  }
  return outcome;
}

}  // namespace orveltan::testing
