// Ints, Floats and Bools that instructions compute into registers are the
// same values as the literals that say them: identical (`===` compares the
// type and all eight payload bytes), whichever instruction wrote them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CompileHelper.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/Array.h"

namespace moss {
namespace {

class ImmediateResult : public ::testing::Test {
 protected:
  void SetUp() override {
    initialize_environment();
    registerScriptMessages();
  }
  void TearDown() override { uninitialize_environment(); }

  // What the source returns: true when identical, or why not.
  std::string identical(const std::string& computed, const std::string& literal) {
    const std::string source = "a: 2; b: 3; f: 1.5; g: 0.5; t: true; n: null; "
                               "fun id(v) { return v } "
                               "fun counted() { k: 0; for (i: 0; i < 3; i++) k = i; return k } "
                               "x: " + computed + "; "
                               "return [x === " + literal + ", id(x) === " + literal + "]";
    test::Compiled compiled = test::compileText(source);
    if (!compiled.image) return "compile error: " + (compiled.errors.empty() ? std::string() : compiled.errors[0]);
    ScriptCall call(ScriptVM::current(), 1);
    call.invoke(make_code_from(*compiled.image));
    AnyRef result = call.result(0);
    if (as_exception(call.take_exception())) return "raised";
    const Array* pair = as_array(result);
    if (!pair || pair->size() != 2) return "no pair";
    if (!pair->at(0).is_true()) return "differs in its register";
    if (!pair->at(1).is_true()) return "differs once passed on";
    return "true";
  }
};

TEST_F(ImmediateResult, ComputedValuesAreTheirLiterals) {
  struct Case {
    const char* computed;
    const char* literal;
  };
  const std::vector<Case> cases = {
      // Int arithmetic, the fused small-Int forms and the unary ones.
      {"a + b", "5"}, {"a - b", "-1"}, {"a * b", "6"}, {"7 / a", "3"}, {"7 % a", "1"},
      {"a + 1", "3"}, {"a - 1", "1"}, {"-a", "-2"},
      // A loop counter as its step left it.
      {"counted()", "2"},
      // Floats, and Ints mixed with Floats.
      {"f + g", "2.0"}, {"f - g", "1.0"}, {"f * 2.0", "3.0"}, {"f / g", "3.0"}, {"a + g", "2.5"}, {"-f", "-1.5"},
      // Bools.
      {"!t", "false"}, {"!n", "true"}, {"a < b", "true"}, {"a == b", "false"},
  };
  for (const Case& c : cases) EXPECT_EQ(identical(c.computed, c.literal), "true") << c.computed;
}

}  // namespace
}  // namespace moss
