/*
 * Pins the bytecode format from two sides: the opcode numbers with their instruction lengths, and
 * the text the Disassembler prints for assembled code. The listing tests build code with
 * InstructionAssembler, copy it into a CodeTables and compare the whole listing, so a wrong length
 * shows up as a wrong offset on the next line. Both edit the tables after assembly to get bytes
 * they did not emit.
 */
#include <gtest/gtest.h>

#include "script/runtime/code/Disassembler.h"
#include "script/runtime/code/Instructions.h"
#include "../InstructionAssembler.h"

namespace moss {
namespace {

TEST(InstructionSetTest, LengthsFollowTheOpcodeTable) {
  // Indexed by opcode number, with the opcode byte itself counted: entry 31 is 11 for SEND, which
  // is why the SEND at 0009 in the listing below is followed by 0020.
  const int expected[60] = {1, 3, 4, 3, 3, 2, 2, 3, 7, 5, 6, 6, 5, 5, 3, 3, 6, 5, 4, 4,
                            6, 3, 2, 2, 4, 5, 5, 5, 5, 4, 9, 11, 6, 5, 3, 1, 2, 4, 1, 6,
                            6, 4, 2, 3, 2, 4, 3, 4, 2, 8, 7, 6, 6, 3, 1, 3, 1, 1, 2, 1};
  for (int op = 0; op < 60; ++op) EXPECT_EQ(instruction_length(op), expected[op]) << kInstructions[op].name;
  // The walkers of the code generator see no length for NOP and above; the
  // interpreter runs NOP as one byte.
  EXPECT_EQ(instruction_length(OP_NOP), 0);
  EXPECT_EQ(instruction_length(200), 0);
  EXPECT_EQ(kInstructions[OP_NOP].length, 1);
}

TEST(InstructionSetTest, OpcodeNumbersAreFixed) {
  EXPECT_EQ(OP_LINE, 0);
  EXPECT_EQ(OP_CALL, 30);
  EXPECT_EQ(OP_SEND, 31);
  EXPECT_EQ(OP_RETURN, 36);
  EXPECT_EQ(OP_EXIT, 38);
  EXPECT_EQ(OP_MAKE_FUN, 51);
  EXPECT_EQ(OP_THROW, 57);
  EXPECT_EQ(OP_NOP, 60);
  EXPECT_EQ(kInstructions[OP_IF_COMPARE].name, "IF_COMPARE");
}

TEST(DisassemblerTest, ListsOperandsByKind) {
  test::InstructionAssembler a;
  a.emit(OP_LOAD_INT, {-1, -7})
      .label("top")
      .emit(OP_ARITH, {0, ARITH_DIV, -1, 1, 2})
      .emit(OP_SEND, {0, 1, 0, 3, 0, 1, 0, 0, kFlagNoError})
      .emit(OP_SEND, {0, 1, 0, -2, 0, 1, 0, 0, kFlagKeyRegister})
      .emit(OP_GOTO, {"top"})
      .emit(OP_LOAD_VALUE, {0, 9})
      .emit(OP_THROW);
  CodeTables tables;
  a.into(tables);
  tables.bytecode.push_back(99);
  Disassembler plain;
  EXPECT_EQ(plain.listing(tables),
            "0000  LOAD_INT r-1, -7\n"
            "0003  ARITH r0, 4, r-1, r1, r2\n"
            "0009  SEND r0, 1, r0, #3, r0, r1, 0, 0, 16\n"
            "0020  SEND r0, 1, r0, r-2, r0, r1, 0, 0, 4\n"
            "0031  GOTO ->0003\n"
            "0034  LOAD_VALUE r0, V9\n"
            "0038  THROW\n"
            "0039  .byte 99\n");
  // The callback turns identifier index 3 into id3; without one the listing falls back to #3.
  Disassembler named([](std::uint16_t i) { return "id" + std::to_string(i); });
  int length = 0;
  EXPECT_EQ(named.instruction(tables, 9, length), "0009  SEND r0, 1, r0, \"id3\", r0, r1, 0, 0, 16");
  EXPECT_EQ(length, 11);
}

TEST(DisassemblerTest, BreakpointShowsTheReplacedInstruction) {
  test::InstructionAssembler a;
  a.emit(OP_LOAD_INT, {0, 5}).emit(OP_THROW);
  CodeTables tables;
  a.into(tables);
  tables.bytecode[0] = OP_BREAKPOINT;
  // The line entry for pc 0 keeps the opcode that the breakpoint overwrote. The listing needs it
  // for the name, the operands and the length 3 that puts THROW at 0003.
  tables.lines.push_back({0, 1, OP_LOAD_INT, 0});
  EXPECT_EQ(Disassembler().listing(tables), "0000  BREAKPOINT LOAD_INT r0, 5\n0003  THROW\n");
}

}  // namespace
}  // namespace moss
