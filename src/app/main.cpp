// Program entry: the program on the real terminal, or with arguments the command line.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.h"
#include "cli/cli.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace {

constexpr int UsageStatus = 2;
constexpr int FailureStatus = 1;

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunOnTerminal();
  return orveltan::RunCommandLine(argc, argv, ORVELTAN_VERSION);
}
