// The whole program run over a key script, for the tests that start at the title.
#pragma once

#include "app/program.h"
#include "support/scripted_console.h"

namespace orveltan::testing {

// Runs the whole program over the script. Returns the exit code; throws ScriptExhausted when the
// program waits for more keys than the script has.
inline int RunScript(ScriptedConsole& session) { return RunProgram(session.console); }

}  // namespace orveltan::testing
