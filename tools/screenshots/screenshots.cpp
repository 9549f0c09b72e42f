// Draws the README's pictures from scripted runs of the real dialogues, and its map.
// `orveltan_screenshots DIR` writes them into DIR; `orveltan_screenshots --check DIR` fails when a picture in DIR is no
// longer what the program draws.

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "cli/map_command.h"
#include "locations/data_paths.h"
#include "map/land_file.h"
#include "support/current_folder.h"
#include "support/program_script.h"
#include "svg_screen.h"
#include "text/cp437.h"

namespace orveltan {
namespace {

// One picture: the keys up to the moment it shows (the program then waits for the next key).
struct Shot {
  const char* file;
  const char* title;
  const char* script;
  bool besideLocationFile;  // run with the shipped location file in the current folder
};

const Shot Shots[] = {
    {"title.svg", "The title page", "", false},
    {"menu.svg", "The main menu", "{Enter}", false},
    {"bearing.svg", "Menu choice B: from the call area W1, found in the location file, to 52N 0.18E typed",
     " B"
     "F"
     "P"
     "W1\n"
     "\r"
     "K"
     "52N\n"
     "0.18E\n",
     true},
    {"locate.svg", "Menu choice L: 500 kilometres on a bearing of 300 degrees from 33.9S 18.4E",
     " L"
     "K"
     "K"
     "33.9S\n"
     "18.4E\n"
     "300\n"
     "500\n",
     false},
    {"wave_angle.svg", "Menu choice W: the radiation angle of a 900-mile path off a layer 250 miles high",
     " W"
     "M"
     "M"
     "900\n"
     "250\n",
     false},
};

std::string Utf8Dump(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= Screen::Rows; ++row) out += Cp437ToUtf8(screen.TrimmedRow(row)) + "\n";
  return out;
}

// The screen at the moment the script runs out, or nothing when the program ended first.
std::optional<Screen> Take(const Shot& shot) {
  testing::ScriptedConsole session(shot.script);
  std::optional<testing::CurrentFolder> folder;
  if (shot.besideLocationFile) folder.emplace(ORVELTAN_SHIPPED_DATA);
  try {
    int status = testing::RunScript(session);
    std::cerr << shot.file << ": the program ended with status " << status << " before the picture\n"
              << Utf8Dump(session.screen);
    return std::nullopt;
  } catch (const testing::ScriptExhausted&) {
    return session.screen;
  }
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Leaves the picture in `path` (with --check: only compares it); 1 when it differs or cannot be
// written, with `now` said after the message.
int Keep(bool check, const std::filesystem::path& path, const std::string& picture, const std::string& now) {
  if (ReadFile(path) == picture) return 0;
  if (check) {
    std::cerr << path.string() << " is not what the program draws now; redraw it with `make screenshots`. " << now;
    return 1;
  }
  std::ofstream out(path, std::ios::binary);
  out << picture;
  if (!out) {
    std::cerr << path.string() << ": cannot write\n";
    return 1;
  }
  std::cout << "drew " << path.string() << "\n";
  return 0;
}

// The README's map: what `orveltan map FN42 --to JO01 --to PM95` writes, from the shipped land file.
int KeepMap(bool check, const std::filesystem::path& folder) {
  ::setenv(LandFileVariable, (std::string(ORVELTAN_SHIPPED_DATA) + "/" + LandFileName).c_str(), 1);
  ::setenv(BorderFileVariable, (std::string(ORVELTAN_SHIPPED_DATA) + "/" + BorderFileName).c_str(), 1);
  MapOptions options;
  options.center = {"FN42"};
  options.to = {"JO01", "PM95"};
  std::string svg, error;
  if (DrawMap(options, svg, error) != 0) {
    std::cerr << "map.svg: " << error << "\n";
    return 1;
  }
  return Keep(check, folder / "map.svg", svg, "\n");
}

int Run(bool check, const std::filesystem::path& folder) {
  int failures = 0;
  for (const Shot& shot : Shots) {
    std::optional<Screen> screen = Take(shot);
    if (!screen) {
      ++failures;
      continue;
    }
    failures +=
        Keep(check, folder / shot.file, ScreenToSvg(*screen, shot.title), "The screen now:\n" + Utf8Dump(*screen));
  }
  failures += KeepMap(check, folder);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace orveltan

int main(int argc, char** argv) {
  bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fputs("usage: orveltan_screenshots [--check] DIR\n", stderr);
    return 2;
  }
  std::filesystem::path folder = std::filesystem::absolute(argv[argc - 1]);
  if (!check) std::filesystem::create_directories(folder);
  return orveltan::Run(check, folder);
}
