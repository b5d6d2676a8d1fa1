// Untrusted code under a jump budget and a call-depth bound: neither fibers
// nor handlers let it run past them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CompileHelper.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

class RunBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initialize_environment();
    registerScriptMessages();
  }
  void TearDown() override { uninitialize_environment(); }

  // The message the bounded run raised, or "ended" when it returned.
  std::string runBounded(const std::string& source, int budgetThousands, int depth) {
    AnyRef exception = runForException(source, budgetThousands, depth);
    if (Exception* e = as_exception(exception)) return std::string(string_view_of(e->message()));
    return exception.is_true() ? "not an exception" : "ended";
  }

  // The same under a budget of single jumps (ScriptVM::set_jump_budget).
  std::string runJumps(const std::string& source, int jumps, int depth) {
    AnyRef exception = runForException(source, -1, depth, jumps);
    if (Exception* e = as_exception(exception)) return std::string(string_view_of(e->message()));
    return exception.is_true() ? "not an exception" : "ended";
  }

  AnyRef runForException(const std::string& source, int budgetThousands, int depth, int jumps = 0) {
    test::Compiled compiled = test::compileText(source);
    if (!compiled.image) return make_string("compile error");
    AnyRef code = make_code_from(*compiled.image);
    ScriptVM& vm = ScriptVM::current();
    if (jumps > 0) {
      vm.set_jump_budget(jumps);
    } else {
      vm.set_branch_budget(budgetThousands);
    }
    vm.set_call_depth_limit(depth);
    ScriptCall call(vm, 1);
    call.invoke(code);
    call.result(0);
    AnyRef exception = call.take_exception();
    vm.set_branch_budget(-1);
    vm.set_call_depth_limit(ScriptVM::kMaxCallFrames);
    return exception;
  }
};

TEST_F(RunBudgetTest, NestedFibersStopAtTheCallersDepthBound) {
  // Every level resumes a new fiber: each runs on an interpreter of its own,
  // with one frame, so only the bound the caller passes on ends the chain.
  const std::string source = "fun deeper() { f: fiber { deeper() }; f() } deeper(); return 1";
  const std::string message = runBounded(source, 2, 40);
  EXPECT_NE(message, "ended");
  EXPECT_NE(message.find("depth"), std::string::npos) << message;
}

TEST_F(RunBudgetTest, AJumpBudgetSpentInAFiberIsSpentForItsCaller) {
  const std::string source = "f: fiber { while (true) {} }; f(); return 1";
  EXPECT_EQ(runBounded(source, 1, 100), "step budget exhausted");
}

TEST_F(RunBudgetTest, PrintingANestedContainerStopsAtTheDepthBound) {
  // Each level of the nest prints through a call of its own: under a lowered
  // bound the print ends there, so a loop that prints it again after every
  // error pays that bound each time, not the interpreter's own.
  const std::string source = "a: []; i: 0; while (i < 300) { a = [a]; i = i + 1 }; return a.to_s()";
  EXPECT_EQ(runBounded(source, 10, ScriptVM::kMaxCallFrames), "ended");
  const std::string message = runBounded(source, 10, 40);
  EXPECT_NE(message.find("depth"), std::string::npos) << message;
}

TEST_F(RunBudgetTest, AJumpBudgetBelowAThousandEndsAtItsJump) {
  // A turn of the loop takes a jump or two: ten turns end within a hundred
  // jumps, a hundred turns do not (they would within a thousand).
  EXPECT_EQ(runJumps("n: 0; while (n < 10) { n += 1 }; return n", 100, 100), "ended");
  EXPECT_EQ(runJumps("n: 0; while (n < 100) { n += 1 }; return n", 100, 100), "step budget exhausted");
  EXPECT_EQ(runForException("n: 0; while (n < 100) { n += 1 }; return n", 0, 100).is_true(), false);
  EXPECT_EQ(runJumps("while (true) {}", 1, 100), "step budget exhausted");
  // A for loop's test is one jump a turn however its step runs: the tests
  // before each of ten turns and the one that ends them are eleven.
  for (const char* loop : {"for (i: 0; i < 10; i++) {}; return 1", "n: 10; for (i: 0; i < n; i++) {}; return 1",
                           "for (i: 0; i < 100000; i += 10000) {}; return 1", "for (i: 0; i < 9.5; i++) {}; return 1"}) {
    EXPECT_EQ(runJumps(loop, 12, 100), "ended") << loop;
    EXPECT_EQ(runJumps(loop, 11, 100), "step budget exhausted") << loop;
  }
}

TEST_F(RunBudgetTest, EachLevelOfANestedPrintCountsAsAJump) {
  // Printing a nest goes a level down through a call of its own and takes no
  // jump: a loop that printed it again after every error ran the depth
  // bound's levels for each jump it was charged. Building the nest takes
  // about 300 jumps and printing it 300 levels (under the interpreter's own
  // depth bound): 700 jumps see it printed, 500 run out in the print.
  const std::string source = "a: []; i: 0; while (i < 300) { a = [a]; i = i + 1 }; return a.to_s()";
  EXPECT_EQ(runJumps(source, 700, ScriptVM::kMaxCallFrames), "ended");
  EXPECT_EQ(runJumps(source, 500, ScriptVM::kMaxCallFrames), "step budget exhausted");
}

TEST_F(RunBudgetTest, CaughtExceptionsCountAsJumps) {
  // Each level catches the depth error twice and goes on: without a charge for
  // each catch, two to the power of the depth catches and no jump at all.
  const std::string source =
      "fun tree() { try { tree() } catch (e) {} try { tree() } catch (e) {} } tree(); return 1";
  EXPECT_EQ(runBounded(source, 1, 60), "step budget exhausted");
}

TEST_F(RunBudgetTest, ALoopThroughNestedCallsSpendsTheBudget) {
  // Each turn throws an Array, which becomes an exception whose message is
  // the Array's to_s, called from native code on a nested interpreter loop:
  // the jumps taken there and around it are charged to the one budget.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(runBounded("while (true) { try { throw [1] } catch (e) {} } return 1", 1, 100), "step budget exhausted");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(RunBudgetTest, AScriptCountsEveryBacktraceLineOfAThrowAThousandCallsDeep) {
  // down(1000) to down(0) are 1,001 frames and the top level one more: a line
  // each, the innermost where the throw stands, counted through `backtrace`.
  const std::string source =
      "fun down(n) { if (n == 0) { throw \"deep\" } return down(n - 1) } "
      "count: 0; inner: null; outer: null; "
      "try { down(1000) } catch (e) { e.backtrace { if (count == 0) { inner = it } outer = it; count += 1 } } "
      "return [count, inner, outer]";
  test::Compiled compiled = test::compileText(source);
  ASSERT_TRUE(compiled.image);
  ScriptCall call(ScriptVM::current(), 1);
  call.invoke(make_code_from(*compiled.image));
  AnyRef result = call.result(0);
  ASSERT_FALSE(call.take_exception().is_true());
  const Array* seen = as_array(result);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->at(0).ivalue(), 1002);
  EXPECT_NE(string_view_of(seen->at(1)).find("down"), std::string_view::npos) << string_view_of(seen->at(1));
  EXPECT_NE(string_view_of(seen->at(2)).find("in toplevel"), std::string_view::npos) << string_view_of(seen->at(2));
}

TEST_F(RunBudgetTest, TheDeepestRecursionTheInterpreterAllowsKeepsEveryLine) {
  // Endless recursion ends at the interpreter's own depth bound with a line
  // for each frame it opened, far below the trace's limit.
  const std::string source = "fun down() { return down() } return down()";
  Exception* e = as_exception(runForException(source, -1, ScriptVM::kMaxCallFrames));
  ASSERT_NE(e, nullptr);
  const Array* lines = as_array(e->backtrace());
  EXPECT_GE(lines->size(), ScriptVM::kMaxCallFrames - 2);
  EXPECT_LE(lines->size(), ScriptVM::kMaxCallFrames + 2);
  EXPECT_EQ(e->omitted_backtrace_lines(), 0);
  for (int i = 0; i < lines->size() - 1; ++i) {
    ASSERT_NE(string_view_of(lines->at(i)).find("down"), std::string_view::npos) << i;
  }
}

TEST_F(RunBudgetTest, ARethrowLoopStopsItsBacktraceAtTheLimit) {
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
  GTEST_SKIP() << "a quarter of a million live lines, each allocation a full collection in the stress build";
#endif
  // The same exception thrown again at every turn gains a line each time:
  // the first throw and each turn, then the last throw, are limit + 3 lines.
  const std::string turns = std::to_string(Exception::kBacktraceLineLimit + 1);
  const std::string source =
      "e: null; try { throw \"x\" } catch (x) { e = x } "
      "n: 0; while (n < " + turns + ") { n += 1; try { throw e } catch (x) {} } throw e";
  Exception* e = as_exception(runForException(source, -1, 100));
  ASSERT_NE(e, nullptr);
  const Array* lines = as_array(e->backtrace());
  ASSERT_EQ(lines->size(), Exception::kBacktraceLineLimit);
  EXPECT_EQ(e->omitted_backtrace_lines(), 4);
  EXPECT_EQ(string_view_of(lines->at(lines->size() - 1)), "\t... 4 more lines left out");
  EXPECT_NE(string_view_of(lines->at(lines->size() - 2)).find("in toplevel"), std::string_view::npos);
}

TEST_F(RunBudgetTest, AShortBacktraceKeepsEveryFrame) {
  const std::string source = "fun down(n) { if (n == 0) { throw \"deep\" } return down(n - 1) } return down(100)";
  Exception* e = as_exception(runForException(source, -1, 1000));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(as_array(e->backtrace())->size(), 102);
  EXPECT_EQ(e->omitted_backtrace_lines(), 0);
}

}  // namespace
}  // namespace moss
