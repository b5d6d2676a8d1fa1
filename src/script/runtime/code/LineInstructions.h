#pragma once
// Compiled files mark the start of every statement with a LINE instruction;
// code in memory carries none (the line table flags where statements begin,
// so the hot path runs nothing for them). These two functions convert
// between the forms, moving every code offset: jump operands, the pcs of
// scope, class, function, handler and line records.
//
// File form: a statement's line record sits on its LINE instruction, the
// last record at that offset; other records (the line given back to an
// enclosing statement after a nested one) have no instruction and flag 0.

#include <optional>
#include <string>

#include "script/runtime/code/CodeTables.h"

namespace moss {

// File form -> memory form. Empty on success; otherwise what made the code
// impossible to walk (an unknown opcode, an instruction cut off by the end).
std::string remove_line_instructions(CodeTables& tables);

// Memory form -> file form; nullopt when a jump no longer fits its 16 bits.
std::optional<CodeTables> with_line_instructions(const CodeTables& tables);

}  // namespace moss
