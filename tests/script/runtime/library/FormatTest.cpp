// Placeholder rules of Format, as a table of format texts and arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/runtime/Environment.h"
#include "script/runtime/library/Format.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

// Answers the two lookups a placeholder can make, by position and by name. Anything absent comes
// back as undefined instead of failing, which is why a placeholder without an argument prints the
// word "undefined".
class Arguments : public FormatArguments {
 public:
  std::vector<AnyRef> ordered;
  std::vector<std::pair<std::string, AnyRef>> named_values;
  Any positional(int index) const override {
    return index >= 0 && index < static_cast<int>(ordered.size()) ? Any(ordered[index]) : undefined_value();
  }
  Any named(const Any& name) const override {
    for (const auto& [key, value] : named_values)
      if (key == string_view_of(name)) return value;
    return undefined_value();
  }
};

class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override { initialize_environment(); }
  void TearDown() override { uninitialize_environment(); }
};

TEST_F(FormatTest, Placeholders) {
  struct Case {
    const char* format;
    std::vector<Any> ordered;
    const char* expected;
  };
  // Numbers in parentheses count from 0 and leave the running position alone: with arguments 1 and
  // 2, "%(1)s%(0)s%s" prints 2, then 1, and the plain %s still takes the first argument, giving
  // "211". A lone % at the end prints the next argument, and an unknown letter prints the argument
  // and stays as text.
  const std::vector<Case> cases = {
      {"%d", {Any(3)}, "3"},
      {"%5.2f", {Any(1)}, " 1.00"},
      {"%d", {Any(2.75f)}, "2"},
      {"%x", {Any(255)}, "ff"},
      {"%X|%i", {Any(255), Any(-4)}, "FF|-4"},
      {"%s %s", {Any(1)}, "1 undefined"},
      {"100%%", {}, "100%"},
      {"%d %s", {null_value(), null_value()}, "null null"},
      {"%s", {undefined_value()}, "undefined"},
      {"a%", {Any(7)}, "a7"},
      {"%(1)s%(0)s%s", {Any(1), Any(2)}, "211"},
      {"%g", {Any(0.5f)}, "0.5"},
      {"%-3d|", {Any(5)}, "5  |"},
      {"%q", {Any(5)}, "5q"},
  };
  for (const Case& c : cases) {
    Arguments args;
    for (const Any& v : c.ordered) args.ordered.emplace_back(v);
    EXPECT_EQ(apply_format(c.format, args), c.expected) << c.format;
  }
}

TEST_F(FormatTest, NamedPlaceholders) {
  Arguments args;
  args.ordered.emplace_back(Any(1));
  args.named_values.emplace_back("name", make_string("moss"));
  // The two named placeholders use up no ordered argument, so the final %s still gets the first
  // one.
  EXPECT_EQ(apply_format("%(name)s:%(missing)s:%s", args), "moss:undefined:1");
  // A name without its closing parenthesis runs to the end of the text and is still looked up.
  EXPECT_EQ(apply_format("%(name", args), "moss");
}

TEST_F(FormatTest, LongPiecesAreNotCut) {
  Arguments args;
  args.ordered.emplace_back(make_string(std::string(600, 'x')));
  // A width is a minimum: 600 characters pass through a width of 300 whole, while the single digit
  // below is padded up to 300.
  EXPECT_EQ(apply_format("%300s", args).size(), 600u);
  args.ordered[0] = Any(1);
  EXPECT_EQ(apply_format("%300d", args).size(), 300u);
}

}  // namespace
}  // namespace moss
