// Program entry: the two informative options (-h/--help, -V/--version), a command, or the program
// on the real terminal.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.h"
#include "cli/cli.h"
#include "cli/output.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "locations/data_paths.h"

namespace {

constexpr int UsageStatus = 2;
constexpr int FailureStatus = 1;

// Every line within 79 columns, for an 80-column terminal.
constexpr std::string_view HelpText =
    "Usage: orveltan\n"
    "       orveltan COMMAND [OPTIONS] ARGUMENTS...   (see orveltan COMMAND --help)\n"
    "Great-circle bearing and distance, destination point and one-hop wave angle\n"
    "for radio amateurs, on an 80x25 text screen. Run it without arguments; choose\n"
    "from its menu with B, L, W, and X to exit.\n"
    "\n"
    "Commands, for scripts and quick questions:\n"
    "  bearing [FROM] TO               short and long path bearing and distance\n"
    "  locate [FROM] BEARING DISTANCE  the point reached along a bearing\n"
    "  wave PATH HEIGHT                one-hop wave angle, or hops when it is low\n"
    "  find TEXT                       location-file lines by prefix or name\n"
    "  check [FILE]                    location-file lines the screens would refuse\n"
    "  map [CENTER] --to POINT...      an SVG map of the paths from CENTER\n"
    "\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n";

// Where the location file is looked for; the installed data folder goes between the two parts.
constexpr std::string_view DataFileHelp =
    "\n"
    "The location file ORVELTAN.DAT is looked for in the current folder, then in\n"
    "$XDG_DATA_HOME/orveltan (~/.local/share/orveltan), in each of\n"
    "$XDG_DATA_DIRS/orveltan (/usr/local/share/orveltan, /usr/share/orveltan), and\n"
    "last in the installed data folder, ";
constexpr std::string_view DataFileHelpEnd = ".\nORVELTAN_DAT=FILE names it outright.\n";

// The help text with the installed data folder filled in.
std::string FullHelpText() {
  std::string text(HelpText);
  text += DataFileHelp;
  text += orveltan::InstalledDataFolder();
  text += DataFileHelpEnd;
  return text;
}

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

// Standard input, output and error held open from the very start, before any library is
// initialised: Hamlib's initialisers open descriptors, and one opened while 1 is closed would
// become standard output (and what the program writes would go into it). A closed one gets
// /dev/null opened the other way round, so that using it fails as on a closed descriptor (EBADF).
void HoldClosedStandardStreams(int, char**, char**) {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
}
// Run before the initialisers of the libraries the program is linked with.
[[gnu::section(".preinit_array"), gnu::used]] void (*const HoldStandardStreams)(int, char**,
                                                                                char**) = HoldClosedStandardStreams;

bool IsHelp(std::string_view option) { return option == "--help" || option == "-h"; }
bool IsVersion(std::string_view option) { return option == "--version" || option == "-V"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunOnTerminal();
  std::string_view option = argv[1];
  if (!option.starts_with('-')) return orveltan::RunCommandLine(argc, argv);
  if (argc == 2 && IsHelp(option)) return orveltan::WriteAndFinish(FullHelpText());
  if (argc == 2 && IsVersion(option)) return orveltan::WriteAndFinish("orveltan " ORVELTAN_VERSION "\n");
  // --help and --version stand alone: after one of them the second argument is the unexpected one.
  bool known = IsHelp(option) || IsVersion(option);
  const char* unexpected = known ? argv[2] : argv[1];
  std::fprintf(stderr, "orveltan: unexpected argument \"%s\"\nUsage: orveltan [-h | --help | -V | --version]\n",
               unexpected);
  return UsageStatus;
}
