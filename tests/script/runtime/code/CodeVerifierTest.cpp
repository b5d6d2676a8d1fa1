/*
 * Checks the verifier from both sides: well-formed bytecode must give an empty message, and each
 * damaged unit must give some message. A Unit assembles a small body, adds the closing THROW and
 * fills in minimal tables, so that a case differs from valid code in one respect. Damage comes
 * either from bad operands in the body or from a change to the finished tables, applied after
 * assembly and before verification.
 */
#include <gtest/gtest.h>

#include <functional>

#include "script/runtime/code/CodeVerifier.h"
#include "../InstructionAssembler.h"

namespace moss {
namespace {

using test::InstructionAssembler;

// A small unit that passes: top-level function record 0, one block scope, one
// class with two instance variables, one handler.
struct Unit {
  CodeTables tables;
  // Four identifiers, two constant values and one once slot, so the highest valid indexes are 3, 1
  // and 0. The tables below need only these counts, not the names and values themselves.
  CodeTableSizes sizes{4, 2, 1};

  explicit Unit(const std::function<void(InstructionAssembler&)>& body) {
    InstructionAssembler a;
    body(a);
    // The bytecode has to end in THROW, and adding it here also gives a label at the end of a body
    // an instruction to point at.
    a.emit(OP_THROW);
    a.into(tables);
    FunctionRecord top;
    top.kind = FUNCTION_FUN;
    top.flags = kScopeRestParameter;
    // The one variable is already taken by the rest parameter, which is why a single ordinary
    // parameter is enough to exceed it in one of the cases below.
    top.variable_count = 1;
    tables.functions.push_back(top);
    tables.scopes.push_back(ScopeRecord{});
    ClassRecord c;
    c.instance_variable_count = 2;
    // No handler record is added, so even index 0 is out of range for TRY_BEGIN.
    tables.classes.push_back(c);
  }

  std::string verify() {
    std::vector<bool> starts;
    return CodeVerifier::verify(tables, sizes, starts);
  }
};

TEST(CodeVerifierTest, AcceptsWellFormedCode) {
  Unit unit([](InstructionAssembler& a) {
    // The comparison is followed directly by IF because the two form one fused test; a comparison
    // without that IF is refused. The jumps go both forward and backward.
    a.emit(OP_LOAD_INT, {0, 1})
        .label("loop")
        .emit(OP_IF_COMPARE, {COMPARE_LT, 0, 1, 2})
        .emit(OP_IF, {3, "body", "done"})
        .label("body")
        .emit(OP_SEND, {0, 1, 0, 3, 0, 1, 0, 0, 0})
        .emit(OP_GOTO, {"loop"})
        .label("done")
        .emit(OP_INSTANCE_VARIABLE, {0, 1, 0})
        .emit(OP_LOAD_VALUE, {0, 1})
        .emit(OP_ONCE, {0, "done", 0})
        .emit(OP_RETURN, {0});
  });
  std::vector<bool> starts;
  EXPECT_EQ(CodeVerifier::verify(unit.tables, unit.sizes, starts), "");
  // One entry per byte plus one for the position just past the end.
  ASSERT_EQ(starts.size(), unit.tables.bytecode.size() + 1);
  EXPECT_TRUE(starts[0]);
  // LOAD_INT takes 3 bytes, the opcode and two one-byte operands, so offset 1 is an operand and
  // the next instruction starts at 3.
  EXPECT_FALSE(starts[1]);
  EXPECT_TRUE(starts[3]);
}

TEST(CodeVerifierTest, CallsMayTakeVariablesBelowTheBase) {
  // Only the argument block must start at or above the base; callee, results
  // and operands may be the frame's variables.
  Unit unit([](InstructionAssembler& a) {
    // Here -1 names a variable of the frame as result or callee, while the argument block starts
    // at 0, the lowest position allowed.
    a.emit(OP_CALL, {-1, 1, -1, 0, 0, 0, 0, 0})
        .emit(OP_ARITH, {-1, ARITH_ADD, -1, -1, 0})
        .emit(OP_SEND, {-1, 1, -1, 3, -1, 0, 0, 0, 0});
  });
  EXPECT_EQ(unit.verify(), "");
}

struct BadCase {
  const char* name;
  std::function<void(InstructionAssembler&)> body;
  // Runs on the finished unit, for faults the assembler cannot write, such as a jump into an
  // operand or a cleared function table. Cases whose body is already wrong use none.
  std::function<void(Unit&)> damage;
};

TEST(CodeVerifierTest, RefusesDamagedCode) {
  const auto none = [](Unit&) {};
  // Jump into an operand: LOAD_INT fills bytes 0 to 2 and GOTO starts at 3, so the offset -1 lands
  // on byte 2. Past the registers: two results from register 127 would need 128, and nine values
  // from 120 would also end at 128. Scope names: two from index 3 reach 4, but there are four
  // identifiers, 0 to 3. Breakpoints: the line record keeps the opcode that the breakpoint
  // replaced, so that opcode is checked too; a kept SEND needs more operand bytes than the single
  // THROW after it provides.
  const BadCase cases[] = {
      {"opcode above 60", [](InstructionAssembler& a) { a.emit(OP_NOP); }, [](Unit& u) { u.tables.bytecode[0] = 61; }},
      {"jump into an operand", [](InstructionAssembler& a) { a.emit(OP_LOAD_INT, {0, 1}).emit(OP_GOTO, {"x"}).label("x"); },
       [](Unit& u) { u.tables.bytecode[5] = 0xFF; u.tables.bytecode[4] = 0xFF; }},
      {"jump past the end", [](InstructionAssembler& a) { a.emit(OP_GOTO, {"x"}).label("x"); },
       [](Unit& u) { u.tables.bytecode[2] = 40; }},
      {"cut-off instruction", [](InstructionAssembler& a) { a.emit(OP_NOP); },
       [](Unit& u) { u.tables.bytecode = {OP_LOAD_INT, 0}; }},
      {"no final THROW", [](InstructionAssembler& a) { a.emit(OP_NOP); },
       [](Unit& u) { u.tables.bytecode.back() = OP_NOP; }},
      {"constant index", [](InstructionAssembler& a) { a.emit(OP_LOAD_VALUE, {0, 2}); }, none},
      {"identifier index", [](InstructionAssembler& a) { a.emit(OP_FILELOCAL_VARIABLE, {0, 4}); }, none},
      {"once slot", [](InstructionAssembler& a) { a.emit(OP_SET_ONCE, {0, 1}); }, none},
      {"scope record", [](InstructionAssembler& a) { a.emit(OP_SCOPE_BEGIN, {1}); }, none},
      {"handler record", [](InstructionAssembler& a) { a.emit(OP_TRY_BEGIN, {0}); }, none},
      {"function record", [](InstructionAssembler& a) { a.emit(OP_MAKE_FUN, {0, 3, 0}); }, none},
      {"instance variable", [](InstructionAssembler& a) { a.emit(OP_INSTANCE_VARIABLE, {0, 2, 0}); }, none},
      {"constant kind", [](InstructionAssembler& a) { a.emit(OP_LOAD_CONSTANT, {0, 4}); }, none},
      {"unary kind", [](InstructionAssembler& a) { a.emit(OP_UNARY, {0, 5, 0, 1}); }, none},
      {"arith kind 6", [](InstructionAssembler& a) { a.emit(OP_ARITH, {0, 6, 0, 1, 2}); }, none},
      {"compare kind", [](InstructionAssembler& a) { a.emit(OP_IF_COMPARE, {3, 0, 1, 2}).emit(OP_IF, {0, "x", "x"}).label("x"); }, none},
      {"fused test without IF", [](InstructionAssembler& a) { a.emit(OP_IF_RAW_EQ, {0, 1, 0}).emit(OP_NOP); }, none},
      {"arguments past the registers", [](InstructionAssembler& a) { a.emit(OP_CALL, {0, 1, 0, 0, 120, 5, 2, 0}); }, none},
      {"results past the registers", [](InstructionAssembler& a) { a.emit(OP_CALL, {127, 2, 0, 0, 1, 0, 0, 0}); }, none},
      {"key register past 8 bits", [](InstructionAssembler& a) { a.emit(OP_MEMBER, {0, 0, 300, 0, kFlagKeyRegister}); }, none},
      {"unknown flag", [](InstructionAssembler& a) { a.emit(OP_MEMBER, {0, 0, 0, 0, 2}); }, none},
      // A callee's frame starts at its arguments: never below the caller's base.
      {"call arguments below the base", [](InstructionAssembler& a) { a.emit(OP_CALL, {0, 0, 0, 0, -42, 0, 0, 0}); }, none},
      {"send arguments below the base", [](InstructionAssembler& a) { a.emit(OP_SEND, {0, 1, 0, 3, 0, -1, 0, 0, 0}); }, none},
      {"unary operator base below the base", [](InstructionAssembler& a) { a.emit(OP_UNARY, {0, UNARY_NEG, 0, -1}); }, none},
      {"arith operator base below the base", [](InstructionAssembler& a) { a.emit(OP_ARITH, {0, ARITH_ADD, 0, 1, -1}); }, none},
      {"bitwise operator base below the base", [](InstructionAssembler& a) { a.emit(OP_BITWISE, {0, BITWISE_OR, 0, 1, -128}); }, none},
      {"index operator base below the base", [](InstructionAssembler& a) { a.emit(OP_AT, {0, 0, 1, -1}); }, none},
      {"index assignment base below the base", [](InstructionAssembler& a) { a.emit(OP_SET_AT, {0, 1, 2, -2}); }, none},
      {"comparison base below the base",
       [](InstructionAssembler& a) { a.emit(OP_IF_COMPARE, {COMPARE_LT, 0, 1, -1}).emit(OP_IF, {0, "x", "x"}).label("x"); }, none},
      {"property base below the base", [](InstructionAssembler& a) { a.emit(OP_PROPERTY, {0, 0, 3, -1}); }, none},
      {"property assignment base below the base", [](InstructionAssembler& a) { a.emit(OP_SET_PROPERTY, {0, 3, -1}); }, none},
      {"range base below the base", [](InstructionAssembler& a) { a.emit(OP_RANGE, {0, 0, 0, 1, -2}); }, none},
      {"adjust past the registers", [](InstructionAssembler& a) { a.emit(OP_ADJUST_VALUES, {120, 1, 9}); }, none},
      {"handler offset inside an instruction", [](InstructionAssembler& a) { a.emit(OP_LOAD_INT, {0, 1}); },
       [](Unit& u) { u.tables.handlers.push_back({0, 1, 0}); }},
      {"function record without top level", [](InstructionAssembler& a) { a.emit(OP_NOP); },
       [](Unit& u) { u.tables.functions.clear(); }},
      {"function parameters beyond its variables", [](InstructionAssembler& a) { a.emit(OP_NOP); },
       [](Unit& u) { u.tables.functions[0].parameters = 1; }},
      {"scope names beyond the identifiers", [](InstructionAssembler& a) { a.emit(OP_NOP); },
       [](Unit& u) { u.tables.scopes[0].first_identifier = 3; u.tables.scopes[0].variable_count = 2; }},
      {"breakpoint keeping a bad opcode", [](InstructionAssembler& a) { a.emit(OP_BREAKPOINT); },
       [](Unit& u) { u.tables.lines.push_back({0, 1, 70, 0}); }},
      {"breakpoint hiding a cut-off instruction", [](InstructionAssembler& a) { a.emit(OP_BREAKPOINT); },
       [](Unit& u) { u.tables.lines.push_back({0, 1, OP_SEND, 0}); }},
  };
  for (const BadCase& c : cases) {
    // A fresh unit per case keeps the damage of one from reaching the next.
    Unit unit(c.body);
    c.damage(unit);
    // Any message counts as a refusal; its wording is not compared. The case name is printed so
    // that a failure can be told apart in the loop.
    EXPECT_NE(unit.verify(), "") << c.name;
  }
}

}  // namespace
}  // namespace moss
