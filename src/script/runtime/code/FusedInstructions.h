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
#include <string_view>
#include <vector>

#include "script/runtime/code/CodeTables.h"
#include "script/runtime/code/Instructions.h"

// X(NAME, PLAIN, meaning): the fused opcode OP_NAME stands in the code for
// the plain instruction OP_PLAIN, the first of the run it executes as one.
// A fused opcode is defined by its row alone, so none can lack its plain
// opcode: the enum, the way back to the plain opcode and the interpreter's
// dispatch table are all read from here.
#define MOSS_FUSED_INSTRUCTIONS(X)                                                                     \
  X(LOAD_INT_EQ, LOAD_INT, "LOAD_INT k; IF_COMPARE == with the Int as its right side")                 \
  X(LOAD_INT_LT, LOAD_INT, "LOAD_INT k; IF_COMPARE < with the Int as its right side")                  \
  X(LOAD_INT_ADD, LOAD_INT, "LOAD_INT k; ARITH add (or +=) with the Int as its right side")            \
  X(LOAD_INT_SUB, LOAD_INT, "LOAD_INT k; ARITH sub (or -=) with the Int as its right side")            \
  X(PUSH_RETURN, PUSH, "PUSH r; RETURN 1")                                                             \
  X(PUSH_END_RETURN, PUSH, "PUSH r; SCOPE_END; RETURN 1")                                              \
  /* The step of a for loop: the loop variable's ++, its first_step flag and   */                      \
  /* its test against a small Int (< with the IF after it).                    */                      \
  X(STEP_INT_TEST, UNARY, "UNARY inc; LOAD_CONSTANT; LOAD_INT; IF_COMPARE <")                          \
  /* The same against any register (`i < n`, `i <= n`), and with a step added  */                      \
  /* (`j += i`).                                                               */                      \
  X(STEP_TEST, UNARY, "UNARY inc; LOAD_CONSTANT; IF_COMPARE")                                          \
  X(ADD_STEP_TEST, ARITH, "ARITH add (or +=); LOAD_CONSTANT; IF_COMPARE")                              \
  /* A constant loaded before a compare: mostly a while loop's first_step flag */                      \
  /* and its test.                                                             */                      \
  X(FLAG_TEST, LOAD_CONSTANT, "LOAD_CONSTANT; IF_COMPARE")                                             \
  /* ARITH of one kind, so that the kind takes no test.                        */                      \
  X(ADD, ARITH, "ARITH add (or +=)")                                                                   \
  X(SUB, ARITH, "ARITH sub (or -=)")                                                                   \
  X(MUL, ARITH, "ARITH mul (or *=)")                                                                   \
  /* `return a + b`: the sum and the return of its register.                */                      \
  X(ADD_RETURN, ARITH, "ARITH add; PUSH of its result; RETURN 1")                                      \
  /* A Float constant as an operand of the instruction after it.               */                      \
  X(LOAD_FLOAT_ADD, LOAD_FLOAT, "LOAD_FLOAT; ARITH add (or +=)")                                       \
  X(LOAD_FLOAT_SUB, LOAD_FLOAT, "LOAD_FLOAT; ARITH sub (or -=)")                                       \
  X(LOAD_FLOAT_MUL, LOAD_FLOAT, "LOAD_FLOAT; ARITH mul (or *=)")                                       \
  X(LOAD_FLOAT_COMPARE, LOAD_FLOAT, "LOAD_FLOAT; IF_COMPARE")                                          \
  X(PUSH_BACK, SET_PROPERTY, "`array.push_back(value)` as a statement (SET_PROPERTY \"push_back\")")

namespace moss {

enum FusedOpcode : std::uint8_t {
  // The fused opcodes number on from the instruction set's last.
  kLastPlainOpcode = OP_NOP,
#define MOSS_FUSED_ENUM(name, plain, meaning) OP_##name,
  MOSS_FUSED_INSTRUCTIONS(MOSS_FUSED_ENUM)
#undef MOSS_FUSED_ENUM
  kFusedOpcodeEndMark
};

inline constexpr int kFusedOpcodeEnd = kFusedOpcodeEndMark;
static_assert(OP_LOAD_INT_EQ == kOpcodeCount, "the fused opcodes start right after the instruction set's");

struct FusedInstructionInfo {
  std::string_view name;  // "STEP_INT_TEST"
  Opcode plain;           // the plain opcode the fused one stands for
  std::string_view meaning;
};

inline constexpr FusedInstructionInfo kFusedInstructions[kFusedOpcodeEnd - kOpcodeCount] = {
#define MOSS_FUSED_INFO(name, plain, meaning) {#name, OP_##plain, meaning},
    MOSS_FUSED_INSTRUCTIONS(MOSS_FUSED_INFO)
#undef MOSS_FUSED_INFO
};

// The plain opcode a fused one stands for, each by the case its row makes;
// any other opcode as it is.
constexpr int unfused_opcode(int opcode) {
  switch (opcode) {
#define MOSS_FUSED_PLAIN(name, plain, meaning) \
  case OP_##name:                              \
    return OP_##plain;
    MOSS_FUSED_INSTRUCTIONS(MOSS_FUSED_PLAIN)
#undef MOSS_FUSED_PLAIN
    default:
      return opcode;
  }
}

// Gives every fusable pair of verified code its fused opcode and marks the
// tables as fused. `starts` marks where instructions begin, as the verifier
// found them; `push_back_identifier` is the index of "push_back" in the
// code's identifiers (-1 when absent).
void fuse_instructions(CodeTables& tables, const std::vector<bool>& starts, int push_back_identifier = -1);

}  // namespace moss
