#pragma once
// Pairs (and short runs) of instructions that the interpreter runs as one,
// and single instructions it runs by a form of their own.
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
  // The same against any register (`i < n`, `i <= n`), and with a step
  // added (`j += i`).
  OP_STEP_TEST,      // UNARY inc; LOAD_CONSTANT; IF_COMPARE
  OP_ADD_STEP_TEST,  // ARITH add (or +=); LOAD_CONSTANT; IF_COMPARE
  // A constant loaded before a compare: mostly a while loop's first_step
  // flag and its test.
  OP_FLAG_TEST,  // LOAD_CONSTANT; IF_COMPARE
  // ARITH of one kind, so that the kind takes no test.
  OP_ADD,  // ARITH add (or +=)
  OP_SUB,  // ARITH sub (or -=)
  OP_MUL,  // ARITH mul (or *=)
  // A Float constant as an operand of the instruction after it.
  OP_LOAD_FLOAT_ADD,      // LOAD_FLOAT; ARITH add (or +=)
  OP_LOAD_FLOAT_SUB,      // LOAD_FLOAT; ARITH sub (or -=)
  OP_LOAD_FLOAT_MUL,      // LOAD_FLOAT; ARITH mul (or *=)
  OP_LOAD_FLOAT_COMPARE,  // LOAD_FLOAT; IF_COMPARE
  // `array.push_back(value)` as a statement (SET_PROPERTY "push_back").
  OP_PUSH_BACK,
};

inline constexpr int kFusedOpcodeEnd = OP_PUSH_BACK + 1;

// The plain opcode a fused one stands for; any other opcode as it is.
constexpr int unfused_opcode(int opcode) {
  if (opcode < kOpcodeCount || opcode >= kFusedOpcodeEnd) return opcode;
  switch (opcode) {
    case OP_LOAD_INT_EQ:
    case OP_LOAD_INT_LT:
    case OP_LOAD_INT_ADD:
    case OP_LOAD_INT_SUB: return OP_LOAD_INT;
    case OP_PUSH_RETURN:
    case OP_PUSH_END_RETURN: return OP_PUSH;
    case OP_STEP_INT_TEST:
    case OP_STEP_TEST: return OP_UNARY;
    case OP_ADD_STEP_TEST:
    case OP_ADD:
    case OP_SUB:
    case OP_MUL: return OP_ARITH;
    case OP_FLAG_TEST: return OP_LOAD_CONSTANT;
    case OP_LOAD_FLOAT_ADD:
    case OP_LOAD_FLOAT_SUB:
    case OP_LOAD_FLOAT_MUL:
    case OP_LOAD_FLOAT_COMPARE: return OP_LOAD_FLOAT;
    default: return OP_SET_PROPERTY;
  }
}

// Gives every fusable pair of verified code its fused opcode and marks the
// tables as fused. `starts` marks where instructions begin, as the verifier
// found them; `push_back_identifier` is the index of "push_back" in the
// code's identifiers (-1 when absent).
void fuse_instructions(CodeTables& tables, const std::vector<bool>& starts, int push_back_identifier = -1);

}  // namespace moss
