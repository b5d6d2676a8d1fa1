/*
 * Checks what bytecode sees of variables and members: closures over block scopes, the scope object
 * made for debugging, class bodies and spread arguments. Variables have negative registers counted
 * back from the base, so the last one is -1, while temporaries count up from r0. Opening a block
 * moves the base up by its number of variables and closing it moves the base back, which renumbers
 * the temporaries that stay alive. Function bodies sit inline, and OP_MAKE_FUN jumps over them to
 * its label.
 */
#include "../InterpreterFixture.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/values/Arguments.h"

namespace moss {
namespace {

using test::InstructionAssembler;

class InterpreterScopeTest : public test::InterpreterTest {};

TEST_F(InterpreterScopeTest, ClosureSeesItsScopeWhileOpenAndItsLastValueAfter) {
  test::UnitSpec spec;
  const int x = id(spec, "x");
  ScopeRecord block;
  // The flag lets closures made in the block reach its variables; the next test shows a closure
  // without it.
  block.flags = kScopeCaptured;
  block.first_identifier = static_cast<std::uint16_t>(x);
  block.variable_count = 1;
  spec.scopes = {block};
  InstructionAssembler a;
  // x is 5 when the closure is made and 9 when it is first called, so r1 gets 9 only if the
  // closure reads the live variable. After the block ends the function is in r1 and that result in
  // r2. The second call must find 9 in what the closure kept, and answers into r3.
  a.emit(OP_SCOPE_BEGIN, {0})
      .emit(OP_LOAD_INT, {-1, 5})
      .emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_LOCAL_VARIABLE, {0, 0, 1})  // x: one function scope out
      .emit(OP_PUSH, {0})
      .emit(OP_RETURN, {1})
      .label("after")
      .emit(OP_LOAD_INT, {-1, 9})
      .emit(OP_CALL, {1, 1, 0, 0, 3, 0, 0, 0})
      .emit(OP_SCOPE_END)  // the base moves down: r0 is now r1, r1 is r2
      .emit(OP_CALL, {3, 1, 1, 0, 4, 0, 0, 0})
      .emit(OP_PUSH, {2})
      .emit(OP_PUSH, {3})
      .emit(OP_RETURN, {2});
  FunctionRecord f;
  f.pc = a.offset_of("body");
  f.kind = FUNCTION_FUN;
  f.flags = kScopeCaptured;
  spec.functions = {f};
  std::vector<AnyRef> r = run(a, 2, spec);
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  EXPECT_EQ(r[0].ivalue(), 9);
  EXPECT_EQ(r[1].ivalue(), 9);
}

TEST_F(InterpreterScopeTest, ClosureInAnUncapturedScopeHasNoOuterUnlessDebugging) {
  test::UnitSpec spec;
  ScopeRecord block;  // not captured
  block.first_identifier = static_cast<std::uint16_t>(id(spec, "x"));
  block.variable_count = 1;
  spec.scopes = {block};
  InstructionAssembler a;
  // The function is pushed before OP_SCOPE_END, while it is still r0.
  a.emit(OP_SCOPE_BEGIN, {0})
      .emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_RETURN, {0})
      .label("after")
      .emit(OP_PUSH, {0})
      .emit(OP_SCOPE_END)
      .emit(OP_RETURN, {1});
  FunctionRecord f;
  f.pc = a.offset_of("body");
  f.kind = FUNCTION_FUN;
  spec.functions = {f};
  // Answers undefined for anything but a script function, so a wrong result isn't mistaken for a
  // function with no outer scope.
  auto outer_of = [](const AnyRef& function) {
    auto* made = dynamic_cast<MethodFunction*>(function.base());
    return made ? AnyRef(made->outer()) : AnyRef(undefined_value());
  };

  std::vector<AnyRef> plain = run(a, 1, spec);
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  EXPECT_TRUE(outer_of(plain[0]).is_null());

  debug::state().enable();
  // The same code and spec as before: only the debugging state differs.
  std::vector<AnyRef> debugging = run(a, 1, spec);
  // Switched off before the first assertion. A failing ASSERT leaves the test at once and would
  // keep debugging on for the tests after it.
  debug::state().disable();
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  const AnyRef outer = outer_of(debugging[0]);
  auto* frame = dynamic_cast<Frame*>(outer.base());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->variable_count(), 1);
  // The scope object carries the variable's name as well, though the block wasn't marked as
  // captured.
  EXPECT_EQ(string_view_of(frame->variable_name(0)), "x");
}

TEST_F(InterpreterScopeTest, ClassBodyDefinesMembers) {
  test::UnitSpec spec;
  const int member = id(spec, "_foo");
  const int name = id(spec, "foo");
  ClassRecord c;
  c.first_identifier = static_cast<std::uint16_t>(member);
  c.variable_count = 1;
  spec.classes = {c};
  InstructionAssembler a;
  // The class is built in r0 and 42 in r1 becomes its member "foo", which OP_MEMBER then reads
  // back from the class into r3. "_foo" is only the name of the class record's own variable.
  a.emit(OP_CLASS_BEGIN, {0, 0})
      .emit(OP_LOAD_INT, {1, 42})
      .emit(OP_LOAD_CONSTANT, {2, 1})
      .emit(OP_DEFINE_CLASS_MEMBER, {0, name, 2, 0, 1})
      .emit(OP_CLASS_END, {0})
      .emit(OP_MEMBER, {3, 0, name, 0, 0})
      .emit(OP_PUSH, {3})
      .emit(OP_PUSH, {0})
      .emit(OP_RETURN, {2});
  std::vector<AnyRef> r = run(a, 2, spec);
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  EXPECT_EQ(r[0].ivalue(), 42);
  EXPECT_TRUE(dynamic_cast<Class*>(r[1].base()));
  // The class body has left no frame behind.
  EXPECT_EQ(vm().frame_count(), 1);
}

TEST_F(InterpreterScopeTest, SpreadArgumentsJoinTheCall) {
  // f(a, b) answers a and b; called as f(*Arguments([1], {b: 7})).
  test::UnitSpec spec;
  const int a_name = id(spec, "a");
  // The returned index isn't needed, but the call is: a function's names are consecutive from
  // first_identifier, so "b" must directly follow "a".
  id(spec, "b");
  // Positional values come first, then a name and a value for each named one: here one positional,
  // 1, and one pair, b and 7.
  const Any pair[] = {Any(1), make_interned("b"), Any(7)};
  spec.values = {make_arguments(pair, 1, 1)};
  InstructionAssembler a;
  // With two variables, a is -2 and b is -1. The spread call finds the Arguments in r1 and puts
  // its two answers into r2 and r3.
  a.emit(OP_MAKE_FUN, {0, 1, "after"})
      .label("body")
      .emit(OP_PUSH, {-2})
      .emit(OP_PUSH, {-1})
      .emit(OP_RETURN, {2})
      .label("after")
      .emit(OP_LOAD_VALUE, {1, 0})
      .emit(OP_CALL, {2, 2, 0, 0, 1, 0, 0, kFlagSpread})
      .emit(OP_PUSH, {2})
      .emit(OP_PUSH, {3})
      .emit(OP_RETURN, {2});
  FunctionRecord f;
  f.pc = a.offset_of("body");
  f.kind = FUNCTION_METHOD;
  f.first_identifier = static_cast<std::uint16_t>(a_name);
  f.variable_count = 2;
  f.parameters = 2;
  spec.functions = {f};
  std::vector<AnyRef> r = run(a, 2, spec);
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  EXPECT_EQ(r[0].ivalue(), 1);
  EXPECT_EQ(r[1].ivalue(), 7);
}

}  // namespace
}  // namespace moss
