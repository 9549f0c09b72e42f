// The command table's entries, each defined in its subcommand's file.
#include "cli/command_table.h"

#include "cli/bearing.h"
#include "cli/call.h"
#include "cli/check.h"
#include "cli/data.h"
#include "cli/find.h"
#include "cli/locate.h"
#include "cli/log_command.h"
#include "cli/map_command.h"
#include "cli/rotate.h"
#include "cli/sun.h"
#include "cli/wave.h"

namespace orveltan {
namespace {

// Keeps one fixed list of pointers to subcommand entries and gives it out whole as a span or
// searches it by name. Each entry is an extern object defined elsewhere, so the list holds
// addresses and copies nothing.
const Command* const Commands[] = {&BearingCommand, &LocateCommand, &WaveCommand,  &CallCommand,
                                   &FindCommand,    &CheckCommand,  &DataCommand,  &MapCommand,
                                   &LogCommand,     &SunCommand,    &RotateCommand};

}  // namespace

std::span<const Command* const> CommandTable() { return Commands; }

// The name must match exactly, case included: "Log" or "lo" finds nothing.
const Command* CommandNamed(std::string_view name) {
  for (const Command* command : Commands)
    if (command->name == name) return command;
  return nullptr;
}

}  // namespace orveltan
