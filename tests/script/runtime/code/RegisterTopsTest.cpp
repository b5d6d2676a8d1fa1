/*
 * Checks the register_top that find_register_tops stores in each FunctionRecord, and the value
 * instruction_register_top gives for one instruction. A top is one past the highest register used,
 * and 0 when only variables below the base are used. For the function tests, tops_of copies the
 * code into tables, sets the pc of each record from a label, marks the instruction starts and
 * collects the tops. A function whose body cannot be matched to one MAKE_FUN gets the top of the
 * whole code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/runtime/code/RegisterTops.h"
#include "../InstructionAssembler.h"

namespace moss {
namespace {

using test::InstructionAssembler;

// Every offset of the assembled code where an instruction begins.
std::vector<bool> starts_of(const CodeTables& tables) {
  // One entry more than there are bytes, so the offset just past the end can be looked up too; it
  // stays false. The walk expects well-formed code, since a table length of 0 would hold pc in
  // place.
  std::vector<bool> starts(tables.bytecode.size() + 1, false);
  for (std::size_t pc = 0; pc < tables.bytecode.size(); pc += kInstructions[tables.bytecode[pc]].length) starts[pc] = true;
  return starts;
}

// The register tops of the assembled Code, record 0 first, where function
// i + 1's body starts at label bodies[i].
std::vector<int> tops_of(const InstructionAssembler& a, const std::vector<std::string>& bodies) {
  CodeTables tables;
  a.into(tables);
  tables.functions.resize(bodies.size() + 1);
  for (std::size_t i = 0; i < bodies.size(); ++i) tables.functions[i + 1].pc = a.offset_of(bodies[i]);
  find_register_tops(tables, starts_of(tables));
  std::vector<int> tops;
  for (const FunctionRecord& f : tables.functions) tops.push_back(f.register_top);
  return tops;
}

struct TopCase {
  const char* what;
  Opcode opcode;
  std::vector<InstructionAssembler::Operand> operands;
  int top;
};

TEST(RegisterTopsTest, AnInstructionReachesItsHighestRegisterAndTheRangesItCounts) {
  // Counted ranges add to their first register: the call with three named pairs gives 5 + 2 + 2 *
  // 3 = 13. The 20 of MEMBER is a register only with kFlagKeyRegister; otherwise it is an
  // identifier index, and r1 decides the top, 2.
  const TopCase cases[] = {
      {"variables below the base only", OP_COPY, {-1, -3}, 0},
      {"plain register", OP_LOAD_INT, {6, 1}, 7},
      {"highest of several", OP_COPY, {2, 9}, 10},
      {"call results", OP_CALL, {3, 4, 1, 0, 2, 0, 0, 0}, 7},
      {"call arguments and named pairs", OP_CALL, {0, 1, 1, 0, 5, 2, 3, 0}, 13},
      {"spread arguments object", OP_CALL, {0, 1, 1, 0, 5, 2, 0, kFlagSpread}, 8},
      {"send arguments", OP_SEND, {0, 1, 1, 0, 0, 9, 2, 0, 0}, 11},
      {"key register", OP_MEMBER, {0, 1, 20, 0, kFlagKeyRegister}, 21},
      {"identifier key", OP_MEMBER, {0, 1, 20, 0, 0}, 2},
      {"operator arguments", OP_ARITH, {0, ARITH_ADD, 1, 2, 3}, 5},
      {"index operator arguments", OP_SET_AT, {0, 1, 2, 6}, 8},
      {"adjusted values", OP_ADJUST_VALUES, {4, 2, 5}, 9},
      {"values a resume delivers", OP_YIELD, {3, 2, 4}, 5},
      {"no registers", OP_GOTO, {0}, 0},
  };
  for (const TopCase& c : cases) {
    InstructionAssembler a;
    a.emit(c.opcode, c.operands);
    CodeTables tables;
    a.into(tables);
    EXPECT_EQ(instruction_register_top(tables, 0), c.top) << c.what;
  }
}

TEST(RegisterTopsTest, EachFunctionCountsItsOwnBodyWithoutTheBodiesNestedInIt) {
  InstructionAssembler a;
  a.emit(OP_LOAD_INT, {2, 0})
      .emit(OP_MAKE_FUN, {1, 1, "after_outer"})
      .label("outer")
      .emit(OP_LOAD_INT, {4, 0})
      .emit(OP_MAKE_FUN, {1, 2, "after_inner"})
      .label("inner")
      .emit(OP_LOAD_INT, {30, 0})
      .emit(OP_RETURN, {0})
      .label("after_inner")
      .emit(OP_LOAD_INT, {5, 0})
      .emit(OP_RETURN, {0})
      .label("after_outer")
      .emit(OP_LOAD_INT, {3, 0})
      .emit(OP_RETURN, {0})
      .emit(OP_THROW);
  // Code after a nested body counts for the enclosing function again: r3 gives record 0 its 4 and
  // r5 gives outer its 6, while r30 counts for inner alone.
  const std::vector<int> tops = tops_of(a, {"outer", "inner"});
  EXPECT_EQ(tops[0], 4);
  EXPECT_EQ(tops[1], 6);
  EXPECT_EQ(tops[2], 31);
}

TEST(RegisterTopsTest, AFunctionWhoseBodyCannotBeToldGetsTheWholeCodesTop) {
  // Function 1 is made twice; function 2 starts nowhere near a MAKE_FUN.
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {1, 1, "after"})
      .label("body")
      .emit(OP_LOAD_INT, {2, 0})
      .emit(OP_RETURN, {0})
      .label("after")
      .emit(OP_MAKE_FUN, {1, 1, "end"})
      .label("end")
      .emit(OP_LOAD_INT, {40, 0})
      .emit(OP_RETURN, {0})
      .emit(OP_THROW);
  // Record 2 starts just after the second MAKE_FUN, but that instruction names function 1, so
  // nothing makes function 2. The highest register in the whole code is r40, hence 41.
  const std::vector<int> tops = tops_of(a, {"body", "end"});
  EXPECT_EQ(tops[1], 41);
  EXPECT_EQ(tops[2], 41);
  EXPECT_EQ(tops[0], 41);
}

TEST(RegisterTopsTest, UnverifiedRecordsReachEveryAddressableRegister) {
  EXPECT_EQ(FunctionRecord().register_top, 128);
}

}  // namespace
}  // namespace moss
