// Program entry: the program on the real terminal, or with arguments the command line.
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunOnTerminal();
  return orveltan::RunCommandLine(argc, argv, ORVELTAN_VERSION);
}
