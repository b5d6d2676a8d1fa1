#pragma once
// How far above its register base each function's code may read or write a
// register. The collector clears what lies beyond the running function's
// reach, so that values left there by calls that have returned cannot keep
// their objects alive.

#include <cstdint>
#include <vector>

#include "script/runtime/code/CodeTables.h"

namespace moss {

// Larger than any reach that is worth a limit: the register window the
// collector counts anyway.
inline constexpr int kUnlimitedReach = 0x7FFF;

// One entry per function record, for verified code: registers [0, reach)
// of a running call cover every register its instructions name, the spans
// of call arguments and results, and the registers an operator fallback
// fills from its base operand (written before the send's member lookup,
// which may collect). Records that no function body introduces get
// kUnlimitedReach.
std::vector<std::uint16_t> register_reach(const CodeTables& tables);

// The reach of one instruction at `pc`, given its effective opcode.
int instruction_reach(const std::uint8_t* pc, int opcode);

}  // namespace moss
