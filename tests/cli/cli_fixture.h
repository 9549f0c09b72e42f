// Test helpers for the subcommands: one case run into a string, and the screens' results read off
// the scripted console's rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "support/scripted_console.h"

namespace orveltan::testing {

// The output and status of one case of a subcommand, with the given options.
struct CaseRun {
  int status = 0;
  std::string output, error;
};
template <class CaseFunction>
CaseRun RunCase(CaseFunction caseFunction, std::span<const Column> columns, std::vector<std::string_view> arguments,
                CommonOptions options = {}) {
  CaseRun run;
  Output output;
  output.CaptureInto(&run.output);
  CaseWriter writer(options, columns, output);
  PointContext context;
  run.status = caseFunction(arguments, context, writer, run.error);
  output.Flush();
  return run;
}

// The value of "name": in a one-line JSON object, as written (quotes dropped); empty when absent.
// Names are found by their last component after the given object name: ("short_path", "km").
inline std::string JsonValue(const std::string& json, std::string_view object, std::string_view name) {
  std::size_t at = object.empty() ? 0 : json.find("\"" + std::string(object) + "\":");
  if (at == std::string::npos) return {};
  std::size_t key = json.find("\"" + std::string(name) + "\":", at);
  if (key == std::string::npos) return {};
  std::size_t start = key + name.size() + 3;
  if (json[start] == '"') return json.substr(start + 1, json.find('"', start + 1) - start - 1);
  std::size_t end = json.find_first_of(",}]", start);
  return json.substr(start, end - start);
}

// The number just before `label` on the screen's first row that holds it; empty when none does.
inline std::string ScreenNumber(const ScriptedConsole& s, std::string_view label) {
  for (int row = 1; row <= Screen::Rows; ++row) {
    std::string text = s.Row(row);
    std::size_t at = text.find(label);
    if (at == std::string::npos) continue;
    std::size_t start = text.find_last_of(' ', at - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, at - (start == std::string::npos ? 0 : start + 1));
  }
  return {};
}

// The text after `label` on the screen's first row that holds it, without trailing blanks.
inline std::string ScreenText(const ScriptedConsole& s, std::string_view label) {
  for (int row = 1; row <= Screen::Rows; ++row) {
    std::string text = s.Row(row);
    std::size_t at = text.find(label);
    if (at == std::string::npos) continue;
    text.erase(text.find_last_not_of(' ') + 1);
    return text.substr(at + label.size());
  }
  return {};
}

}  // namespace orveltan::testing
