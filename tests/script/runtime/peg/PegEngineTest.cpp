/*
 * Builds small grammars from parsing elements, runs them over a text or a stream, and checks what
 * was matched, captured and gathered into trees. The fixture's helpers make the elements; an
 * executor then takes the whole grammar through match, which searches forward, or parse, which
 * tries the current position. The executor keeps the position and the last result between calls,
 * so checks on prefix, captures and tree must come right after the call they belong to. Errors are
 * read through take_error. Many tests are tables of lambdas, so that elements are made inside the
 * running test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "../CoreFixture.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/peg/PegCombinators.h"
#include "script/runtime/peg/PegElement.h"
#include "script/runtime/peg/PegExecutor.h"
#include "script/runtime/peg/PegMatcher.h"
#include "script/runtime/peg/PegTreeNode.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/library/Stream.h"

namespace moss::test {
namespace {

using namespace moss::peg;

// Sizes that show the work stays off the native stack; smaller where every
// allocation runs a full collection.
#if defined(MOSS_GC_STRESS) && MOSS_GC_STRESS
constexpr int kLargeCount = 600;
// In both builds this must lie beyond the nesting the engine accepts: the test that uses it
// expects the parse to fail, while 20 brackets must parse.
constexpr int kDeepBrackets = 1100;
#else
constexpr int kLargeCount = 20000;
constexpr int kDeepBrackets = 5000;
#endif

// Lives outside the tests because the predicate is a plain function and gets no data of its own. A
// test sets it to 0 before it counts.
int pred_calls = 0;

// A predicate that accepts "a" and counts its calls.
void is_a(VMInterface& vm, const NativeCall& call) {
  // Counted before the comparison, so refused characters count as well.
  ++pred_calls;
  vm.return_value(Any(raw_equal(call.args[0], make_char('a'))));
}
// Returns without a value, which a function element takes as success; an explicit false is what
// makes it fail.
void answer_nothing(VMInterface& vm, const NativeCall&) { vm.return_void(); }
void answer_false(VMInterface& vm, const NativeCall&) { vm.return_value(Any(false)); }

// A function value of one parameter that runs `thunk` on the call.
AnyRef function_of(NativeThunk thunk) {
  // The thunks here read no data, so one static int fills the place of the data block and its
  // size.
  static const int no_data = 0;
  return make_native_method(NativeDescriptor{thunk, nullptr, 1, false}, &no_data, sizeof no_data);
}

// The helpers are static, so the lambdas in the case tables can call them without capturing the
// test object.
class PegEngineTest : public CoreTest {
 protected:
  using Grammar = std::function<AnyRef()>;

  static AnyRef s(const char* t) { return make_string(t); }
  static AnyRef digit() { return make_ch_range(make_char('0'), make_char('9'), 0); }
  // A count n given to repeat means at least n, and a negative one at most -n. So 1 stands for one
  // digit or more, as many as there are.
  static AnyRef digits() { return repeat(digit(), 1); }
  // Keeps the first way its element matches. once(a*) followed by a fails on "aaab", because the
  // loop has taken all three and gives none back.
  static AnyRef once(const Any& x) { return make_element(ELEMENT_ONCE, elem(x)); }
  static AnyRef cap(const char* name, const Any& x) { return make_element(ELEMENT_CAPTURE, elem(x), make_interned(name)); }
  static AnyRef leaf(const Any& x) { return make_element(ELEMENT_LEAF, elem(x)); }
  // Here n is the splice count: how many items gathered just before the node move into it as its
  // first children. With 0 the node holds what its own element gathered.
  static AnyRef node(const char* name, const Any& x, int n = 0) {
    return make_element(ELEMENT_NODE, elem(x), make_interned(name), n);
  }
  // For a lookbehind, n is how many characters it may step back, cut short at the start of the
  // input. A lookahead leaves it at 0.
  static AnyRef look(int kind, const Any& x, int n = 0) { return make_element(kind, elem(x), null_value(), n); }
  static AnyRef seq(std::initializer_list<AnyRef> parts) {
    // Null marks that no part has been taken yet. The first part goes through elem alone, since
    // null is no element to concat with. An empty list returns null.
    AnyRef result;
    for (const AnyRef& p : parts) result = result.is_null() ? elem(p) : concat(result, p);
    return result;
  }

  // The value must hold an executor, as the result is not checked for null. The reference keeps
  // nothing alive, so the AnyRef has to outlive its use.
  static Executor& exec(const AnyRef& e) { return *as_executor(e); }

  // "tag(child child)" with texts as they are.
  static std::string dump(const Any& value) {
    if (const TreeNode* n = as_tree_node(value)) {
      // The root that a match gathers into has no tag and prints as null, which is why the
      // expected trees begin with "null(".
      std::string out = text(n->tag().to_s()) + "(";
      for (int i = 0; i < n->size(); ++i) out += (i ? " " : "") + dump(n->child(i));
      return out + ")";
    }
    // Arrays appear where characters are kept as values instead of text: the digits of 12 print as
    // [1 2], not as 12.
    if (const Array* a = as_array(value)) {
      std::string out = "[";
      for (int i = 0; i < a->size(); ++i) out += (i ? " " : "") + dump(a->at(i));
      return out + "]";
    }
    return text(value.to_s());
  }
};

// Looks at the kind an element ends up with, because building already simplifies: single
// characters joined as alternatives become one set, and inverting twice gives back the plain
// character. A longer text or an inverted character stays a branch of its own.
TEST_F(PegEngineTest, ElementsConvertAndMergeByKind) {
  struct Case {
    const char* name;
    std::function<AnyRef()> make;
    int kind;
    bool inverted;
  };
  const Case cases[] = {
      {"empty text", [] { return elem(s("")); }, ELEMENT_EMPTY, false},
      {"one character", [] { return elem(s("a")); }, ELEMENT_CHAR, false},
      {"several characters", [] { return elem(s("abc")); }, ELEMENT_SEQUENCE, false},
      {"int range", [] { return elem(make_int_range(1, 3, 0)); }, ELEMENT_INT_RANGE, false},
      {"float range", [] { return elem(make_float_range(1, 3, 0)); }, ELEMENT_FLOAT_RANGE, false},
      {"character range", [] { return elem(digit()); }, ELEMENT_CH_RANGE, false},
      {"three characters merge", [] { return alternative(alternative(s("a"), s("b")), s("c")); }, ELEMENT_SET, false},
      {"longer text stays", [] { return alternative(s("ab"), s("c")); }, ELEMENT_ALTERNATIVE, false},
      {"inverted stays", [] { return alternative(invert(s("a")), s("b")); }, ELEMENT_ALTERNATIVE, false},
      {"inversion flips", [] { return invert(invert(s("a"))); }, ELEMENT_CHAR, false},
      {"repeat 0", [] { return repeat(s("a"), 0); }, ELEMENT_MANY, false},
      {"repeat 1", [] { return repeat(s("a"), 1); }, ELEMENT_SOME, false},
      {"repeat -1", [] { return repeat(s("a"), -1); }, ELEMENT_OPTION, false},
      {"repeat 3", [] { return repeat(s("a"), 3); }, ELEMENT_SEQUENCE, false},
      {"range 0 to 0", [] { return repeat_range(s("a"), make_int_range(0, 0, 0)); }, ELEMENT_EMPTY, false},
  };
  for (const Case& c : cases) {
    AnyRef e = c.make();
    ASSERT_NE(as_element(e), nullptr) << c.name;
    EXPECT_EQ(as_element(e)->kind(), c.kind) << c.name;
    EXPECT_EQ(as_element(e)->inverted(), c.inverted) << c.name;
  }
  // The set keeps its characters in a map. Size 3 shows that c joined the map made for a and b and
  // did not start a second level.
  AnyRef set = alternative(alternative(s("a"), s("b")), s("c"));
  EXPECT_EQ(as_map(as_element(set)->first())->size(), 3);
  EXPECT_EQ(take_error(), "");
}

// The builders answer null and leave an error pending. It is taken after each call, so the second
// check can't pass on the error of the first.
TEST_F(PegEngineTest, ValuesThatAreNoElementRaise) {
  EXPECT_TRUE(elem(Any(5)).is_null());
  EXPECT_EQ(take_error(), message("MRE1026"));
  EXPECT_TRUE(concat(s("a"), null_value()).is_null());
  EXPECT_EQ(take_error(), message("MRE1026"));
}

// match tries the current position first and moves on by one character until the grammar fits. The
// rows give the matched stretch, what was skipped before it and what is left after it.
TEST_F(PegEngineTest, MatchSearchesAndReportsTheStretches) {
  struct Case {
    const char* name;
    std::function<AnyRef()> grammar;
    const char* input;
    bool found;
    const char* matched;
    const char* prefix;
    const char* suffix;
  };
  // Two rows traced: the range 1 to 4 with both ends open allows 2 or 3 rounds, so "aaaa" gives
  // aaa and leaves a. For the back reference, x takes 12 but 13 follows the dash; starting at 2 or
  // at 13 fails too, and 3-3 is the first fit.
  const Case cases[] = {
      {"set", [] { return alternative(alternative(s("a"), s("b")), s("c")); }, "xxb", true, "b", "xx", ""},
      {"greedy many", [] { return repeat(s("a"), 0); }, "aaab", true, "aaa", "", "b"},
      {"once takes all and gives none back", [] { return seq({once(repeat(s("a"), 0)), s("a")}); }, "aaab", false,
       "", "", ""},
      {"greedy many gives back", [] { return seq({repeat(s("a"), 0), s("a")}); }, "aaab", true, "aaa", "", "b"},
      {"lazy many takes as few as it can", [] { return seq({repeat(s("a"), 0, true), s("b")}); }, "aab", true,
       "aab", "", ""},
      {"at most three", [] { return repeat(s("a"), -3); }, "aaaaa", true, "aaa", "", "aa"},
      {"at least three", [] { return repeat(s("a"), 3); }, "aabaaaa", true, "aaaa", "aab", ""},
      {"two to four", [] { return repeat_range(s("a"), make_int_range(2, 4, 0)); }, "xaaaaaa", true, "aaaa", "x",
       "aa"},
      {"range with open ends", [] { return repeat_range(s("a"), make_int_range(1, 4, 3)); }, "aaaa", true, "aaa", "",
       "a"},
      {"two to four needs two", [] { return repeat_range(s("a"), make_int_range(2, 4, 0)); }, "ab", false, "", "",
       ""},
      {"first branch wins", [] { return alternative(s("a"), s("ab")); }, "ab", true, "a", "", "b"},
      {"inverted character", [] { return seq({invert(s("a")), s("b")}); }, "abcb", true, "cb", "ab", ""},
      {"line end CR LF", [] { return seq({s("a"), make_element(ELEMENT_EOL), s("b")}); }, "a\r\nb", true,
       "a\r\nb", "", ""},
      {"line start", [] { return seq({make_element(ELEMENT_BOL), s("b")}); }, "ab\nb", true, "b", "ab\n", ""},
      {"end of input", [] { return seq({s("a"), make_element(ELEMENT_EOS)}); }, "aba", true, "a", "ab", ""},
      {"start of input", [] { return seq({make_element(ELEMENT_BOS), s("b")}); }, "ab", false, "", "", ""},
      {"lookahead", [] { return seq({s("a"), look(ELEMENT_LOOKAHEAD, s("b"))}); }, "acab", true, "a", "ac", "b"},
      {"negative lookahead", [] { return seq({s("a"), invert(look(ELEMENT_LOOKAHEAD, s("b")))}); }, "abac", true,
       "a", "ab", "c"},
      {"lookbehind", [] { return seq({look(ELEMENT_LOOKBEHIND, s("x"), 1), s("a")}); }, "axa", true, "a", "ax", ""},
      {"lookbehind stops at the start", [] { return seq({s("b"), look(ELEMENT_LOOKBEHIND, s("ab"), 3)}); }, "ab",
       true, "b", "a", ""},
      {"back reference", [] { return seq({cap("x", digits()), s("-"), make_element(ELEMENT_BACK_REF, s("x"))}); },
       "12-13 3-3", true, "3-3", "12-13 ", ""},
      {"empty back reference fails", [] {
         // There is no a before the dash, so x captures a stretch of length zero. A reference to
         // it fails instead of matching nothing.
         return seq({cap("x", repeat(s("a"), 0)), s("-"), make_element(ELEMENT_BACK_REF, s("x"))});
       }, "-", false, "", "", ""},
      {"empty back reference inverted succeeds", [] {
         // Inverting turns that failure into a success that consumes nothing, so the match is the
         // dash alone.
         return seq({cap("x", repeat(s("a"), 0)), s("-"), invert(make_element(ELEMENT_BACK_REF, s("x")))});
       }, "-", true, "-", "", ""},
      {"declaration without body never matches", [] { return make_element(ELEMENT_DECL); }, "abc", false, "", "",
       ""},
      {"zero-width loop stops", [] { return repeat(repeat(s("a"), -1), 0); }, "aab", true, "aa", "", "b"},
      {"loop of lookaheads stops", [] { return seq({repeat(look(ELEMENT_LOOKAHEAD, s("a")), 0), s("a")}); }, "ba",
       true, "a", "b", ""},
      {"loop of empties stops", [] { return seq({repeat(make_element(ELEMENT_EMPTY), 1), s("b")}); }, "ab", true,
       "b", "a", ""},
  };
  for (const Case& c : cases) {
    AnyRef e = make_executor(s(c.input));
    EXPECT_EQ(exec(e).match(c.grammar()), c.found) << c.name;
    EXPECT_EQ(take_error(), "") << c.name;
    if (!c.found) {
      // A failed search has tried each start up to the end and leaves the scanner there. The
      // remaining columns mean nothing for such a row, hence the continue.
      EXPECT_TRUE(exec(e).eos()) << c.name;
      continue;
    }
    EXPECT_EQ(text(exec(e).op_at(empty_string())), c.matched) << c.name;
    EXPECT_EQ(text(exec(e).prefix()), c.prefix) << c.name;
    EXPECT_EQ(text(exec(e).suffix()), c.suffix) << c.name;
  }
}

// Each match starts where the last one ended, and prefix reaches back to that point and no
// further: the second round finds 22 with prefix b, not a1b. The loop ends because no digit
// follows 333.
TEST_F(PegEngineTest, RepeatedMatchWalksThroughEveryMatch) {
  AnyRef e = make_executor(s("a1b22c333"));
  std::string seen;
  while (exec(e).match(digits())) seen += text(exec(e).op_at(empty_string())) + "/" + text(exec(e).prefix()) + ";";
  EXPECT_EQ(seen, "1/a;22/b;333/c;");
}

// The failed parse must put the position back to 0, or the next parse would not find the a.
// Successful ones move on, so a and then b reach the end.
TEST_F(PegEngineTest, ParseMatchesAtThePositionOnly) {
  AnyRef e = make_executor(s("ab"));
  EXPECT_FALSE(exec(e).parse(s("b")));
  EXPECT_EQ(exec(e).scanner().position(), 0);
  EXPECT_TRUE(exec(e).parse(s("a")));
  EXPECT_TRUE(exec(e).parse(s("b")));
  EXPECT_TRUE(exec(e).eos());
}

TEST_F(PegEngineTest, CapturesNameTheirStretches) {
  AnyRef e = make_executor(s("ab12c"));
  ASSERT_TRUE(exec(e).match(cap("num", digits())));
  AnyRef all = exec(e).captures();
  EXPECT_EQ(text(as_map(all)->op_at(empty_string())), "12");
  EXPECT_EQ(text(as_map(all)->op_at(make_interned("num"))), "12");
  // One entry for the whole match under the empty name and one for num. Both hold 12 here because
  // the capture spans the entire grammar.
  EXPECT_EQ(as_map(all)->size(), 2);
  // op_call gives the characters of a capture as an array, where op_at gives them as text.
  EXPECT_EQ(dump(exec(e).op_call(s("num"))), "[1 2]");
  EXPECT_EQ(dump(exec(e).prefix_values()), "[a b]");
  EXPECT_EQ(dump(exec(e).suffix_values()), "[c]");
  EXPECT_TRUE(exec(e).op_at(s("none")).is_null());
  EXPECT_EQ(exec(e).scanner().position(), 4) << "the suffix reads on without moving";
}

// A capture that matched nothing differs from one that was never reached. On "b" the first branch
// succeeds with x empty, so x reads as an empty text and an empty array, while y in the untried
// branch reads as null.
TEST_F(PegEngineTest, EmptyAndUnreachedCaptures) {
  AnyRef e = make_executor(s("b"));
  ASSERT_TRUE(exec(e).match(alternative(seq({cap("x", repeat(s("a"), 0)), s("b")}), cap("y", s("c")))));
  EXPECT_EQ(text(exec(e).op_at(s("x"))), "");
  EXPECT_EQ(as_array(exec(e).op_call(s("x")))->size(), 0);
  EXPECT_TRUE(exec(e).op_at(s("y")).is_null());
}

TEST_F(PegEngineTest, TreesGatherLeavesIntoNodes) {
  struct Case {
    const char* name;
    std::function<AnyRef()> grammar;
    const char* input;
    const char* tree;
  };
  auto number = [] { return node("num", leaf(digits())); };
  const Case cases[] = {
      {"leaf", [] { return leaf(digits()); }, "12", "null(12)"},
      {"leaf values", [] { return make_element(ELEMENT_LEAF, elem(digits()), null_value(), 1); }, "12",
       "null([1 2])"},
      {"node", [] { return node("pair", seq({leaf(digits()), s(","), leaf(digits())})); }, "12,34",
       "null(pair(12 34))"},
      {"node without name", [] { return make_element(ELEMENT_NODE, elem(leaf(s("a")))); }, "a", "null(null(a))"},
      {"splice folds to the left", [number] {
         // After 1 the root holds num(1). The first add has splice count 1, so it pulls num(1) in
         // before its own num(2); the second pulls in that whole add before num(3). This is how a
         // loop gives a tree that leans left.
         AnyRef term = number();
         return seq({term, repeat(node("add", seq({s("+"), term}), 1), 0)});
       }, "1+2+3", "null(add(add(num(1) num(2)) num(3)))"},
      {"splice count clamps", [] { return node("n", leaf(s("a")), 5); }, "a", "null(n(a))"},
      {"negative splice count takes none before", [] {
         // A count below zero acts as 0, so a stays beside the node. In the row above, 5 is cut to
         // the items there are, which is none.
         return seq({leaf(s("a")), node("n", leaf(s("b")), -2)});
       }, "ab", "null(a n(b))"},
      {"failed branch leaves no items", [] {
         // The first branch has gathered a before x fails. Its item must be dropped on the way
         // back, or the tree would hold a twice.
         return alternative(seq({leaf(s("a")), s("x")}), seq({leaf(s("a")), leaf(s("b"))}));
       }, "ab", "null(a b)"},
  };
  for (const Case& c : cases) {
    AnyRef e = make_executor(s(c.input));
    ASSERT_TRUE(exec(e).match(c.grammar())) << c.name;
    EXPECT_EQ(dump(exec(e).tree()), c.tree) << c.name;
  }
}

TEST_F(PegEngineTest, RecursiveGrammarThroughADeclaration) {
  // The declaration comes first and has no body, so that factor can refer to expr before expr is
  // complete. set_body closes the circle later and changes the element's kind to ELEMENT_ONCE.
  AnyRef expr = make_element(ELEMENT_DECL);
  AnyRef number = node("num", leaf(digits()));
  AnyRef factor = alternative(number, seq({s("("), expr, s(")")}));
  AnyRef term = seq({factor, repeat(node("mul", seq({s("*"), factor}), 1), 0)});
  as_element(expr)->set_body(seq({term, repeat(node("add", seq({s("+"), term}), 1), 0)}));
  EXPECT_EQ(as_element(expr)->kind(), ELEMENT_ONCE);
  AnyRef e = make_executor(s("2*(3+4)+5"));
  // Without the end of input behind it, parse would also succeed on a part of the text.
  ASSERT_TRUE(exec(e).parse(seq({expr, make_element(ELEMENT_EOS)})));
  // mul takes num(2) by its splice count and the bracket's add as second child; the outer add then
  // takes the finished mul and num(5).
  EXPECT_EQ(dump(exec(e).tree()), "null(add(mul(num(2) add(num(3) num(4))) num(5)))");
}

TEST_F(PegEngineTest, FunctionElements) {
  AnyRef nothing = make_element(ELEMENT_FUN, function_of(&answer_nothing));
  AnyRef refuse = make_element(ELEMENT_FUN, function_of(&answer_false));
  AnyRef e = make_executor(s("ab"));
  EXPECT_TRUE(exec(e).parse(seq({nothing, s("a")})));
  EXPECT_FALSE(exec(e).parse(refuse));
  EXPECT_TRUE(exec(e).parse(invert(refuse)));
  EXPECT_EQ(exec(e).scanner().position(), 1) << "function elements consume nothing";
  // The counter is shared by the tests of this process, so it starts over here.
  pred_calls = 0;
  AnyRef pred = make_element(ELEMENT_PRED, function_of(&is_a));
  AnyRef f = make_executor(s("ba"));
  EXPECT_TRUE(exec(f).match(pred));
  EXPECT_EQ(text(exec(f).prefix()), "b");
  // The search asks once for b, which is refused, and once for a. A third call would mean a
  // position was asked twice.
  EXPECT_EQ(pred_calls, 2);
}

TEST_F(PegEngineTest, NestedElementTriedTwiceAtOnePositionRunsOnce) {
  // once makes the loop a nested element with a single result per position, which can be
  // remembered. Both branches hold this same element.
  AnyRef shared = once(repeat(make_element(ELEMENT_PRED, function_of(&is_a)), 1));
  AnyRef grammar = alternative(seq({leaf(shared), s("b")}), seq({leaf(shared), s("c")}));
  pred_calls = 0;
  AnyRef e = make_executor(s("aac"));
  ASSERT_TRUE(exec(e).parse(grammar));
  // The first branch runs over a, a and the refused c, then fails for want of b. The second starts
  // at 0 again and reuses the end found before; running anew would make six calls.
  EXPECT_EQ(pred_calls, 3) << "a, a, c once; the second branch takes the memo";
  EXPECT_EQ(dump(exec(e).tree()), "null(aa)");
}

TEST_F(PegEngineTest, ScannerCountsLinesAndPeeksSafely) {
  AnyRef e = make_executor(s("a\r\nb\rc\nd"));
  Scanner& in = exec(e).scanner();
  EXPECT_TRUE(exec(e).peek(-1).is_undefined());
  std::string starts;
  while (!in.at_end()) {
    // peek(0) is the character about to be read. The second condition keeps line end characters
    // out, so what is collected are the letters a, b, c and d.
    if (in.at_line_start() && !in.at_line_end()) starts += text(in.peek(0));
    in.read();
  }
  EXPECT_EQ(in.line(), 4);
  EXPECT_EQ(starts, "abcd");
  EXPECT_TRUE(exec(e).peek(0).is_undefined());
  EXPECT_EQ(text(exec(e).peek(-1)), "d");
  // An offset far before the start answers undefined, the same as one past the end.
  EXPECT_TRUE(exec(e).peek(-1000).is_undefined());
}

TEST_F(PegEngineTest, StreamsAreReadCharacterByCharacter) {
  AnyRef e = make_executor(make_string_stream(s("ab12")));
  // The same search as on a text, with the characters coming from a stream. errors() stays null
  // when nothing went wrong on the way.
  ASSERT_TRUE(exec(e).match(digits()));
  EXPECT_EQ(text(exec(e).prefix()), "ab");
  EXPECT_TRUE(exec(e).errors().is_null());
}

TEST_F(PegEngineTest, LongInputsCrossPages) {
  std::string input(1000, 'a');
  input += "b";
  AnyRef e = make_executor(make_string(input));
  ASSERT_TRUE(exec(e).match(seq({repeat(s("a"), 0), s("b")})));
  // 1000 a's and one b. The end offset, the last character and the length of the matched text must
  // agree, so a character lost or doubled within the long run shows up.
  EXPECT_EQ(exec(e).match_end(), 1001);
  EXPECT_EQ(text(exec(e).peek(-1)), "b");
  EXPECT_EQ(text(exec(e).op_at(empty_string())).size(), 1001u);
}

TEST_F(PegEngineTest, MatchersAreMadeOncePerElement) {
  AnyRef e = elem(s("abc"));
  // Pointers are compared: asking again must give the very same matcher, not an equal one.
  EXPECT_EQ(matcher_of(e), matcher_of(e));
  EXPECT_EQ(matcher_of(Any(1)), nullptr);
  // A text pattern is one element however often it is given anew.
  Matcher* text = pattern_matcher(s("abc"));
  EXPECT_NE(text, nullptr);
  // s makes a new string for this call, so the same pointer shows that the matcher is found by the
  // text and not by the string object.
  EXPECT_EQ(pattern_matcher(s("abc")), text);
  EXPECT_NE(pattern_matcher(s("abd")), text);
  EXPECT_EQ(pattern_matcher(Any(1)), nullptr);
  EXPECT_EQ(take_error(), message("MRE1026"));
}

TEST_F(PegEngineTest, LargeCountsAndDeepNestingStayWithinTheStack) {
  AnyRef many = repeat(s("a"), kLargeCount);
  // One character more than the count demands. The repeat has no upper bound and takes it too, so
  // the position ends at kLargeCount + 1.
  AnyRef e = make_executor(make_string(std::string(kLargeCount + 1, 'a')));
  EXPECT_TRUE(exec(e).parse(many));
  EXPECT_EQ(exec(e).scanner().position(), kLargeCount + 1);

  AnyRef expr = make_element(ELEMENT_DECL);
  as_element(expr)->set_body(alternative(seq({s("("), expr, s(")")}), s("x")));
  // Shows that the grammar itself is right, so the failure on the deep input below comes from
  // depth alone.
  const std::string shallow = std::string(20, '(') + "x" + std::string(20, ')');
  AnyRef ok = make_executor(make_string(shallow));
  EXPECT_TRUE(exec(ok).parse(expr));
  const std::string deep = std::string(kDeepBrackets, '(') + "x" + std::string(kDeepBrackets, ')');
  AnyRef too_deep = make_executor(make_string(deep));
  EXPECT_FALSE(exec(too_deep).parse(expr));
  // Too much nesting is an ordinary failed parse: false, with the position put back, and no
  // overflow of the native stack.
  EXPECT_EQ(exec(too_deep).scanner().position(), 0);

  AnyRef nested = s("a");
  // Each round wraps the element in an option and an alternative. The innermost a would fit the
  // input, so a false result comes from the depth and not from the text.
  for (int i = 0; i < 2000; ++i) nested = alternative(s("b"), repeat(nested, -1));
  AnyRef n = make_executor(s("a"));
  EXPECT_FALSE(exec(n).parse(seq({nested, make_element(ELEMENT_EOS)}))) << "too deep to build: never matches";
}

TEST_F(PegEngineTest, NestedOptionalRepeatsEndInBoundedTime) {
  const auto started = std::chrono::steady_clock::now();
  // ((a?)*)* then b over many a's without a b.
  AnyRef grammar = seq({repeat(repeat(repeat(s("a"), -1), 0), 0), s("b")});
  // With no b anywhere, all ways of sharing 60 a's among the nested loops fail. Trying them one by
  // one would grow exponentially with the number of a's.
  AnyRef e = make_executor(make_string(std::string(60, 'a') + "c"));
  EXPECT_FALSE(exec(e).match(grammar));
  // a?^n a^n over a^n.
  const int n = 30;
  // The optional part first takes all 30 characters and has to give back each of them before the
  // second part gets the 30 it needs.
  AnyRef classic = seq({repeat(s("a"), -n), repeat(s("a"), n), make_element(ELEMENT_EOS)});
  AnyRef f = make_executor(make_string(std::string(n, 'a')));
  EXPECT_TRUE(exec(f).parse(classic));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // One limit covers both grammars. It is wide enough for slow builds, yet exponential work would
  // go far past it.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 10);
}

}  // namespace
}  // namespace moss::test
