#pragma once
// Compiles a source and runs it in a fresh script environment, reporting
// compile errors or an uncaught exception (with its back trace) on stderr.
#include <string>

#include "script/compiler/Lexer.h"

namespace moss::tool {

// The process exit status: 0 when the source compiled and ran to its end.
int compileAndRun(Lexer::RawRead source, const std::string& name);
// Prints the disassembly instead of running; 1 on compile errors.
int compileAndList(Lexer::RawRead source, const std::string& name);

}  // namespace moss::tool
