#pragma once
// Pairs (and short runs) of instructions that the interpreter runs as one.
// Once a Code has passed the verifier, the first instruction of each such
// run gets an opcode of its own above the instruction set's, chosen by what
// follows it, so the interpreter no longer tests the next instruction every
// time it runs the first. The fused opcodes live in memory only: compiled files, the
// disassembler and the verifier see the plain instructions, and while a line
// hook is set the interpreter runs them plain, one instruction at a time.

#include <cstdint>
#include <vector>

#include "script/runtime/code/CodeTables.h"
#include "script/runtime/code/Instructions.h"

namespace moss {

enum FusedOpcode : std::uint8_t {
  OP_LOAD_INT_EQ = kOpcodeCount,  // LOAD_INT k; IF_COMPARE == with the Int as its right side
  OP_LOAD_INT_LT,                 // LOAD_INT k; IF_COMPARE < with the Int as its right side
  OP_LOAD_INT_ADD,                // LOAD_INT k; ARITH add (or +=) with the Int as its right side
  OP_LOAD_INT_SUB,                // LOAD_INT k; ARITH sub (or -=) with the Int as its right side
  OP_PUSH_RETURN,                 // PUSH r; RETURN 1
  OP_PUSH_END_RETURN,             // PUSH r; SCOPE_END; RETURN 1
  // The step of a for loop: the loop variable's ++, its first_step flag
  // and its test against a small Int (< with the IF after it).
  OP_STEP_INT_TEST,  // UNARY inc; LOAD_CONSTANT; LOAD_INT; IF_COMPARE <
};

inline constexpr int kFusedOpcodeEnd = OP_STEP_INT_TEST + 1;

// The plain opcode a fused one stands for; any other opcode as it is.
constexpr int unfused_opcode(int opcode) {
  if (opcode < kOpcodeCount || opcode >= kFusedOpcodeEnd) return opcode;
  if (opcode == OP_STEP_INT_TEST) return OP_UNARY;
  return opcode >= OP_PUSH_RETURN ? OP_PUSH : OP_LOAD_INT;
}

// Gives every fusable pair of verified code its fused opcode and marks the
// tables as fused. `starts` marks where instructions begin, as the verifier
// found them.
void fuse_instructions(CodeTables& tables, const std::vector<bool>& starts);

}  // namespace moss
