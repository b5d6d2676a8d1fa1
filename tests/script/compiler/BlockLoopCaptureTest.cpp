// What functions made in a loop see of the loop's names. A block loop's
// names, like a for loop's variable, are one variable for the whole loop:
// every pass assigns it, and so does the step that ends the loop, with the
// values that came with its null iterator. Only a name declared in the body
// is new at each pass.
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"

namespace moss {
namespace {

class BlockLoopCapture : public test::LibraryFixture {
 protected:
  // Runs the source after a helper that calls every function of a list.
  void expect_all_with_calls(const std::vector<test::OutputCase>& cases) {
    const std::string calls = "fun calls(fs) { return fs.map(|f| f())[] }\n";
    for (const test::OutputCase& c : cases) EXPECT_EQ(run(calls + c.source), c.output) << c.source;
  }
};

TEST_F(BlockLoopCapture, LoopNamesAreSharedByEveryPassAndBodyNamesAreEachPassesOwn) {
  expect_all_with_calls({
      // Block loops: the name seen live during the loop, then as the end left it.
      {"fs: []; [7, 8] { |v| fs.push_back(|| v) } println(calls(fs))", "[null, null]\n"},
      {"fs: []; [7, 8, 9] { |v| fs.push_back(|| v); print(fs[0]()) } println(\"\")", "789\n"},
      {"[1, 2] { |v| f: || { v *= 10 }; f(); print(v.to_s ~ \" \") } println(\"\")", "10 20 \n"},
      {"[7, 8] { |v| } nobreak { println(v) }", "null\n"},
      // Left by break: no step runs after the last pass.
      {"fs: []; [7, 8, 9] { |v| fs.push_back(|| v); if (v == 8) break } println(calls(fs))", "[8, 8]\n"},
      // A body name is new at each pass, so each function keeps its own.
      {"fs: []; [7, 8] { |v| w: v; fs.push_back(|| w) } println(calls(fs))", "[7, 8]\n"},
      // The same with for and while, and a function's variable assigned later.
      {"fs: []; for (i: 0; i < 2; i++) fs.push_back(|| i); println(calls(fs))", "[2, 2]\n"},
      {"fs: []; for (i: 0; i < 2; i++) { n: i; fs.push_back(|| n) } println(calls(fs))", "[0, 1]\n"},
      {"fs: []; n: 0; while (n < 2) { fs.push_back(|| n); n++ } println(calls(fs))", "[2, 2]\n"},
      {"fun make() { x: 1; g: || x; x = 2; return g } println(make()())", "2\n"},
  });
}

// Each kind of sequence ends with its own step: the names read what it gave.
TEST_F(BlockLoopCapture, TheEndingStepGivesEveryNameTheValueItCarries) {
  expect_all_with_calls({
      // A map's pairs end with three nulls, an empty map's first step too.
      {"fs: []; [\"a\": 1, \"b\": 2] { |k, v| fs.push_back(|| [k, v]) } println(calls(fs))",
       "[[null, null], [null, null]]\n"},
      {"[:] { |k, v| } nobreak { println([k, v]) }", "[null, null]\n"},
      {"m: [\"a\": 1]; m.each { |k, v| } nobreak { println([k, v]) }", "[null, null]\n"},
      {"[\"a\": 1].keys { |k| } nobreak { println(k) }", "null\n"},
      {"[\"a\": 1].values { |v| } nobreak { println(v) }", "null\n"},
      // A fiber that returned gives no values; an Int gives its last one.
      {"3.times { |v| } nobreak { println(v) }", "undefined\n"},
      {"3 { |v| } nobreak { println(v) }", "0\n"},
      {"(1..2) { |v| } nobreak { println(v) }", "null\n"},
      {"\"ab\" { |c| } nobreak { println(c) }", "null\n"},
      {"fun f(...r) { r { |i, v| } nobreak { println([i, v]) } } f(1, 2)", "[null, undefined]\n"},
  });
}

}  // namespace
}  // namespace moss
