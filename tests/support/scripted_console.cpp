// Key scripts and the scripted keyboard.
#include "support/scripted_console.h"

#include <map>

#include "app/program.h"

namespace orveltan::testing {
namespace {

// Named keys: a plain code, or an extended key given as 0 followed by its scan code.
const std::map<std::string, std::vector<int>>& NamedKeys() {
  static const std::map<std::string, std::vector<int>> keys = [] {
    std::map<std::string, std::vector<int>> k = {
        {"Enter", {13}}, {"Esc", {27}},    {"BS", {8}},     {"Tab", {9}},     {"Home", {0, 71}},
        {"Up", {0, 72}}, {"PgUp", {0, 73}}, {"Left", {0, 75}}, {"Right", {0, 77}}, {"End", {0, 79}},
        {"Down", {0, 80}}, {"PgDn", {0, 81}}, {"Ins", {0, 82}}, {"Del", {0, 83}}, {"F11", {0, 133}},
        {"F12", {0, 134}},
    };
    for (int n = 1; n <= 10; ++n) {
      std::string f = "F" + std::to_string(n);
      k[f] = {0, 58 + n};
      k["S-" + f] = {0, 83 + n};
      k["C-" + f] = {0, 93 + n};
      k["A-" + f] = {0, 103 + n};
    }
    return k;
  }();
  return keys;
}

}  // namespace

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
      keys.insert(keys.end(), found->second.begin(), found->second.end());
      i = close;
    } else if (c == '\n') {
      keys.push_back(13);
    } else {
      keys.push_back(static_cast<unsigned char>(c));
    }
  }
  return keys;
}

void ScriptedKeyboard::Add(std::string_view script) {
  for (int key : ParseKeyScript(script)) keys_.push_back(key);
}

int ScriptedKeyboard::GetKey() {
  if (keys_.empty()) throw ScriptExhausted();
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

int RunScript(ScriptedConsole& session) { return RunProgram(session.console); }

}  // namespace orveltan::testing
