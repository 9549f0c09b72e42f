// Fuzz target: arbitrary bytes as a location file, through the loader and the real file reader (a
// temporary file or a pipe), a prefix search and a name search (through the coordinate source
// dialog) with keys taken from the input, and the coordinate fields of every line read as a file
// field and, for the first lines, typed at the keyboard.
// Checks the invariants the screens rely on.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>

#include "locations/coordinate_source.h"
#include "locations/coordinate_text.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "locations/match_list.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

constexpr int TypedLines = 20;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckScreen(const ScriptedConsole& s) {
  Check(s.screen.CursorColumn() >= 1 && s.screen.CursorColumn() <= Screen::Columns);
  Check(s.screen.CursorRow() >= 1 && s.screen.CursorRow() <= Screen::Rows);
}

// Text that can be typed into a key script: printable bytes, no named-key braces.
std::string Typeable(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != '{') out.push_back(c);
  return out;
}

// A key script for the match list and the questions around it, chosen by the input's last bytes.
std::string ListKeys(std::string_view bytes) {
  static const char* const keys[] = {"{Home}", "{End}", "{Up}", "{Down}", "{Esc}", "{Enter}", "x", "{F1}"};
  std::string script;
  for (std::size_t i = 0; i < 8 && i < bytes.size(); ++i)
    script += keys[static_cast<unsigned char>(bytes[bytes.size() - 1 - i]) % 8];
  return script + "{Enter}A";
}

// What the field checks share, so that a run does not build a screen and a state per field.
struct FieldConsoles {
  ScriptedConsole file;
  ScriptedConsole typed;
  ProgramState state;  // the field is all that a coordinate reads of it
};

void CheckField(FieldConsoles& consoles, std::string_view line, LineField where, CoordinateKind kind, bool typed) {
  const double limit = kind == CoordinateKind::Latitude ? 90 : 180;
  const std::string field(CutField(line, where));
  const bool valid = CoordinateValue(field.substr(0, MaxCoordinateText), kind).has_value();

  ProgramState& state = consoles.state;
  state.CoordinateField = field;
  double value = 0;
  try {
    ParseCoordinate(consoles.file.console, state, value, kind, Origin::File);
    Check(valid && std::fabs(value) <= limit);
  } catch (const ProgramExit& exit) {
    Check(!valid && exit.code == 1);
  }
  CheckScreen(consoles.file);

  if (!typed) return;
  ScriptedConsole& k = consoles.typed;
  k.keys.Add(Typeable(field) + "\n0N\n0W\n");
  k.console.WriteText("Source latitude? ");
  value = 0;
  ParseCoordinate(k.console, state, value, kind, Origin::Keyboard);
  Check(std::fabs(value) <= limit);
  CheckScreen(k);
}

// A prefix search over the loaded lines; a search changes nothing of them.
void SearchByPrefix(ProgramState& state, const std::string& pattern, std::string_view bytes) {
  ScriptedConsole s("P" + Typeable(pattern) + "\n" + ListKeys(bytes));
  state.SrcLat = state.SrcLon = 7;  // out of range: shows whether a line was accepted
  try {
    SearchLocation(s.console, state, Endpoint::Source);
    if (state.AnswerKey == '\r') {
      Check(std::fabs(state.SrcLat) <= std::numbers::pi / 2 && std::fabs(state.SrcLon) <= std::numbers::pi);
    } else {
      Check(state.AnswerKey == 'A' && state.SrcLat == 7 && state.SrcLon == 7);
    }
  } catch (const ProgramExit& exit) {
    Check(exit.code == 1);  // a malformed accepted line
  } catch (const ScriptExhausted&) {
  }
  Check(state.MatchCount >= 0 && state.MatchCount <= MaxMatches + 1);
  CheckScreen(s);
}

// A name search through the coordinate source dialog, typing a point when the search is aborted.
void SearchByName(ProgramState& state, const std::string& pattern, std::string_view bytes) {
  ScriptedConsole s("FN" + Typeable(pattern) + "\n" + ListKeys(bytes) + "0N\n0W\n");
  state.DstLat = state.DstLon = 7;
  try {
    GetCoordinates(s.console, state, Endpoint::Destination);
    Check(std::fabs(state.DstLat) <= std::numbers::pi / 2 && std::fabs(state.DstLon) <= std::numbers::pi);
    Check(state.AnswerKey == '\r' || state.AnswerKey == 'K');
  } catch (const ProgramExit& exit) {
    Check(exit.code == 1);
  } catch (const ScriptExhausted&) {
  }
  CheckScreen(s);
}

// Loads `bytes` as the real loader reads a file: from a temporary file for even sizes, from a
// pipe (a FIFO to the reader) for odd ones that a pipe holds whole, named by the location file's
// environment variable.
void LoadThroughTheFileReader(Console& console, ProgramState& state, std::string_view bytes) {
  static const std::string path = [] {
    std::string pattern = "/tmp/orveltan-fuzz-XXXXXX";
    int descriptor = mkstemp(pattern.data());
    Check(descriptor >= 0);
    close(descriptor);
    return pattern;
  }();
  int pipeEnds[2] = {-1, -1};
  std::string name = path;
  constexpr std::size_t PipeHolds = 64 * 1024;  // Linux's default
  if (bytes.size() % 2 == 0 || bytes.size() > PipeHolds) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  } else {
    Check(pipe(pipeEnds) == 0);
    Check(write(pipeEnds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    close(pipeEnds[1]);
    name = "/proc/self/fd/" + std::to_string(pipeEnds[0]);
  }
  setenv(LocationFileVariable, name.c_str(), 1);
  LoadDataFile(console, state);
  if (pipeEnds[0] >= 0) close(pipeEnds[0]);
}

}  // namespace
}  // namespace orveltan::testing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orveltan;
  using namespace orveltan::testing;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ScriptedConsole s;
  ProgramState state;
  LoadThroughTheFileReader(s.console, state, bytes);
  Check(state.DataLoaded && state.LineCount >= 0 && state.LineCount <= MaxDataLines);
  CheckScreen(s);

  FieldConsoles consoles;
  for (int k = 0; k < state.LineCount; ++k) {
    const std::string& line = state.LocationTable[k];
    Check(line.size() <= 80);
    CheckField(consoles, line, LatitudeField, CoordinateKind::Latitude, k < TypedLines);
    CheckField(consoles, line, LongitudeField, CoordinateKind::Longitude, k < TypedLines);
  }

  // Search texts cut from one of the lines, so that they often find something.
  std::string prefix, name;
  if (state.LineCount > 0) {
    const std::string& line = state.LocationTable[size % state.LineCount];
    prefix = line.substr(0, size % 6);
    name = std::string(CutField(line, {NameField.column + size % 5, 1 + size % 7}));
  }
  SearchByPrefix(state, prefix, bytes);
  SearchByName(state, name, bytes);
  return 0;
}
