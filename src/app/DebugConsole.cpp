/*
 * Passes script text to and from the console held in the shell state, looking for one again on
 * each call.
 */
#include "app/DebugConsole.h"
#include "app/state/GameState.h"

namespace YMB::Debug {


int WriteConsole(const char* text) { return State().shell.console ? State().shell.console->write(text) : 0; }

int WriteConsoleError(const char* text) {
  return State().shell.console ? State().shell.console->writeError(text) : 0;
}

std::string ReadConsole() { return State().shell.console ? State().shell.console->read() : std::string(); }

}  // namespace YMB::Debug
