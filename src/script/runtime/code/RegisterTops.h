#pragma once
// How far above its register base each function of a verified Code reaches.
// A collection counts a running function's registers only up to there: the
// ones above hold what returned calls left, and counting them would keep
// their garbage alive.

#include <vector>

#include "script/runtime/code/CodeTables.h"

namespace moss {

// Sets FunctionRecord::register_top of every function. A function's own
// instructions are those of its body (from its record's pc to the skip of
// the MAKE_FUN that makes it) outside the bodies nested in it. A function
// whose body cannot be told that way (no MAKE_FUN just before it, or more
// than one) gets the highest top of the whole Code. `starts` marks where
// instructions begin, as the verifier found them.
void find_register_tops(CodeTables& tables, const std::vector<bool>& starts);

// One past the highest register at or above the base that the instruction
// at `pc` reads or writes, counted ranges and operator arguments included;
// 0 when it addresses none there.
int instruction_register_top(const CodeTables& tables, std::uint32_t pc);

}  // namespace moss
