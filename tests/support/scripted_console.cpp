// Key scripts, the scripted keyboard and the pictures of the screen.
#include "support/scripted_console.h"

#include <map>

#include "console/key_codes.h"
#include "text/cp437.h"

namespace orveltan::testing {
namespace {

constexpr int KeyTab = 9;

// Named keys: a plain code, or an extended key given as 0 followed by its scan code.
const std::map<std::string, std::vector<int>>& NamedKeys() {
  // Built once, on the first call, and shared by later ones, so the iterators ParseKeyScript takes
  // from two separate calls belong to the same map.
  static const std::map<std::string, std::vector<int>> keys = [] {
    auto extended = [](int scanCode) { return std::vector<int>{KeyExtended, scanCode}; };
    std::map<std::string, std::vector<int>> k = {
        {"Enter", {KeyEnter}},
        {"Esc", {KeyEsc}},
        {"BS", {KeyBackspace}},
        {"Tab", {KeyTab}},
        {"Home", extended(scan::Home)},
        {"Up", extended(scan::Up)},
        {"PgUp", extended(scan::PgUp)},
        {"Left", extended(scan::Left)},
        {"Right", extended(scan::Right)},
        {"End", extended(scan::End)},
        {"Down", extended(scan::Down)},
        {"PgDn", extended(scan::PgDn)},
        {"Ins", extended(scan::Ins)},
        {"Del", extended(scan::Del)},
        {"F11", extended(scan::F11)},
        {"F12", extended(scan::F12)},
    };
    // Relies on the scan codes of each group running on from its F1: with n = 2, "S-F3" is ShiftF1
    // + 2. F11 and F12 stand in the table above, without shifted forms.
    for (int n = 0; n < 10; ++n) {
      std::string f = "F" + std::to_string(n + 1);
      k[f] = extended(scan::F1 + n);
      k["S-" + f] = extended(scan::ShiftF1 + n);
      k["C-" + f] = extended(scan::CtrlF1 + n);
      k["A-" + f] = extended(scan::AltF1 + n);
    }
    return k;
  }();
  return keys;
}

// The mask of a row: blank under a plain cell; empty when every cell is plain.
std::string RowMask(const Screen& screen, int row) {
  constexpr unsigned char Plain = 0x07, Highlight = 0x70;
  std::string mask;
  for (int column = 1; column <= Screen::Columns; ++column) {
    const unsigned char attr = screen.At(column, row).attr;
    if (attr == Plain)
      mask += ' ';
    else if (attr == (Plain | Screen::IntensityBit))
      mask += '^';
    else
      mask += attr == Highlight ? '#' : '?';
  }
  // In a row of plain cells find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // mask is erased and Rows leaves it out.
  mask.erase(mask.find_last_not_of(' ') + 1);
  return mask;
}

std::string Rows(const Screen& screen, int first, int last, bool masks) {
  std::string picture = "\n";
  for (int row = first; row <= last; ++row) {
    picture += Cp437ToUtf8(screen.TrimmedRow(row)) + "\n";
    if (!masks) continue;
    // The mask has one character per cell, so it lines up with the characters of the UTF-8 text,
    // not with its bytes.
    if (std::string mask = RowMask(screen, row); !mask.empty()) picture += mask + "\n";
  }
  return picture;
}

}  // namespace

// Names are matched exactly, so {enter} throws. A '{' always opens a name and cannot be typed as
// itself, while a '}' outside a name is an ordinary key.
std::vector<int> ParseKeyScript(std::string_view script) {
  std::vector<int> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '{') {
      std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      std::string name(script.substr(i + 1, close - i - 1));
      auto found = NamedKeys().find(name);
      if (found == NamedKeys().end()) throw std::invalid_argument("unknown key {" + name + "}");
      // An extended key adds two codes, so {Up} takes two GetKey calls and counts as two in
      // Remaining.
      keys.insert(keys.end(), found->second.begin(), found->second.end());
      // The loop's ++i then steps past the brace: in "{Esc}x" close is 4 and the next character
      // read is the x at 5.
      i = close;
    } else if (c == '\n') {
      keys.push_back(KeyEnter);
    } else {
      // Without the cast, a byte above 127 would become a negative key code where char is signed.
      keys.push_back(static_cast<unsigned char>(c));
    }
  }
  return keys;
}

std::string ScriptedConsole::Picture(int first, int last) const { return Rows(screen, first, last, true); }

std::string ScriptedConsole::Text(int first, int last) const { return Rows(screen, first, last, false); }

void ScriptedKeyboard::Add(std::string_view script) {
  // The whole script is parsed before the first key is queued, so a malformed one throws and
  // leaves the queue as it was.
  for (int key : ParseKeyScript(script)) keys_.push_back(key);
}

int ScriptedKeyboard::GetKey() {
  // Must come before front(), which is undefined on an empty deque. RunProcedure turns this
  // exception into Outcome::exhausted.
  if (keys_.empty()) throw ScriptExhausted();
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace orveltan::testing
