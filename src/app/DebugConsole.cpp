#include "app/DebugConsole.h"

namespace YMB::Debug {

std::shared_ptr<IConsole> console;

int WriteConsole(const char* text) { return console ? console->write(text) : 0; }

std::string ReadConsole() { return console ? console->read() : std::string(); }

}  // namespace YMB::Debug
