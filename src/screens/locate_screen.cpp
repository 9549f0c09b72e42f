// Placeholder until the screen is built: returns to the menu at once.
#include "screens/screens.h"

namespace orveltan {

void LocateScreen(Console&, ProgramState& state) { state.AnswerKey = 'Q'; }

}  // namespace orveltan
