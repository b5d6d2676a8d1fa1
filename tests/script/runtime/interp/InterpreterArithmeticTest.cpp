/*
 * Runs ARITH, BITWISE, UNARY and the fused compares, mostly on numbers, and checks value, type and
 * error. Each case becomes a small unit: the operands go into the value table of the spec,
 * LOAD_VALUE brings them into registers, the tested instruction works on them, and PUSH with
 * RETURN hands back the answer. Errors are read from exception_ after the run.
 */
#include <climits>
#include <cmath>

#include "../InterpreterFixture.h"
#include "script/runtime/Messages.h"

namespace moss {
namespace {

using test::InstructionAssembler;

class InterpreterArithmeticTest : public test::InterpreterTest {
 protected:
  // Runs `lhs <op kind> rhs` through one ARITH or BITWISE instruction.
  AnyRef compute(Opcode opcode, int kind, const Any& lhs, const Any& rhs) {
    test::UnitSpec spec;
    spec.values = {lhs, rhs};
    InstructionAssembler a;
    // r0 holds the left operand and later the result, r1 the right operand. The final 2 is the
    // first register for the arguments of an operator call, so it lies above both operands.
    a.emit(OP_LOAD_VALUE, {0, 0})
        .emit(OP_LOAD_VALUE, {1, 1})
        .emit(opcode, {0, kind, 0, 1, 2})
        .emit(OP_PUSH, {0})
        .emit(OP_RETURN, {1});
    return run(a, 1, spec)[0];
  }
};

struct IntCase {
  Opcode opcode;
  int kind;
  int lhs, rhs, expected;
};

TEST_F(InterpreterArithmeticTest, IntOperationsWrapAndTruncate) {
  // Division truncates toward zero and the remainder takes the sign of the left operand: -7 / 2 is
  // -3 with remainder -1, and 7 mod -2 is 1. Overflow keeps the low 32 bits, so 65536 * 65536
  // gives 0. A shift by 33 acts as a shift by 1. USHR fills with zeros, so -8 shifted by 28 leaves
  // its top four bits, 15.
  const IntCase cases[] = {
      {OP_ARITH, ARITH_DIV, 7, 2, 3},
      {OP_ARITH, ARITH_DIV, -7, 2, -3},
      {OP_ARITH, ARITH_MOD, -7, 2, -1},
      {OP_ARITH, ARITH_MOD, 7, -2, 1},
      {OP_ARITH, ARITH_ADD, INT_MAX, 1, INT_MIN},
      {OP_ARITH, ARITH_MUL, 65536, 65536, 0},
      {OP_ARITH, ARITH_SUB, INT_MIN, 1, INT_MAX},
      {OP_ARITH, ARITH_DIV, INT_MIN, -1, INT_MIN},  // must not trap
      {OP_ARITH, ARITH_MOD, INT_MIN, -1, 0},
      {OP_ARITH, ARITH_ADD | kAssignKindBit, 2, 3, 5},
      {OP_BITWISE, BITWISE_SHL, 1, 33, 2},
      {OP_BITWISE, BITWISE_SHR, -8, 1, -4},
      {OP_BITWISE, BITWISE_USHR, -8, 28, 15},
      {OP_BITWISE, BITWISE_AND, 12, 10, 8},
      {OP_BITWISE, BITWISE_OR, 12, 10, 14},
      {OP_BITWISE, BITWISE_XOR, 12, 10, 6},
  };
  for (const IntCase& c : cases) {
    AnyRef r = compute(c.opcode, c.kind, Any(c.lhs), Any(c.rhs));
    ASSERT_TRUE(r.is_int()) << c.lhs << " kind " << c.kind << " " << c.rhs << ": " << exception_text();
    EXPECT_EQ(r.ivalue(), c.expected) << c.lhs << " kind " << c.kind << " " << c.rhs;
  }
}

TEST_F(InterpreterArithmeticTest, FloatsMixWithIntsInSinglePrecision) {
  struct FloatCase {
    int kind;
    Any lhs, rhs;
    float expected;
  };
  // One Float operand is enough to make the result a Float: 7.0f / 2 is 3.5 where two Ints would
  // give 3. Results are compared exactly, so the expected product is spelled as the same float
  // expression.
  const FloatCase cases[] = {
      {ARITH_DIV, Any(7.0f), Any(2), 3.5f},
      {ARITH_ADD, Any(1), Any(0.5f), 1.5f},
      {ARITH_MOD, Any(5.5f), Any(2), 1.5f},
      {ARITH_MOD, Any(-5.5f), Any(2.0f), -1.5f},
      {ARITH_MUL, Any(0.1f), Any(3), 0.1f * 3.0f},
  };
  for (const FloatCase& c : cases) {
    AnyRef r = compute(OP_ARITH, c.kind, c.lhs, c.rhs);
    ASSERT_TRUE(r.is_float()) << exception_text();
    EXPECT_EQ(r.fvalue(), c.expected);
  }
}

TEST_F(InterpreterArithmeticTest, DivisionByZeroRaisesRuntimeError) {
  const std::string expected = message_text("MRE1024", {});
  // A Float zero raises the error as well, instead of giving infinity or NaN, and so does a Float
  // divided by the Int 0.
  const struct {
    int kind;
    Any lhs, rhs;
  } cases[] = {{ARITH_DIV, Any(1), Any(0)},
               {ARITH_MOD, Any(1), Any(0)},
               {ARITH_DIV, Any(1.0f), Any(0.0f)},
               {ARITH_MOD, Any(1.0f), Any(0.0f)},
               {ARITH_DIV, Any(1.0f), Any(0)}};
  for (const auto& c : cases) {
    compute(OP_ARITH, c.kind, c.lhs, c.rhs);
    ASSERT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError))) << c.kind;
    EXPECT_EQ(exception_message(), expected);
  }
}

TEST_F(InterpreterArithmeticTest, UnaryOperationsOnNumbers) {
  const struct {
    int kind;
    Any value;
    Any expected;
  } cases[] = {{UNARY_INC, Any(INT_MAX), Any(INT_MIN)}, {UNARY_DEC, Any(0), Any(-1)}, {UNARY_NEG, Any(5), Any(-5)},
               {UNARY_COM, Any(0), Any(-1)},           {UNARY_POS, Any(3), Any(3)},  {UNARY_NEG, Any(2.5f), Any(-2.5f)},
               {UNARY_INC, Any(0.5f), Any(1.5f)}};
  for (const auto& c : cases) {
    test::UnitSpec spec;
    spec.values = {c.value};
    InstructionAssembler a;
    a.emit(OP_LOAD_VALUE, {0, 0}).emit(OP_UNARY, {1, c.kind, 0, 2}).emit(OP_PUSH, {1}).emit(OP_RETURN, {1});
    AnyRef r = run(a, 1, spec)[0];
    EXPECT_TRUE(raw_equal(r, c.expected)) << "kind " << c.kind << ": " << exception_text();
  }
}

TEST_F(InterpreterArithmeticTest, FusedCompareBranchesOnNumbersAndIdentity) {
  // r0 <kind> r1: answers 1 on the then branch and 0 on the else branch.
  auto decide = [&](int kind, const Any& lhs, const Any& rhs, Opcode opcode = OP_IF_COMPARE) {
    test::UnitSpec spec;
    spec.values = {lhs, rhs};
    InstructionAssembler a;
    a.emit(OP_LOAD_VALUE, {0, 0}).emit(OP_LOAD_VALUE, {1, 1});
    if (opcode == OP_IF_COMPARE) a.emit(OP_IF_COMPARE, {kind, 0, 1, 3});
    else a.emit(opcode, {0, 1, 0});
    // Neither compare names r2 and nothing here loads it: the outcome has to come from the
    // compare, while the IF after it supplies the two targets.
    a.emit(OP_IF, {2, "then", "else"})
        .label("then")
        .emit(OP_LOAD_INT, {0, 1})
        .emit(OP_GOTO, {"end"})
        .label("else")
        .emit(OP_LOAD_INT, {0, 0})
        .label("end")
        .emit(OP_PUSH, {0})
        .emit(OP_RETURN, {1});
    AnyRef r = run(a, 1, spec)[0];
    EXPECT_TRUE(exception_.is_null()) << exception_text();
    return r.is_int() && r.ivalue() == 1;
  };
  // The Int 1 equals 1.0f under COMPARE_EQ, but raw equality tells the two types apart. NaN is not
  // less than any number, so that case takes the else branch.
  EXPECT_TRUE(decide(COMPARE_EQ, Any(1), Any(1.0f)));
  EXPECT_FALSE(decide(0, Any(1), Any(1.0f), OP_IF_RAW_EQ));
  EXPECT_TRUE(decide(0, Any(1), Any(1), OP_IF_RAW_EQ));
  EXPECT_TRUE(decide(COMPARE_LT, Any(-1), Any(0)));
  EXPECT_FALSE(decide(COMPARE_LT, Any(2.0f), Any(1)));
  EXPECT_FALSE(decide(COMPARE_LT, Any(std::nanf("")), Any(1.0f)));
  EXPECT_TRUE(decide(COMPARE_EQ, null_value(), null_value()));
}

}  // namespace
}  // namespace moss
