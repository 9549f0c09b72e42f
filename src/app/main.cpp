// Program entry: the two informative options, then the program on the real terminal.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "locations/data_paths.h"

namespace {

constexpr int UsageStatus = 2;
constexpr int FailureStatus = 1;

constexpr std::string_view HelpText =
    "Usage: orveltan\n"
    "Great-circle bearing and distance, destination point and one-hop wave angle for radio\n"
    "amateurs, on an 80x25 text screen. Run it without arguments; choose from its menu with B, L,\n"
    "W, and X to exit.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// Where the location file is looked for; %s is the installed data folder.
constexpr char DataFileHelp[] =
    "\n"
    "The location file ORVELTAN.DAT is looked for in the current folder, then in\n"
    "$XDG_DATA_HOME/orveltan (~/.local/share/orveltan), each of $XDG_DATA_DIRS/orveltan\n"
    "(/usr/local/share/orveltan, /usr/share/orveltan), then %s.\n"
    "ORVELTAN_DAT=FILE names it outright.\n";

int RunOnTerminal() {
  orveltan::Screen screen;
  std::string error;
  std::unique_ptr<orveltan::Terminal> terminal = orveltan::Terminal::Open(screen, error);
  if (!terminal) {
    std::fprintf(stderr, "orveltan: %s\n", error.c_str());
    return UsageStatus;
  }
  orveltan::Console console(screen, *terminal, *terminal);
  try {
    int code = orveltan::RunProgram(console);
    terminal->Close();
    if (!console.ExitNote().empty()) std::fprintf(stderr, "orveltan: %s\n", console.ExitNote().c_str());
    return code;
  } catch (const std::exception& failure) {
    terminal->Close();
    std::fprintf(stderr, "orveltan: %s\n", failure.what());
    return FailureStatus;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunOnTerminal();
  std::string_view option = argv[1];
  if (argc == 2 && option == "--help") {
    std::fputs(HelpText.data(), stdout);
    std::printf(DataFileHelp, std::string(orveltan::InstalledDataFolder()).c_str());
    return 0;
  }
  if (argc == 2 && option == "--version") {
    std::printf("orveltan %s\n", ORVELTAN_VERSION);
    return 0;
  }
  // --help and --version stand alone: after one of them the second argument is the unexpected one.
  bool known = option == "--help" || option == "--version";
  const char* unexpected = known ? argv[2] : argv[1];
  std::fprintf(stderr, "orveltan: unexpected argument \"%s\"\nUsage: orveltan [--help | --version]\n",
               unexpected);
  return UsageStatus;
}
