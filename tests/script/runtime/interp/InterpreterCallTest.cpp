/*
 * Checks what happens to values where script code calls and returns: how results are fitted to the
 * number the caller wants, how arguments bind to parameters, how a missing member is reported and
 * which code is refused. The tests assemble small units, run them through the fixture or a
 * ScriptCall, then read the results and exception_. When values outnumber their places, the
 * surplus folds into a Values chain in the last place; a chain in last position spreads out again
 * when more values are wanted.
 */
#include "../InterpreterFixture.h"
#include "script/runtime/Messages.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ValueAdjust.h"
#include "script/runtime/values/Arguments.h"
#include "script/runtime/values/Values.h"

namespace moss {
namespace {

using test::InstructionAssembler;

class InterpreterCallTest : public test::InterpreterTest {
 protected:
  // A top level that pushes the Ints 1..count and returns them.
  AnyRef returning(int count) {
    InstructionAssembler a;
    // r0 is reused for each value, because PUSH has already set the previous one aside. RETURN
    // then hands over the pushed values, none when count is 0.
    for (int i = 1; i <= count; ++i) a.emit(OP_LOAD_INT, {0, i}).emit(OP_PUSH, {0});
    a.emit(OP_RETURN, {count});
    return build(a);
  }

  static std::vector<int> ints_of_chain(const Any& value) {
    std::vector<int> out;
    // Takes the head of each node and moves on to its tail until that is no Values. A value that
    // is no chain gives an empty list, and each head must be an Int.
    for (Any v = value; Values* node = as_values(v); v = node->tail()) out.push_back(node->head().ivalue());
    return out;
  }
};

TEST_F(InterpreterCallTest, ResultsAreAdjustedToWhatTheCallerWants) {
  std::vector<AnyRef> one = call(returning(3), 1);
  EXPECT_EQ(ints_of_chain(one[0]), (std::vector<int>{1, 2, 3}));

  std::vector<AnyRef> two = call(returning(0), 2);
  EXPECT_TRUE(two[0].is_undefined());
  EXPECT_TRUE(two[1].is_undefined());

  std::vector<AnyRef> exact = call(returning(2), 2);
  EXPECT_EQ(exact[0].ivalue(), 1);
  EXPECT_EQ(exact[1].ivalue(), 2);

  std::vector<AnyRef> more = call(returning(1), 3);
  EXPECT_EQ(more[0].ivalue(), 1);
  EXPECT_TRUE(more[1].is_undefined());
  EXPECT_TRUE(more[2].is_undefined());
  EXPECT_TRUE(exception_.is_null());
}

TEST_F(InterpreterCallTest, AChainReturnedAloneSpreadsOverWantedResults) {
  test::UnitSpec spec;
  spec.values = {make_values({Any(1), Any(2), Any(3)})};
  InstructionAssembler a;
  a.emit(OP_LOAD_VALUE, {0, 0}).emit(OP_PUSH, {0}).emit(OP_RETURN, {1});
  std::vector<AnyRef> r = run(a, 3, spec);
  EXPECT_EQ(r[0].ivalue(), 1);
  EXPECT_EQ(r[1].ivalue(), 2);
  EXPECT_EQ(r[2].ivalue(), 3);
}

TEST_F(InterpreterCallTest, AdjustingFoldsTheSurplusWithoutLosingValues) {
  Any slots[4] = {Any(1), Any(2), Any(3), Any(4)};
  // The arguments are the slots, how many are filled and how many are wanted. Slot 0 keeps 1, and
  // slot 1, the last one wanted, takes the chain 2, 3, 4.
  adjust_values(slots, 4, 2);
  EXPECT_EQ(slots[0].ivalue(), 1);
  EXPECT_EQ(ints_of_chain(slots[1]), (std::vector<int>{2, 3, 4}));

  // Spreading a chain longer than the room left puts the rest in the last slot.
  Any spread[3] = {Any(0), make_values({Any(1), Any(2), Any(3)})};
  AnyRef keep = spread[1];
  // Two filled slots become three, so the array needs room for the larger count. The chain sits in
  // slot 1: its first value stays there and the other two share slot 2.
  adjust_values(spread, 2, 3);
  EXPECT_EQ(spread[0].ivalue(), 0);
  EXPECT_EQ(spread[1].ivalue(), 1);
  EXPECT_EQ(ints_of_chain(spread[2]), (std::vector<int>{2, 3}));

  Any none[2] = {Any(7), Any(8)};
  adjust_values(none, 2, 0);  // wanting nothing changes nothing
  EXPECT_EQ(none[0].ivalue(), 7);
}

TEST_F(InterpreterCallTest, ScriptFunctionBindsParametersByPositionAndName) {
  // f(a, b) returns a and b; called as f(1), f(1, b: 7) and f(1, 2, 3).
  test::UnitSpec spec;
  const int a_name = id(spec, "a");
  // The index is not needed, but the order is: the record stores only first_identifier and counts,
  // so b has to be entered right after a and before f.
  id(spec, "b");
  const int f_name = id(spec, "f");
  FunctionRecord f;
  f.kind = FUNCTION_METHOD;
  f.first_identifier = static_cast<std::uint16_t>(a_name);
  f.variable_count = 2;
  f.parameters = 2;
  f.required_parameters = 1;
  f.name = static_cast<std::uint16_t>(f_name);
  InstructionAssembler a;
  a.emit(OP_MAKE_FUN, {0, 1, "after"}).label("body");
  // Parameters lie below the base, the first one lowest: with two of them, a is r-2 and b is r-1.
  a.emit(OP_PUSH, {-2}).emit(OP_PUSH, {-1}).emit(OP_RETURN, {2}).label("after");
  a.emit(OP_PUSH, {0}).emit(OP_RETURN, {1});
  f.pc = a.offset_of("body");
  spec.functions = {f};
  AnyRef code = build(a, spec);
  AnyRef fun = call(code, 1)[0];
  ASSERT_TRUE(as_script_function(fun)) << exception_text();

  std::vector<AnyRef> r = call(fun, 2, {Any(1)});
  EXPECT_EQ(r[0].ivalue(), 1);
  EXPECT_TRUE(r[1].is_undefined());

  {
    ScriptCall named(vm(), 2);
    named.arg(Any(1)).named_arg(make_interned("b"), Any(7));
    named.invoke(fun);
    EXPECT_EQ(named.result(1).ivalue(), 7);
    EXPECT_TRUE(named.take_exception().is_null());
  }

  call(fun, 1, {Any(1), Any(2), Any(3)});
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::ArgumentError)));
  EXPECT_EQ(exception_message(),
            message_text("MRE1006", {{"object", make_interned("f")}, {"min", Any(1)}, {"max", Any(2)}, {"value", Any(3)}}));

  // Repeated failed calls leave no frames behind.
  const int frames = vm().frame_count();
  for (int i = 0; i < 5; ++i) call(fun, 1, {});
  EXPECT_EQ(vm().frame_count(), frames);
}

TEST_F(InterpreterCallTest, ArgumentsPrintOrderedThenNamed) {
  const Any values[] = {Any(1), Any(2), make_interned("x"), Any(3)};
  // Two ordered values come first, then one named pair as name and value: 2 + 2 * 1 = 4 entries.
  // size() counts the ordered ones only.
  AnyRef args = make_arguments(values, 2, 1);
  EXPECT_EQ(text(as_arguments(args)->to_s()), "(0:1, 1:2, x:3)");
  EXPECT_EQ(as_arguments(args)->size(), 2);
  EXPECT_TRUE(as_arguments(args)->at(5).is_undefined());
  EXPECT_EQ(as_arguments(args)->named_value(make_interned("x")).ivalue(), 3);
}

TEST_F(InterpreterCallTest, SendWithNoErrorFlagGivesUndefinedForAMissingMember) {
  test::UnitSpec spec;
  const int missing = id(spec, "no_such_member");
  InstructionAssembler a;
  a.emit(OP_LOAD_INT, {0, 5})
      .emit(OP_SEND, {1, 1, 0, missing, 0, 2, 0, 0, kFlagNoError})
      .emit(OP_PUSH, {1})
      .emit(OP_RETURN, {1});
  EXPECT_TRUE(run(a, 1, spec)[0].is_undefined());
  EXPECT_TRUE(exception_.is_null());

  InstructionAssembler b;
  b.emit(OP_LOAD_INT, {0, 5}).emit(OP_SEND, {1, 1, 0, missing, 0, 2, 0, 0, 0}).emit(OP_RETURN, {0});
  run(b, 1, spec);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::UnsupportedError)));
}

TEST_F(InterpreterCallTest, MemberOfANonObject) {
  test::UnitSpec spec;
  const int name = id(spec, "x");
  InstructionAssembler a;
  a.emit(OP_LOAD_INT, {0, 5}).emit(OP_MEMBER, {1, 0, name, 0, kFlagNoError}).emit(OP_PUSH, {1}).emit(OP_RETURN, {1});
  EXPECT_TRUE(run(a, 1, spec)[0].is_undefined());
  InstructionAssembler b;
  b.emit(OP_LOAD_INT, {0, 5}).emit(OP_MEMBER, {1, 0, name, 0, 0}).emit(OP_RETURN, {0});
  run(b, 1, spec);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::UnsupportedError)));
}

TEST_F(InterpreterCallTest, OnceSkipsItsInitialiserAfterTheFirstRun) {
  // Each run increments a counter in r-1 only while the once slot is unset.
  test::UnitSpec spec;
  spec.once_slots = 1;
  spec.values = {make_interned("first")};
  InstructionAssembler a;
  // The slot starts unset, so the first run loads the text and SET_ONCE stores it in slot 0. Both
  // paths meet at done, where r0 must hold the value, whether just loaded or taken from the slot.
  a.emit(OP_ONCE, {0, "done", 0}).emit(OP_LOAD_VALUE, {0, 0}).emit(OP_SET_ONCE, {0, 0}).label("done");
  a.emit(OP_PUSH, {0}).emit(OP_RETURN, {1});
  AnyRef code = build(a, spec);
  EXPECT_EQ(text(call(code, 1)[0]), "first");
  as_code(code)->set_once(0, Any(false));  // any value but undefined counts as set
  EXPECT_FALSE(call(code, 1)[0].is_true());
}

TEST_F(InterpreterCallTest, DamagedCodeIsRefusedBeforeItRuns) {
  InstructionAssembler a;
  a.emit(OP_GOTO, {"x"}).label("x");
  AnyRef code = build(a);
  // The byte changes after build has finished, so the check has to happen at the call. The GOTO
  // takes bytes 0 to 2, which makes offset 1 no instruction start.
  as_code(code)->tables().bytecode[2] = 1;  // into the middle of the GOTO
  call(code, 1);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError)));
  EXPECT_EQ(exception_message(), message_text("MRE1009", {}));
}

TEST_F(InterpreterCallTest, CallArgumentsBelowTheBaseAreRefused) {
  // The function calls itself with its arguments 42 registers below its base:
  // each level would start lower, until reading below the register store.
  InstructionAssembler a;
  // The call passes no arguments, so the refusal has to come from where the argument range starts
  // and not from its length.
  a.emit(OP_LOAD_CALLEE, {0}).emit(OP_CALL, {0, 0, 0, 0, -42, 0, 0, 0}).emit(OP_RETURN, {0});
  call(build(a), 1);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError)));
  EXPECT_EQ(exception_message(), message_text("MRE1009", {}));
}

}  // namespace
}  // namespace moss
