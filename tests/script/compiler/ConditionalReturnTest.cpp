// Conditional and short-circuit expressions as conditions and as returned
// values: the code written as one expression is the code written as
// statements, and every operand keeps the value the language gives it.
#include <gtest/gtest.h>

#include <regex>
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
#include "script/runtime/values/String.h"

namespace moss {
namespace {

// The listing with register numbers left out: which temporaries the two
// forms choose differs, the instructions and jumps must not.
std::string instructionsOf(const std::string& source) {
  test::Compiled compiled = test::compileText(source);
  if (!compiled.image) return "errors: " + (compiled.errors.empty() ? std::string() : compiled.errors[0]);
  return std::regex_replace(test::listing(*compiled.image), std::regex("\\br-?[0-9]+"), "r");
}

TEST(ConditionalReturn, AnExpressionReturnedCompilesAsTheStatementsThatSayTheSame) {
  struct Pair {
    const char* expression;
    const char* statements;
  };
  const std::vector<Pair> pairs = {
      {"fun f(n) { return n < 2 ? n : f(n - 1) + f(n - 2) }",
       "fun f(n) { if (n < 2) return n; return f(n - 1) + f(n - 2) }"},
      {"fun f(n) { return (n == 0 || n == 1) ? n : f(n - 1) }",
       "fun f(n) { if (n == 0 || n == 1) return n; return f(n - 1) }"},
      {"fun f(a, b) { return a && !b ? g(a) : g(b) }", "fun f(a, b) { if (a && !b) return g(a); return g(b) }"},
      {"fun f(n) { return n > 0 ? (n > 9 ? 2 : 1) : 0 }",
       "fun f(n) { if (n > 0) return n > 9 ? 2 : 1; return 0 }"},
      {"fun f(n) { { x: n; return x < 2 ? x : f(x - 1) } }",
       "fun f(n) { { x: n; if (x < 2) return x; return f(x - 1) } }"},
  };
  for (const Pair& p : pairs) EXPECT_EQ(instructionsOf(p.expression), instructionsOf(p.statements)) << p.expression;
}

class ConditionalValues : public ::testing::Test {
 protected:
  void SetUp() override {
    initialize_environment();
    registerScriptMessages();
  }
  void TearDown() override { uninitialize_environment(); }

  // The Array the source returns, its items as texts ("raised" when it raised).
  std::vector<std::string> run(const std::string& source) {
    test::Compiled compiled = test::compileText(source);
    if (!compiled.image) return {"compile error: " + (compiled.errors.empty() ? std::string() : compiled.errors[0])};
    ScriptCall call(ScriptVM::current(), 1);
    call.invoke(make_code_from(*compiled.image));
    AnyRef result = call.result(0);
    if (as_exception(call.take_exception())) return {"raised"};
    std::vector<std::string> items;
    if (const Array* array = as_array(result)) {
      for (int i = 0; i < array->size(); ++i) items.push_back(describe(array->at(i)));
    }
    return items;
  }

  static std::string describe(const Any& value) {
    switch (value.tag()) {
      case TAG_NULL: return "null";
      case TAG_UNDEFINED: return "undefined";
      case TAG_FALSE: return "false";
      case TAG_TRUE: return "true";
      case TAG_INT: return std::to_string(value.to_i());
      default: return value.is_string() ? std::string(string_view_of(value)) : "?";
    }
  }
};

TEST_F(ConditionalValues, ReturnedExpressionsGiveTheValuesTheAssignedOnesDo) {
  // Each operand pair through each form, once returned from a function and
  // once assigned to a variable (the value form, which builds the value in a
  // register); both lists must agree item for item. Calls as operands count
  // how often each side runs.
  const std::vector<std::string> forms = {
      "a && b", "a || b", "a ? b : c", "a && b || c", "(a || b) && c", "!a ? b : c", "a == b ? a : c",
      "a && id(b) || id(c)", "id(a) ? id(b) : id(c)", "a == 1 && b", "!a && b", "(a) ? (b) : (c)"};
  const std::string operands = "[false, null, undefined, 0, 1, \"s\"]";
  for (const std::string& form : forms) {
    const std::string source =
        "calls: 0; fun id(v) { calls += 1; return v } "
        "fun returned(a, b, c) { return " + form + " } "
        "fun assigned(a, b, c) { v: " + form + "; return v } "
        "out: []; ops: " + operands + "; "
        "for (i: 0; i < 6; i++) { for (j: 0; j < 6; j++) { "
        "  a: ops[i]; b: ops[j]; c: ops[(i + j) % 6]; "
        "  calls = 0; x: returned(a, b, c); n: calls; "
        "  calls = 0; y: assigned(a, b, c); "
        "  out.push_back(x === y && n == calls ? \"same\" : \"differ \" ~ i.to_s ~ \" \" ~ j.to_s) } } "
        "return out";
    const std::vector<std::string> items = run(source);
    ASSERT_EQ(items.size(), 36u) << form << ": " << (items.empty() ? "" : items[0]);
    for (const std::string& item : items) EXPECT_EQ(item, "same") << form;
  }
}

TEST_F(ConditionalValues, ConditionsOfEveryShapeChooseAsTheirTruth) {
  // Truth of `false`, null and undefined is false, of anything else true.
  const std::vector<std::string> items = run(
      "f: false; n: null; u: undefined; z: 0; s: \"\"; "
      "return [f || n ? 1 : 2, z && s ? 1 : 2, !(f || u) ? 1 : 2, (z < 1 && !n) ? 1 : 2, "
      "f ? 1 : n ? 2 : u ? 3 : 4, (z == 0 || f.x) ? 1 : 2, true && z ? 1 : 2, false || null ? 1 : 2]");
  EXPECT_EQ(items, (std::vector<std::string>{"2", "1", "1", "1", "4", "1", "1", "2"}));
}

}  // namespace
}  // namespace moss
