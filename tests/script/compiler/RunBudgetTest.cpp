// Untrusted code under a jump budget and a call-depth bound: neither fibers
// nor handlers let it run past them.
#include <gtest/gtest.h>

#include <string>

#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CompileHelper.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Exception.h"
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
    test::Compiled compiled = test::compileText(source);
    if (!compiled.image) return "compile error";
    AnyRef code = make_code_from(*compiled.image);
    ScriptVM& vm = ScriptVM::current();
    vm.set_branch_budget(budgetThousands);
    vm.set_call_depth_limit(depth);
    ScriptCall call(vm, 1);
    call.invoke(code);
    call.result(0);
    AnyRef exception = call.take_exception();
    vm.set_branch_budget(-1);
    vm.set_call_depth_limit(ScriptVM::kMaxCallFrames);
    if (Exception* e = as_exception(exception)) return std::string(string_view_of(e->message()));
    return "ended";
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

TEST_F(RunBudgetTest, CaughtExceptionsCountAsJumps) {
  // Each level catches the depth error twice and goes on: without a charge for
  // each catch, two to the power of the depth catches and no jump at all.
  const std::string source =
      "fun tree() { try { tree() } catch (e) {} try { tree() } catch (e) {} } tree(); return 1";
  EXPECT_EQ(runBounded(source, 1, 60), "step budget exhausted");
}

}  // namespace
}  // namespace moss
