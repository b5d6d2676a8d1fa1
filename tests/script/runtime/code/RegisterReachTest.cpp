/*
 * Checks how many registers from the frame base a single instruction, and then a whole function,
 * can touch. A reach is the highest register touched plus one, so 0 means none; variables, which
 * have negative numbers, do not count. instruction_reach is tested on single assembled
 * instructions, while register_reach answers one value per FunctionRecord and relies on the
 * MAKE_FUN before a body to tell which record owns it.
 */
#include <gtest/gtest.h>

#include "script/runtime/code/RegisterReach.h"
#include "../InstructionAssembler.h"

namespace moss {
namespace {

using test::InstructionAssembler;

struct ReachCase {
  const char* what;
  Opcode opcode;
  std::vector<InstructionAssembler::Operand> operands;
  int reach;
};

TEST(RegisterReach, EachInstructionCoversItsRegistersAndSpans) {
  // Spans count from their first register: the plain call has arguments from r2, three by position
  // and two named pairs, so 2 + 3 + 2 * 2 = 9, and kFlagSpread adds one register more. Results
  // count as well: nine of them from r6 give 15.
  const ReachCase cases[] = {
      {"copy", OP_COPY, {4, 9}, 10},
      {"variables only", OP_COPY, {-1, -2}, 0},
      {"set-at fallback", OP_SET_AT, {-3, 1, -1, 5}, 7},
      {"range fallback", OP_RANGE, {0, 1, 2, 3, 6}, 8},
      {"arith fallback", OP_ARITH, {0, 0, 1, 2, 9}, 10},
      {"call arguments", OP_CALL, {0, 1, 1, 0, 2, 3, 2, 0}, 9},
      {"call spread", OP_CALL, {0, 1, 1, 0, 2, 3, 2, kFlagSpread}, 10},
      {"call results", OP_CALL, {6, 9, 1, 0, 2, 0, 0, 0}, 15},
      {"send arguments", OP_SEND, {0, 1, 1, 7, 0, 4, 5, 0, 0}, 9},
      {"send key register", OP_SEND, {0, 1, 1, 40, 0, 2, 0, 0, kFlagKeyRegister}, 41},
      {"yield", OP_YIELD, {2, 6, 0}, 8},
      {"adjust", OP_ADJUST_VALUES, {3, 1, 5}, 8},
      {"no registers", OP_GOTO, {0}, 0},
  };
  for (const ReachCase& c : cases) {
    InstructionAssembler a;
    a.emit(c.opcode, c.operands);
    const std::vector<std::uint8_t> code = a.bytes();
    EXPECT_EQ(instruction_reach(code.data(), c.opcode), c.reach) << c.what;
  }
}

CodeTables unit_with_function(std::uint32_t function_pc_shift) {
  InstructionAssembler a;
  a.emit(OP_COPY, {1, 2});
  a.emit(OP_MAKE_FUN, {3, 1, "after"});
  a.label("body");
  a.emit(OP_COPY, {20, 0});
  a.emit(OP_RETURN, {0});
  a.label("after");
  a.emit(OP_THROW, {});
  CodeTables tables;
  a.into(tables);
  FunctionRecord top;
  tables.functions.push_back(top);
  FunctionRecord inner;
  // With shift 0 the record starts right after its MAKE_FUN; a shift of 3 breaks that link while
  // the bytecode stays the same.
  inner.pc = a.offset_of("body") + function_pc_shift;
  tables.functions.push_back(inner);
  return tables;
}

TEST(RegisterReach, FunctionBodiesCountForTheirOwnRecord) {
  const std::vector<std::uint16_t> reach = register_reach(unit_with_function(0));
  ASSERT_EQ(reach.size(), 2u);
  EXPECT_EQ(reach[0], 4);   // MAKE_FUN r3 and the THROW after the body
  EXPECT_EQ(reach[1], 21);  // COPY r20 inside the body
}

TEST(RegisterReach, ABodyThatDoesNotFollowItsMakeFunHasNoLimit) {
  // Damaged code: the record points elsewhere, so its instructions cannot
  // be told apart and the record's calls keep every register.
  const std::vector<std::uint16_t> reach = register_reach(unit_with_function(3));
  ASSERT_EQ(reach.size(), 2u);
  EXPECT_EQ(reach[1], kUnlimitedReach);
  EXPECT_GE(reach[0], 21);
}

}  // namespace
}  // namespace moss
