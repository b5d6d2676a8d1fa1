/*
 * Runs small hand-assembled bytecode programs and checks how exceptions leave them: the text of
 * the trace, catch and finally parts, rethrowing, and errors raised by the interpreter itself. A
 * test emits instructions into an assembler and fills a unit spec with the tables they index:
 * values, functions, handlers and lines. It then runs both through the fixture, which leaves an
 * uncaught exception in exception_. Label offsets are read only after the code is emitted, so
 * these tables are filled after the assembler.
 */
#include "../InterpreterFixture.h"
#include "script/runtime/Messages.h"

namespace moss {
namespace {

using test::InstructionAssembler;

class InterpreterExceptionTest : public test::InterpreterTest {
 protected:
  // A function record at `pc` with `variables` variables and no parameters.
  static FunctionRecord function_at(std::uint32_t pc, int name, int variables = 0) {
    FunctionRecord f;
    f.pc = pc;
    f.kind = FUNCTION_METHOD;
    f.name = static_cast<std::uint16_t>(name);
    f.variable_count = static_cast<std::uint16_t>(variables);
    return f;
  }
};

TEST_F(InterpreterExceptionTest, ThrowingAStringGivesARuntimeErrorWithOneLinePerFrame) {
  // toplevel (line 2) calls f, f (line 5) throws "abc".
  test::UnitSpec spec;
  spec.values = {make_string("abc")};
  const int f_name = id(spec, "f");
  InstructionAssembler a;
  a.emit(OP_LINE).emit(OP_MAKE_FUN, {0, 1, "after"});
  // r0 takes value 0 of the unit, the String "abc", and OP_THROW throws what was pushed last.
  a.label("f").emit(OP_LINE).emit(OP_LOAD_VALUE, {0, 0}).emit(OP_PUSH, {0}).emit(OP_THROW);
  a.label("after").emit(OP_LINE).emit(OP_CALL, {0, 1, 0, 0, 1, 0, 0, 0}).emit(OP_PUSH, {0}).emit(OP_RETURN, {1});
  spec.functions = {function_at(a.offset_of("f"), f_name)};
  // Each entry holds from its offset up to the next one's, so the order follows the code and not
  // the line numbers. The throw lies between "f" and "after" and gives 5; the call lies between
  // "after" and the end and gives 2.
  spec.lines = {{0, 1, 0, 0}, {a.offset_of("f"), 5, 0, 0}, {a.offset_of("after"), 2, 0, 0}, {a.size(), 3, 0, 0}};
  run(a, 1, spec);
  ASSERT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError))) << exception_text();
  EXPECT_EQ(exception_message(), "abc");
  // The innermost frame comes first, each with the line it had reached.
  EXPECT_EQ(exception_text(), "RuntimeError: abc\n\ttest.moss:5: in f\n\ttest.moss:2: in toplevel");
}

TEST_F(InterpreterExceptionTest, CatchReceivesTheExceptionAndFinallyRuns) {
  // try { 1 / 0 } catch e { r = e } finally { count + 1 }
  InstructionAssembler a;
  // r0 receives the exception and r1 counts runs of the finally part. The division raises, so
  // OP_PUSH_GOTO is skipped and the end offset that OP_POP_GOTO needs is the one already below the
  // exception. The catch pops the exception into r0, finally takes r1 from 0 to 1, and the jump to
  // "end" returns both.
  a.emit(OP_LOAD_INT, {1, 0})           // finally counter
      .emit(OP_TRY_BEGIN, {0})
      .emit(OP_LOAD_INT, {2, 1})
      .emit(OP_LOAD_INT, {3, 0})
      .emit(OP_ARITH, {2, ARITH_DIV, 2, 3, 4})
      .emit(OP_PUSH_GOTO, {"end"})
      .emit(OP_TRY_END)
      .label("catch")                   // the exception on top, the end offset below
      .emit(OP_TRY_BEGIN, {1})
      .emit(OP_POP, {0})
      .emit(OP_TRY_END)
      .label("finally")
      .emit(OP_UNARY, {1, UNARY_INC, 1, 5})
      .emit(OP_POP_GOTO)
      .label("end")
      .emit(OP_PUSH, {0})
      .emit(OP_PUSH, {1})
      .emit(OP_RETURN, {2});
  test::UnitSpec spec;
  // OP_TRY_BEGIN picks its entry by index. Entry 1 guards the catch part itself: it has no catch
  // position, so an exception thrown there would still go through finally.
  spec.handlers = {{a.offset_of("catch"), a.offset_of("finally"), a.offset_of("end")},
                   {0, a.offset_of("finally"), a.offset_of("end")}};
  std::vector<AnyRef> r = run(a, 2, spec);
  ASSERT_TRUE(exception_.is_null()) << exception_text();
  ASSERT_TRUE(r[0].is(exception_class(ErrorKind::RuntimeError)));
  EXPECT_EQ(text(as_exception(r[0])->message()), message_text("MRE1024", {}));
  // Exactly 1: the finally part ran, and ran once.
  EXPECT_EQ(r[1].ivalue(), 1);
}

TEST_F(InterpreterExceptionTest, ACatchThatLoopsBackIntoItsTryEndsWithinTheJumpBudget) {
  // The catch part starts before the try: every turn throws a new Array,
  // which becomes an exception through the Array's to_s, called on a nested
  // interpreter loop. A budget of about a thousand jumps ends it. (A catch
  // position of 0 means none: the loop starts after a first instruction.)
  InstructionAssembler a;
  // OP_LINE is there only to give "again" an offset other than 0.
  a.emit(OP_LINE).label("again").emit(OP_MAKE_ARRAY, {0}).emit(OP_TRY_BEGIN, {0}).emit(OP_PUSH, {0}).emit(OP_THROW).label("end").emit(OP_THROW);
  test::UnitSpec spec;
  spec.handlers = {{a.offset_of("again"), a.offset_of("end"), a.offset_of("end")}};
  // The budget is state of the interpreter, not of the run, so it is set before the run and
  // changed again right after it.
  vm().set_branch_budget(0);
  run(a, 1, spec);
  vm().set_branch_budget(-1);
  // The budget's own message shows that the run was stopped, not that an exception made from an
  // Array got out.
  EXPECT_EQ(exception_message(), "step budget exhausted");
}

TEST_F(InterpreterExceptionTest, FinallyWithoutCatchRethrowsWithoutAnExtraLine) {
  // f: try { throw "x" } finally { } ; the top level calls f.
  test::UnitSpec spec;
  spec.values = {make_string("x")};
  const int f_name = id(spec, "f");
  InstructionAssembler a;
  a.emit(OP_LINE).emit(OP_MAKE_FUN, {0, 1, "after"});
  // The throw leaves the try part, so no end offset is pushed here. With an exception under way,
  // OP_POP_GOTO at the end of finally goes on throwing it instead of jumping.
  a.label("f")
      .emit(OP_LINE)
      .emit(OP_TRY_BEGIN, {0})
      .emit(OP_LOAD_VALUE, {0, 0})
      .emit(OP_PUSH, {0})
      .emit(OP_THROW)
      .label("finally")
      .emit(OP_POP_GOTO)
      .label("end")
      .emit(OP_RETURN, {0});
  a.label("after").emit(OP_LINE).emit(OP_CALL, {0, 0, 0, 0, 1, 0, 0, 0}).emit(OP_RETURN, {0});
  spec.functions = {function_at(a.offset_of("f"), f_name)};
  spec.handlers = {{0, a.offset_of("finally"), a.offset_of("end")}};
  spec.lines = {{0, 1, 0, 0}, {a.offset_of("f"), 4, 0, 0}, {a.offset_of("after"), 9, 0, 0}, {a.size(), 10, 0, 0}};
  run(a, 0, spec);
  // A rethrow that recorded its frame again would show the line for f twice.
  EXPECT_EQ(exception_text(), "RuntimeError: x\n\ttest.moss:4: in f\n\ttest.moss:9: in toplevel");
}

TEST_F(InterpreterExceptionTest, PendingExceptionIsSetOnlyOnce) {
  vm().set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string("first")));
  vm().set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string("second")));
  // Taking hands out the pending exception and clears it. The null from the next take shows that
  // "second" was dropped, not queued.
  AnyRef taken = vm().take_exception();
  EXPECT_EQ(text(as_exception(taken)->message()), "first");
  EXPECT_TRUE(vm().take_exception().is_null());
}

TEST_F(InterpreterExceptionTest, YieldOutsideAFiberRaisesYieldError) {
  InstructionAssembler a;
  // The top level runs as a plain call, with no fiber to suspend.
  a.emit(OP_LOAD_INT, {0, 1}).emit(OP_PUSH, {0}).emit(OP_YIELD, {0, 0, 1}).emit(OP_RETURN, {0});
  run(a, 0);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::YieldError)));
  EXPECT_EQ(exception_message(), message_text("MRE1012", {}));
}

TEST_F(InterpreterExceptionTest, AssertionRaisesAssertionFailedWithItsMessage) {
  test::UnitSpec spec;
  spec.values = {make_string("broken")};
  InstructionAssembler a;
  // OP_ASSERT tests no condition here: reaching it raises, with r0 as the message.
  a.emit(OP_LOAD_VALUE, {0, 0}).emit(OP_ASSERT, {0}).emit(OP_RETURN, {0});
  run(a, 0, spec);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::AssertionFailed)));
  EXPECT_EQ(exception_message(), "broken");
}

TEST_F(InterpreterExceptionTest, EndlessRecursionRaisesInsteadOfExhaustingMemory) {
  // The top level calls its own Code again, forever.
  InstructionAssembler a;
  a.emit(OP_LOAD_VALUE, {0, 0}).emit(OP_CALL, {0, 0, 0, 0, 1, 0, 0, 0}).emit(OP_RETURN, {0});
  test::UnitSpec spec;
  // The code can't name itself before it is built, so null reserves slot 0 and the finished code
  // replaces it below.
  spec.values = {null_value()};
  AnyRef code = build(a, spec);
  as_array(as_code(code)->values())->set_at(0, code);
  call(code, 0);
  EXPECT_TRUE(exception_.is(exception_class(ErrorKind::RuntimeError))) << exception_text();
  // Only the base frame is left: the error unwound every frame the recursion had added.
  EXPECT_EQ(vm().frame_count(), 1);
}

}  // namespace
}  // namespace moss
