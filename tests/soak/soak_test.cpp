// Random-keys soak test: the whole program, from the title page to X, over many sessions of seeded
// random keys that wander through the three screens and the location file.
//
// Each session is one run of the program over a key script made of two parts:
//   - a random body: prompt letters, digits, numbers and coordinate texts good and bad, search
//     texts, Enter, Esc, Backspace, extended keys and stray bytes, often strung into plausible
//     dialogues so that results and match lists are reached, not just beeps;
//   - a homing tail: a fixed block repeated a dozen times that brings the program from any waiting
//     state back to the menu and to X. Every key of the block is harmless where it does not fit:
//     a letter followed by Esc is typed and erased inside a line, a line of "0", "0N" or "0E" is
//     beeped away at a question, and the letters answer the questions in the order that leaves
//     them (Q before S, A for the file search, X last).
// The invariants, checked every time the program asks for a key and once more at its end:
//   - it never crashes (the sanitizer build runs this too) and throws nothing but its own exit;
//   - no nan or inf, and no number out of its bounds, where the program writes computed numbers
//     (the echoed points, the bearing and distances, the destination, the radiation angle, the
//     range warning); the rest of the screen holds what the user typed and the location file's
//     lines, which may say anything;
//   - the cursor is on the screen;
//   - it never asks for a key beyond the script: the tail always leads to X, so a program that
//     still wants keys when the tail is used up is stuck in a state the keys cannot leave;
//   - it ends with status 0 and "Your selection? X" on screen, unless it stopped on a fatal data
//     condition that the folder provides (status 1 with its message: the missing file, a malformed
//     accepted line of the rough file).
// A failing session is cut down to a short key script and printed, ready to paste into a
// scenario test. ORVELTAN_SOAK_KEYS sets the number of keys (at least that many are consumed),
// ORVELTAN_SOAK_SEED the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "locations/location_line.h"
#include "support/current_folder.h"
#include "support/scripted_console.h"

#ifndef ORVELTAN_SOAK_KEYS
#define ORVELTAN_SOAK_KEYS 100000
#endif

namespace orveltan::testing {
namespace {

namespace fs = std::filesystem;

constexpr int HomingBlocks = 12;
constexpr const char* HomingBlock = "{Esc}0\n{Esc}0N\n{Esc}0E\nQ{Esc}A{Esc}K{Esc}M{Esc}S{Esc}X{Esc}";

// Texts whose presence on screen shows that a session reached a part of the dialogue; every one
// must be seen during the soak, or the generator is not exercising the program.
const char* const Milestones[] = {
    "PROCEDURE TO CALCULATE BEARINGS AND DISTANCE",
    "GREAT CIRCLE DISTANCE",
    "PROCEDURE TO LOCATE A DISTANT LATITUDE AND LONGITUDE",
    "Coordinates for the destination point are",
    "PROCEDURE TO CALCULATE WAVE ANGLES FOR 1-HOP PATHS",
    "Radiation angle is",
    "Press RETURN to accept above data",
    "Press ESC to accept none of the above data",
    "is too broad for a search",
    "not found.  Try another search pattern.",
    "is an invalid prefix",
    "You have aborted the file search",
    "contains more than the 600 lines",
    "The data line you selected is not in the correct format",
    "Unable to find file",
};

enum class Folder { Shipped, Rough, Missing };

struct Failure {
  std::string kind;  // what went wrong, the same for every key script that shows it
  std::string detail;
};

// Thrown from inside GetKey when an invariant fails, to stop the session there.
struct Violation {
  Failure failure;
};

struct SilentSpeaker : Speaker {
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int) override {}
  void Bell() override {}
};

// The rows on which the program writes computed numbers, each with the largest magnitude its numbers
// can have: coordinates, the bearing, a distance (half the earth's circumference in kilometres),
// the radiation angle. The argument in a range warning may be any finite number.
struct NumberRow {
  std::string_view text;
  bool atEnd;  // the row ends with `text` instead of starting with it
  double bound;
};
constexpr NumberRow NumberRows[] = {
    {"Source coordinates: ", false, 180},
    {"Destination coordinates: ", false, 180},
    {"Coordinates for the destination point are ", false, 180},
    {"Radiation angle is ", false, 180},
    {"Value ", false, 1e308},
    {" naut. mi.", true, 20100},
    {" kilometers", true, 20100},
    {" statute mi.", true, 20100},
};

bool Matches(const std::string& row, const NumberRow& kind) {
  if (row.size() < kind.text.size()) return false;
  std::size_t at = kind.atEnd ? row.size() - kind.text.size() : 0;
  return row.compare(at, kind.text.size(), kind.text) == 0;
}

// A problem with the numbers of one row, or nothing: no nan or inf in any case, and every number
// finite and within the row's bound.
std::optional<std::string> BadNumbers(const std::string& row, double bound) {
  std::string lower = row;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) return "nan or inf";
  for (std::size_t at = 0; at < row.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(row[at]))) continue;
    std::size_t from = at > 0 && (row[at - 1] == '-' || row[at - 1] == '+') ? at - 1 : at;
    std::size_t end = at;
    while (end < row.size() && (std::isdigit(static_cast<unsigned char>(row[end])) || row[end] == '.' ||
                                row[end] == 'E' || ((row[end] == '-' || row[end] == '+') && row[end - 1] == 'E')))
      ++end;
    std::string text = row.substr(from, end - from);
    double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > bound) return "number " + text + " out of bounds";
    at = end;
  }
  return std::nullopt;
}

std::optional<Failure> CheckScreen(const Screen& screen) {
  if (screen.CursorColumn() < 1 || screen.CursorColumn() > Screen::Columns || screen.CursorRow() < 1 ||
      screen.CursorRow() > Screen::Rows)
    return Failure{"cursor off the screen",
                   "cursor at " + std::to_string(screen.CursorColumn()) + "," + std::to_string(screen.CursorRow())};
  for (int row = 1; row <= Screen::Rows; ++row) {
    std::string text = screen.TrimmedRow(row);
    for (const NumberRow& kind : NumberRows) {
      if (!Matches(text, kind)) continue;
      // The bearing at the start of the first distance row has its own bound.
      if (text.find(" degrees ") != std::string::npos && kind.text == " naut. mi.") {
        if (auto bad = BadNumbers(text.substr(0, text.find(" degrees ")), 360))
          return Failure{"bad number on screen", *bad + " in row " + std::to_string(row) + ": " + text};
        text = text.substr(text.find(" degrees ") + 9);
      }
      if (auto bad = BadNumbers(text, kind.bound))
        return Failure{"bad number on screen", *bad + " in row " + std::to_string(row) + ": " + text};
    }
  }
  return std::nullopt;
}

void NoteMilestonesOn(const Screen& screen, std::vector<bool>& seen) {
  std::string dump = screen.Dump();
  for (std::size_t k = 0; k < std::size(Milestones); ++k)
    if (!seen[k] && dump.find(Milestones[k]) != std::string::npos) seen[k] = true;
}

// Hands out the session's keys and checks the invariants each time the program asks for one.
class SoakKeyboard : public Keyboard {
 public:
  SoakKeyboard(const std::vector<int>& keys, const Screen& screen, std::vector<bool>* seen)
      : keys_(keys), screen_(screen), seen_(seen) {}

  int GetKey() override {
    if (screen_.Version() != checkedVersion_) {
      checkedVersion_ = screen_.Version();
      if (auto failure = CheckScreen(screen_)) throw Violation{*failure};
      if (seen_) NoteMilestones();
    }
    if (next_ == keys_.size()) throw ScriptExhausted();
    return keys_[next_++];
  }
  std::size_t Consumed() const { return next_; }

 private:
  void NoteMilestones() { NoteMilestonesOn(screen_, *seen_); }

  const std::vector<int>& keys_;
  const Screen& screen_;
  std::vector<bool>* seen_;
  std::size_t next_ = 0;
  std::uint64_t checkedVersion_ = ~std::uint64_t{0};
};

struct Outcome {
  std::optional<Failure> failure;
  int status = -1;  // the exit status, when the program ended
  std::size_t consumed = 0;
  Screen screen;
};

Outcome RunSession(const std::vector<int>& keys, const fs::path& folder, Folder kind, std::vector<bool>* seen) {
  Outcome outcome;
  SilentSpeaker speaker;
  SoakKeyboard keyboard(keys, outcome.screen, seen);
  Console console(outcome.screen, keyboard, speaker);
  CurrentFolder scope(folder);
  try {
    int status = RunProgram(console);
    outcome.status = status;
    if (seen) NoteMilestonesOn(outcome.screen, *seen);
    std::string dump = outcome.screen.Dump();
    if (auto failure = CheckScreen(outcome.screen)) {
      outcome.failure = failure;
    } else if (status == 0) {
      if (dump.find("Your selection? X\n") == std::string::npos)
        outcome.failure = Failure{"status 0 without X at the menu", ""};
    } else {
      bool missing = kind == Folder::Missing && dump.find("Unable to find file ORVELTAN.DAT") != std::string::npos;
      bool malformed = kind == Folder::Rough &&
                       dump.find("The data line you selected is not in the correct format") != std::string::npos;
      if (!(status == 1 && (missing || malformed)))
        outcome.failure = Failure{"unexpected exit status " + std::to_string(status), ""};
    }
  } catch (const Violation& violation) {
    outcome.failure = violation.failure;
  } catch (const ScriptExhausted&) {
    outcome.failure = Failure{"stuck: still asking for keys after the homing tail", ""};
  } catch (const std::exception& error) {
    outcome.failure = Failure{std::string("exception: ") + error.what(), ""};
  }
  outcome.consumed = keyboard.Consumed();
  return outcome;
}

// ---- The key generator ----------------------------------------------------------------------

struct Vocabulary {
  std::vector<std::string> prefixes;  // prefix fields' first words, from the location file
  std::vector<std::string> names;     // pieces of place names
};

class Generator {
 public:
  Generator(std::uint64_t seed, const Vocabulary& words) : rng_(seed), words_(words) {}

  std::vector<int> Body(std::size_t length) {
    keys_.clear();
    Text(" ");  // leaves the title page
    while (keys_.size() < length) {
      int pick = Uniform(0, 99);
      if (pick < 45)
        Pass();
      else if (pick < 55)
        Answer();
      else if (pick < 58)
        Text(Chance(0.5) ? "X" : "x");
      else
        for (int n = Uniform(1, 4); n > 0; --n) Noise();
    }
    return keys_;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
  }

  void Key(int code) { keys_.push_back(code); }
  void Text(std::string_view text) {
    for (char c : text) Key(c == '\n' ? 13 : static_cast<unsigned char>(c));
  }
  void Named(const std::string& name) {
    for (int code : ParseKeyScript("{" + name + "}")) Key(code);
  }
  void Letter(char upper) { Key(Chance(0.7) ? upper : upper - 'A' + 'a'); }

  // One stray key of any kind.
  void Noise() {
    static const std::vector<std::string> extended = {"Home",  "Up",   "End",  "Down", "PgUp", "PgDn", "Left",
                                                      "Right", "Ins",  "Del",  "F1",   "F8",   "F10",  "F11",
                                                      "F12",   "S-F1", "S-F4", "S-F5", "C-F1", "A-F2"};
    static const std::string letters = "BLWMNKFPASDQCXH";
    switch (Uniform(0, 9)) {
      case 0: Letter(letters[static_cast<std::size_t>(Uniform(0, static_cast<int>(letters.size()) - 1))]); break;
      case 1: Key('0' + Uniform(0, 9)); break;
      case 2: Key(13); break;
      case 3: Key(27); break;
      case 4: Key(8); break;
      case 5: Named(Pick(extended)); break;
      case 6: {
        int c = Uniform(32, 126);
        Key(c == '{' ? '}' : c);
        break;
      }
      case 7: Key(Uniform(128, 255)); break;
      case 8: Key(Uniform(1, 31)); break;
      default: Text(Pick(std::vector<std::string>{".", "-", "+", "E", " ", "N", "S", "E", "W"})); break;
    }
  }

  // A typed line: the text, sometimes with a slip corrected by Backspace or Esc, then Enter.
  void Line(const std::string& text) {
    if (Chance(0.1)) {
      Text("oops");
      if (Chance(0.5))
        Key(27);
      else
        for (int n = 0; n < 4; ++n) Key(8);
    }
    Text(text);
    if (Chance(0.05)) Noise();
    // Now and then a line that runs past the end of its row, or past the 126 characters a typed
    // line holds: a refused one must be wiped whole, or what is written next lands beside its
    // leftover ("Radiation angle is -3.3 degrees" followed by typed x's).
    if (Chance(0.02))
      for (int n = Uniform(100, 140); n > 0; --n) Key(Chance(0.5) ? '9' : Uniform(32, 122));
    Key(13);
  }

  std::string Number() {
    static const std::vector<std::string> odd = {"0",     "-0",    "1e308", "-1e308",   "1e-320",
                                                 "1e400", "360",   "-360",  "720",      "1E5",
                                                 "+7",    "12450", "24900", "0.000001", "99999999"};
    static const std::vector<std::string> bad = {"abc", ".5", "5.",  "1e",  "--1",  "1x",       "",    "1,5",
                                                 "e5",  "+",  "nan", "inf", "-inf", "infinity", "0x10"};
    int pick = Uniform(0, 9);
    if (pick < 6) {
      std::ostringstream text;
      text.precision(Uniform(1, 8));
      text << std::uniform_real_distribution<double>(Chance(0.2) ? -5000.0 : 0.0, 20000.0)(rng_);
      return text.str();
    }
    return pick < 8 ? Pick(odd) : Pick(bad);
  }

  std::string Coordinate(bool latitude) {
    static const std::vector<std::string> edgesLat = {"90N", "90S", "0N", "0s", "89.99N", " 9.5S", "41.93n"};
    static const std::vector<std::string> edgesLon = {"180W", "180E", "0W", "0e", "179.9E", " 71.1W", "0.18E"};
    static const std::vector<std::string> bad = {"91N",  "-5N", ".5N",       "41.N", "41.9 N", "41.9N ",
                                                 "N",    "",    "12345678N", "5X",   "181W",   "41.93",
                                                 "1e1N", "+5N", "nanN",      "infW", "0x1N"};
    int pick = Uniform(0, 9);
    if (pick < 6) {
      std::ostringstream text;
      text.setf(std::ios::fixed);
      text.precision(Uniform(0, 2));
      text << std::uniform_real_distribution<double>(0.0, latitude ? 90.0 : 180.0)(rng_);
      std::string letters = latitude ? "NSns" : "EWew";
      return text.str().substr(0, 6) + letters[static_cast<std::size_t>(Uniform(0, 3))];
    }
    if (pick < 8) return Pick(latitude ? edgesLat : edgesLon);
    return Pick(bad);
  }

  std::string SearchText(bool prefix) {
    if (Chance(0.1)) return "";
    if (Chance(0.1)) return prefix ? "ABCDE" : std::string(45, 'a');
    if (prefix) {
      std::string p = words_.prefixes.empty() ? "W1" : Pick(words_.prefixes);
      p = p.substr(0, static_cast<std::size_t>(Uniform(1, static_cast<int>(std::min<std::size_t>(p.size(), 4)))));
      if (Chance(0.3))
        for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return p;
    }
    std::string name = words_.names.empty() ? "an" : Pick(words_.names);
    std::size_t from = static_cast<std::size_t>(Uniform(0, static_cast<int>(name.size()) - 1));
    return name.substr(from, static_cast<std::size_t>(Uniform(1, 8)));
  }

  // The match list: a few moves, then Enter or Esc.
  void ListKeys() {
    static const std::vector<std::string> moves = {"Home", "End", "Up", "Down", "Down", "Up", "Left", "F1"};
    for (int n = Uniform(0, 5); n > 0; --n) Named(Pick(moves));
    if (Chance(0.1)) Noise();
    Key(Chance(0.75) ? 13 : 27);
  }

  void Point() {
    int pick = Uniform(0, 9);
    if (pick < 5) {
      Letter('K');
      Line(Coordinate(true));
      Line(Coordinate(false));
      return;
    }
    Letter('F');
    if (pick == 9) {
      Letter('A');
      Line(Coordinate(true));
      Line(Coordinate(false));
      return;
    }
    bool prefix = Chance(0.6);
    Letter(prefix ? 'P' : 'N');
    Line(SearchText(prefix));
    ListKeys();
  }

  void Unit() { Letter("MNK"[Uniform(0, 2)]); }

  // Two numbers, on two lines or on one.
  void TwoNumbers() {
    if (Chance(0.2)) {
      Line(Number() + " " + Number());
    } else {
      Line(Number());
      Line(Number());
    }
  }

  // An answer to a repeat question, with the follow-up of C on the locate screen.
  void Answer() {
    char answer = "CSDQQ"[Uniform(0, 4)];
    Letter(answer);
    if (answer == 'C' && Chance(0.5)) {
      Unit();
      Letter(Chance(0.5) ? 'S' : 'D');
    }
  }

  // A plausible pass of one screen, from the menu key to the repeat answer.
  void Pass() {
    switch (Uniform(0, 2)) {
      case 0:
        Letter('B');
        Point();
        Point();
        break;
      case 1:
        Letter('L');
        Unit();
        Point();
        TwoNumbers();
        break;
      default:
        Letter('W');
        Unit();
        Unit();
        TwoNumbers();
        break;
    }
    Answer();
  }

  std::mt19937_64 rng_;
  const Vocabulary& words_;
  std::vector<int> keys_;
};

// ---- Scripts, folders and the shrinker -----------------------------------------------------------

std::string ScriptText(const std::vector<int>& keys) {
  static const std::map<int, std::string> extended = {{71, "Home"},  {72, "Up"},  {73, "PgUp"}, {75, "Left"},
                                                      {77, "Right"}, {79, "End"}, {80, "Down"}, {81, "PgDn"},
                                                      {82, "Ins"},   {83, "Del"}, {133, "F11"}, {134, "F12"}};
  std::string out;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    int key = keys[k];
    if (key == 0 && k + 1 < keys.size()) {
      int code = keys[++k];
      auto name = extended.find(code);
      if (name != extended.end())
        out += "{" + name->second + "}";
      else if (code >= 59 && code <= 68)
        out += "{F" + std::to_string(code - 58) + "}";
      else if (code >= 84 && code <= 93)
        out += "{S-F" + std::to_string(code - 83) + "}";
      else if (code >= 94 && code <= 103)
        out += "{C-F" + std::to_string(code - 93) + "}";
      else
        out += "{A-F" + std::to_string(code - 103) + "}";
    } else if (key == 13) {
      out += "{Enter}";
    } else if (key == 27) {
      out += "{Esc}";
    } else if (key == 8) {
      out += "{BS}";
    } else if (key == 9) {
      out += "{Tab}";
    } else if (key >= 32 && key < 127 && key != '"' && key != '\\') {
      out += static_cast<char>(key);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X\"\"", key);
      out += hex;
    }
  }
  return out;
}

std::vector<int> WithTail(std::vector<int> body) {
  for (int n = 0; n < HomingBlocks; ++n)
    for (int key : ParseKeyScript(HomingBlock)) body.push_back(key);
  return body;
}

// Drops pieces of the body while the same kind of failure remains: a short script to report.
std::vector<int> Shrink(std::vector<int> body, const fs::path& folder, Folder kind, const std::string& failureKind) {
  auto fails = [&](const std::vector<int>& candidate) {
    Outcome outcome = RunSession(WithTail(candidate), folder, kind, nullptr);
    return outcome.failure && outcome.failure->kind == failureKind;
  };
  for (std::size_t chunk = std::max<std::size_t>(body.size() / 2, 1); chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at < body.size();) {
      std::vector<int> candidate = body;
      std::size_t end = std::min(body.size(), at + chunk);
      // Never split an extended key from its code.
      if (end < body.size() && end > 0 && body[end - 1] == 0) ++end;
      candidate.erase(candidate.begin() + static_cast<long>(at), candidate.begin() + static_cast<long>(end));
      if (fails(candidate))
        body = candidate;
      else
        at = end;
    }
    if (chunk == 1) break;
  }
  return body;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

Vocabulary WordsOf(const std::vector<std::string>& lines) {
  Vocabulary words;
  for (const std::string& line : lines) {
    if (line.size() < NameField.column || line.starts_with(HeadingPrefix)) continue;
    std::string first = line.substr(0, std::min<std::size_t>(line.find(' '), 4));
    if (!first.empty()) words.prefixes.push_back(first);
    std::string name(CutField(line, NameField));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) words.names.push_back(name);
  }
  return words;
}

// A location file with the awkward lines a user may write: fields cut short, a blank after the
// hemisphere letter, a latitude out of range, lines of 80 and of 100 characters, code page 437
// bytes, CR-only line ends, and more than 600 lines in all.
std::string RoughFile(const std::vector<std::string>& shipped) {
  const std::string pad39(39, ' ');
  auto line = [&](std::string prefix, std::string name, std::string lat, std::string lon) {
    return (prefix + "       ").substr(0, 7) + " " + (name + pad39).substr(0, 39) + " " + lat + "  " + lon;
  };
  std::vector<std::string> rough = {
      "Prefix  Name of the place, rough file",
      line("ZZ1", "Rough one, good", "42.4N", " 71.1W"),
      line("ZZ2", "Rough two, blank after letter", "42.4N", "71.1W "),
      line("ZZ3", "Rough three, latitude 91", "91.0N", " 71.1W"),
      "ZZ4     Rough four, cut short",
      line("ZZ5", "Rough five, full eighty", "10.0S", "100.0E") + std::string(19, '#'),
      line("ZZ6", "Rough six, a hundred", " 0.0N", "  0.0W") + std::string(39, '%'),
      line("ZZ7", "Rough \x8E\x99\x81 seven, code page 437", " 9.5S", "  0.1E"),
      line("ZZ8 Z8", "Rough eight, second prefix", "89.9N", "179.9E"),
      "",
      line("ZZ9", "Rough nine, nan and inf", " nanN", "  infW"),
  };
  std::string text;
  for (std::size_t k = 0; k < rough.size(); ++k) text += rough[k] + (k % 3 == 0 ? "\r" : "\r\n");
  for (std::size_t n = 0; n < 650; ++n) text += shipped[n % shipped.size()] + "\r\n";
  return text;
}

std::size_t KeyBudget() {
  if (const char* text = std::getenv("ORVELTAN_SOAK_KEYS")) return std::strtoull(text, nullptr, 10);
  return ORVELTAN_SOAK_KEYS;
}

std::uint64_t Seed() {
  if (const char* text = std::getenv("ORVELTAN_SOAK_SEED")) return std::strtoull(text, nullptr, 10);
  return 20261222;
}

TEST(SoakTest, RandomKeysThroughEveryScreen) {
  const fs::path shippedFile = fs::path(ORVELTAN_SHIPPED_DATA) / "ORVELTAN.DAT";

  const fs::path scratch = fs::temp_directory_path() / ("orveltan-soak-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  const std::map<Folder, fs::path> folders = {{Folder::Shipped, scratch / "shipped"},
                                              {Folder::Rough, scratch / "rough"},
                                              {Folder::Missing, scratch / "missing"}};
  for (const auto& [kind, path] : folders) fs::create_directories(path);
  fs::copy_file(shippedFile, folders.at(Folder::Shipped) / "ORVELTAN.DAT");
  std::vector<std::string> shipped = Lines(ReadFile(shippedFile));
  ASSERT_FALSE(shipped.empty());
  const std::string rough = RoughFile(shipped);
  {
    std::ofstream out(folders.at(Folder::Rough) / "ORVELTAN.DAT", std::ios::binary);
    out << rough;
  }
  Vocabulary shippedWords = WordsOf(shipped);
  // The rough lines' words weigh as much against the shipped file's, whatever its size.
  Vocabulary roughWords = shippedWords;
  const std::size_t weight = shippedWords.prefixes.size() / 10;
  for (const char* p : {"ZZ1", "ZZ2", "ZZ3", "ZZ4", "ZZ5", "ZZ6", "ZZ7", "ZZ8", "Z8", "ZZ9", "ZZ"})
    for (std::size_t n = 0; n < weight; ++n) roughWords.prefixes.push_back(p);
  for (std::size_t n = 0; n < weight; ++n) roughWords.names.push_back("Rough");

  const std::size_t budget = KeyBudget();
  const std::uint64_t seed = Seed();
  std::mt19937_64 sessionRng(seed);
  std::vector<bool> seen(std::size(Milestones), false);
  std::size_t consumed = 0, sessions = 0, failures = 0;
  std::map<int, std::size_t> endings;  // sessions by exit status
  std::size_t homed = 0;               // sessions that reached their end in the homing tail
  auto start = std::chrono::steady_clock::now();
  while (consumed < budget && failures < 3) {
    std::uint64_t sessionSeed = sessionRng();
    int roll = static_cast<int>(sessionSeed % 100);
    Folder kind = roll < 70 ? Folder::Shipped : roll < 96 ? Folder::Rough : Folder::Missing;
    Generator generator(sessionSeed, kind == Folder::Shipped ? shippedWords : roughWords);
    std::vector<int> body = generator.Body(static_cast<std::size_t>(100 + (sessionSeed >> 8) % 3000));
    Outcome outcome = RunSession(WithTail(body), folders.at(kind), kind, &seen);
    consumed += outcome.consumed;
    ++sessions;
    ++endings[outcome.status];
    if (outcome.consumed > body.size()) ++homed;
    if (outcome.failure) {
      ++failures;
      std::vector<int> shortest = Shrink(body, folders.at(kind), kind, outcome.failure->kind);
      Outcome again = RunSession(WithTail(shortest), folders.at(kind), kind, nullptr);
      const Failure& shown = again.failure ? *again.failure : *outcome.failure;
      ADD_FAILURE() << shown.kind << " (" << shown.detail << ") in session " << sessions << " of seed " << seed
                    << ", folder "
                    << (kind == Folder::Shipped ? "shipped"
                        : kind == Folder::Rough ? "rough"
                                                : "missing")
                    << ".\nShortest key script found (the homing tail, " << HomingBlocks << " times \""
                    << ScriptText(ParseKeyScript(HomingBlock)) << "\", follows it):\n\"" << ScriptText(shortest)
                    << "\"\nThe screen then:\n"
                    << again.screen.Dump();
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "soak: " << consumed << " keys in " << sessions << " sessions, " << seconds << " s, "
            << static_cast<long long>(static_cast<double>(consumed) / seconds) << " keys per second (seed " << seed
            << "); sessions by exit status:";
  for (const auto& [status, count] : endings) std::cout << " " << status << ": " << count;
  std::cout << "; " << homed << " ended in the homing tail\n";
  for (std::size_t k = 0; k < std::size(Milestones); ++k)
    EXPECT_TRUE(seen[k]) << "no session reached \"" << Milestones[k] << "\"";
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace orveltan::testing
