// The command-line face: `orveltan SUBCOMMAND ...`.
#pragma once

#include <string_view>

namespace orveltan {

// Runs the subcommand that argv[1] names; returns the exit status.
int RunCommandLine(int argc, char** argv);

// Writes `text` on standard output and closes it; 0, or 1 with a message when it cannot be written.
int WriteAndFinish(std::string_view text);

}  // namespace orveltan
