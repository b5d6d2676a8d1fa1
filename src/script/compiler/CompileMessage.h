#pragma once
// The message text of one compile error, from the runtime's message catalogue.
#include <string>

namespace moss {

struct CompileError;

std::string compileMessage(const CompileError& error);

}  // namespace moss
