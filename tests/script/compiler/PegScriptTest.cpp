// Parsing-expression grammars written in the script language, run over
// texts and value sequences; each case returns what it found.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "script/compiler/CodeFromImage.h"
#include "script/compiler/CompileHelper.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {
namespace {

// Turns a tree into "tag(child child)", "-" for no tag; texts stay as they are.
const char* const kPrelude =
    "fun dump(x) {\n"
    "  if (x is String) return x;\n"
    "  if (x.class === Array) return x.to_s;\n"
    "  s: (x.tag ? x.tag.to_s : \"-\") ~ \"(\";\n"
    "  for (i: 0; i < x.size; i++) {\n"
    "    if (i > 0) s = s ~ \" \";\n"
    "    s = s ~ dump(x[i]);\n"
    "  }\n"
    "  return s ~ \")\";\n"
    "}\n";

// Each test gets its own environment, set up before it and torn down after it. A test hands script
// text to run() and compares the returned text, so compile errors, raised exceptions and results
// all arrive as strings.
class PegScript : public ::testing::Test {
 protected:
  void SetUp() override {
    initialize_environment();
    registerScriptMessages();
  }
  void TearDown() override { uninitialize_environment(); }

  // The value the source returns, as text; "raised: <message>" when it raised.
  std::string run(const std::string& body) {
    // The prelude goes first so that the body can call dump(), and the body's own return statement
    // supplies the result.
    test::Compiled compiled = test::compileText(std::string(kPrelude) + body);
    // A compile failure becomes text as well, so the comparison in the test fails and shows the
    // first error. An empty error list leaves just the prefix.
    if (!compiled.image) return "compile error: " + (compiled.errors.empty() ? std::string() : compiled.errors[0]);
    AnyRef code = make_code_from(*compiled.image);
    ScriptVM& vm = ScriptVM::current();
    ScriptCall call(vm, 1);
    call.invoke(code);
    // Read before the exception is looked at, but used only when there is none.
    AnyRef result = call.result(0);
    AnyRef exception = call.take_exception();
    // A null exception means the script returned normally, and control falls through to the
    // result.
    if (Exception* e = as_exception(exception)) return "raised: " + std::string(string_view_of(e->message()));
    return std::string(string_view_of(result.to_s()));
  }
};

// One whole script body and the text it must return. In the loops that test for it, a result of
// just "raised: " accepts any raised message.
struct ScriptCase {
  const char* name;
  const char* source;
  const char* result;
};

// A match of `pattern` in `input`: "prefix|match|suffix", or "none".
std::string search(const char* pattern, const char* input) {
  // Both arguments are pasted into the script unescaped. The input lands inside a double-quoted
  // literal, so it must not hold a double quote, while the pattern is script code and brings its
  // own quotes.
  return std::string("e: peg::Executor(\"") + input + "\"); if (!e.match(" + pattern +
         ")) return \"none\"; return e.prefix ~ \"|\" ~ e[\"\"] ~ \"|\" ~ e.suffix";
}

TEST_F(PegScript, OperatorsMatchAsWritten) {
  struct Case {
    const char* pattern;
    const char* input;
    const char* result;
  };
  // The repeats differ in what they give back. Over "aaab", "a" % 0 >> "a" matches "aaa" because
  // the repeat returns its last "a", but with * 0 it keeps all three and the search finds nothing.
  // A negative count is an upper limit, so % -3 takes three of five, and 2..4 takes four of six.
  // Alternatives are tried in order, so "a" | "ab" stops at "a". An inverted one-character text
  // consumes a character: ~"a" >> "b" over "abcb" matches "cb", not the first "b".
  const Case cases[] = {
      {"\"a\" | \"b\" | \"c\"", "xxb", "xx|b|"},
      {"\"a\" % 0", "aaab", "|aaa|b"},
      {"\"a\" * 0 >> \"a\"", "aaab", "none"},
      {"\"a\" % 0 >> \"a\"", "aaab", "|aaa|b"},
      {"\"a\" / 0 >> \"b\"", "aab", "|aab|"},
      {"\"a\" % -3", "aaaaa", "|aaa|aa"},
      {"\"a\" % (2..4)", "xaaaaaa", "x|aaaa|aa"},
      {"\"a\" | \"ab\"", "ab", "|a|b"},
      {"\"ab\" | \"c\"", "xc", "x|c|"},
      {"~\"a\" >> \"b\"", "abcb", "ab|cb|"},
      {"peg::degit % 1", "ab12c", "ab|12|c"},
      {"peg::word % 1", "  x_9!", "  |x_9|!"},
      {"peg::alpha % 1 >> peg::eos", "ab cd", "ab |cd|"},
      {"peg::bol >> \"b\"", "ab\nb", "ab\n|b|"},
      {"\"a\" >> peg::eol", "ba\r\nx", "b|a\r\n|x"},
      {"peg.set(\"abc\") % 1", "xxcab!", "xx|cab|!"},
      {"peg.bound(\"b\", \"a\")", "bbabab", "bba|b|ab"},
      {"\"a\" >> peg.lookahead(\"b\")", "acab", "ac|a|b"},
      {"peg.lookbehind(\"x\", 1) >> \"a\"", "axa", "ax|a|"},
      {"peg.cap(q: \"'\" | \"\\\"\") >> (~peg.back_ref(\"q\") >> peg::any) % 0 >> peg.back_ref(\"q\")", "say 'hi' now",
       "say |'hi'| now"},
      {"peg.pred(|v| v == \"b\") % 1", "abbc", "a|bb|c"},
      {"peg.decl()", "abc", "none"},
      {"(\"a\" % -1) % 0 >> \"b\"", "aab", "|aab|"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(search(c.pattern, c.input)), c.result) << c.pattern;
}

TEST_F(PegScript, CapturesPrefixAndSuffix) {
  // Square brackets give a capture as text, "12", while a call gives its separate values, [1, 2].
  // The capture count of 2 is the whole match plus num. A failed parse leaves the position alone:
  // after parse("b") fails on "ab", parse("a") still succeeds and peek then sees "b". Over [1, 3,
  // 7, 9] the range 2..8 only tests each value and peg::any consumes it, so the match is [3, 7].
  const std::vector<ScriptCase> cases = {
      {"captures", "e: peg::Executor(\"ab12c\"); e.match(peg.cap(num: peg::degit % 1)); c: e.captures;"
                   " return [c[\"\"], c[\"num\"], e.prefix, e.suffix, c.size]", "[12, 12, ab, c, 2]"},
      {"ordered capture", "e: peg::Executor(\"ab12c\"); e.match(peg.cap(\"n\", peg::degit % 1)); return e(\"n\")",
       "[1, 2]"},
      {"unknown capture", "e: peg::Executor(\"ab\"); e.match(\"a\"); return e[\"zz\"]", "null"},
      {"capture shape", "return peg.cap(\"a\", \"b\", \"c\")", "raised: " },
      {"no element", "return peg.lookahead(5)", "raised: "},
      {"walks every match", "e: peg::Executor(\"a1b22c333\"); r: []; while (e.match(peg::degit % 1)) r.push_back(e[\"\"]);"
                            " return r", "[1, 22, 333]"},
      {"parse stays put", "e: peg::Executor(\"ab\"); return [e.parse(\"b\"), e.parse(\"a\"), e.peek, e.read, e.eos]",
       "[false, true, b, b, true]"},
      {"tree node members", "e: peg::Executor(\"a\"); e.parse(peg.leaf(\"a\")); t: e.tree; t.set_tag(\"root\");"
                            " t.set_lineno(7); return [t.tag, t.lineno, t.size, t[0], t]", "[root, 7, 1, a, [a]]"},
      {"executor class", "e: peg::Executor(\"ab12c\"); e.match(peg::degit % 1); return [e.prefix, e[\"\"]]",
       "[ab, 12]"},
      {"peek before the start", "e: peg::Executor(\"ab\"); return e.peek(-1)", "undefined"},
      {"function element", "fun yes(e) { return e.peek == \"b\" } e: peg::Executor(\"ab\"); e.match(yes >> peg::any);"
                           " return e.prefix", "a"},
      {"values of an iterable", "e: peg::Executor([1, 3, 7, 9]); e.match((peg.lookahead(2..8) >> peg::any) % 1);"
                                " return e(\"\")", "[3, 7]"},
  };
  for (const ScriptCase& c : cases) {
    const std::string got = run(c.source);
    // Searching backwards from position 0 can only find the prefix at the very start, so this is a
    // starts-with test that leaves the message text open.
    if (std::string(c.result) == "raised: ") EXPECT_EQ(got.rfind("raised: ", 0), 0u) << c.name << ": " << got;
    else EXPECT_EQ(got, c.result) << c.name;
  }
}

TEST_F(PegScript, ArithmeticGrammarBuildsItsTree) {
  // expr is declared without a body so that factor can refer to it, and set_body closes the
  // recursion afterwards. splice_node(1, ...) takes the one node already built as the first child
  // of the new node, which makes repeated operators lean left: for "1+2+3", add(1 2) is built
  // first and then becomes the first child of the outer add. tree() asks for peg::eos because expr
  // alone could succeed on a leading part, such as the 2 of "2*(3+4".
  const std::string grammar =
      "expr: peg.decl();\n"
      "num: peg.node(\"num\", peg.leaf(peg::degit % 1));\n"
      "factor: num | \"(\" >> expr >> \")\";\n"
      "term: factor >> peg.splice_node(1, \"mul\", \"*\" >> factor) % 0;\n"
      "expr.set_body(term >> peg.splice_node(1, add: \"+\" >> term) % 0);\n"
      "fun tree(text) { e: peg::Executor(text); if (!e.parse(expr >> peg::eos)) return \"no\"; return dump(e.tree) }\n";
  const std::vector<ScriptCase> cases = {
      {"number", "return tree(\"42\")", "-(num(42))"},
      {"sum", "return tree(\"1+2+3\")", "-(add(add(num(1) num(2)) num(3)))"},
      {"precedence", "return tree(\"1+2*3\")", "-(add(num(1) mul(num(2) num(3))))"},
      {"brackets", "return tree(\"2*(3+4)+5\")", "-(add(mul(num(2) add(num(3) num(4))) num(5)))"},
      {"broken", "return tree(\"2*(3+4\")", "no"},
      {"splice with count and element", "e: peg::Executor(\"abc\"); e.parse(peg.leaf(\"a\") >> peg.leaf(\"b\") >>"
                                        " peg.splice_node(2, peg.leaf(\"c\"))); return dump(e.tree)", "-(null(a b c))"},
      {"splice count past the root", "e: peg::Executor(\"ab\"); e.parse(peg.leaf(\"a\") >>"
                                     " peg.splice_node(5, \"s\", peg.leaf(\"b\"))); return dump(e.tree)", "-(s(a b))"},
      {"negative splice count", "e: peg::Executor(\"ab\"); e.parse(peg.leaf(\"a\") >>"
                                " peg.splice_node(-3, \"s\", peg.leaf(\"b\"))); return dump(e.tree)", "-(a s(b))"},
      {"node name must be a string", "e: peg::Executor(\"a\"); e.parse(peg.node(5, peg.leaf(\"a\"))); return dump(e.tree)",
       "-(null(a))"},
      {"leafs keep the values", "e: peg::Executor([1, 2, 3]); e.parse(peg.leafs(peg::any % 1)); return dump(e.tree)",
       "-([1, 2, 3])"},
      {"long sum prints bounded", "x: \"1\"; for (i: 0; i < 3000; i++) x = x ~ \"+1\"; e: peg::Executor(x);"
                                  " e.parse(expr >> peg::eos); s: e.tree.to_s; return [e.tree[0].tag, s.length > 0]",
       "[add, true]"},
      {"line numbers", "e: peg::Executor(\"1\\n+2\"); ws: (\"\\n\" | \" \") % 0;"
                       " e.parse(peg.node(\"n\", peg.leaf(\"1\")) >> ws >> peg.node(\"m\", \"+\" >> peg.leaf(\"2\")));"
                       " return [e.tree[0].lineno, e.tree[1].lineno, e.tree[1].tag]", "[1, 2, m]"},
  };
  for (const ScriptCase& c : cases) EXPECT_EQ(run(grammar + c.source), c.result) << c.name;
}

TEST_F(PegScript, TextAndStreamMembersSearchWithPatterns) {
  // A failed match or parse gives null, and a successful one gives an object that answers for
  // captures, prefix and position. split keeps empty pieces, so ",a," yields three. gsub without a
  // match must return the very same string, hence the === test. In the stream scan, prefix starts
  // at the end of the previous match: the second hit in "a1b2" reports "1", not "a1".
  const std::vector<ScriptCase> cases = {
      {"match", "return \"ab12cd345\".match(peg::degit % 1)[\"\"]", "12"},
      {"match fails", "return \"abc\".match(peg::degit)", "null"},
      {"parse at the start only", "return [\"ab1\".parse(peg::degit), \"1ab\".parse(peg::degit).peek]", "[null, a]"},
      {"scan", "r: []; \"a1b22c333\".scan(peg::degit % 1) { r.push_back(it[\"\"]) } return r", "[1, 22, 333]"},
      {"scan captures", "r: []; \"x=1,y=2\".scan(peg.cap(k: peg::alpha) >> \"=\" >> peg.cap(v: peg::degit)) {"
                        " r.push_back(it[\"k\"] ~ it[\"v\"]) } return r", "[x1, y2]"},
      {"split", "return \"a,b,,c\".split(\",\").op_to_array", "[a, b, , c]"},
      {"split at the ends", "return \",a,\".split(\",\").op_to_array", "[, a, ]"},
      {"split without a match", "return \"abc\".split(\",\").op_to_array", "[abc]"},
      {"split on a longer pattern", "return \"1 + 2  +3\".split(\" \" % 0 >> \"+\" >> \" \" % 0).op_to_array",
       "[1, 2, 3]"},
      {"gsub", "return \"a1b22\".gsub(peg::degit % 1, |e| \"<\" ~ e[\"\"] ~ \">\")", "a<1>b<22>"},
      {"gsub swaps captures",
       "return \"x=1, y=22\".gsub(peg.cap(k: peg::alpha) >> \"=\" >> peg.cap(v: peg::degit % 1),"
       " |e| e[\"v\"] ~ \"=\" ~ e[\"k\"])", "1=x, 22=y"},
      {"gsub without a match gives the text", "t: \"abc\"; return t.gsub(\"x\", |e| \"y\") === t", "true"},
      {"gsub writes any value", "return \"a-b\".gsub(\"-\", |e| 7)", "a7b"},
      {"sub replaces the first only", "return \"a1b22\".sub(peg::degit % 1, |e| \"#\")", "a#b22"},
      {"sub without a match", "return \"ab\".sub(peg::degit, |e| \"#\")", "ab"},
      {"stream match", "s: StringStream(\"ab12\"); return s.match(peg::degit % 1)[\"\"]", "12"},
      {"stream parse", "return StringStream(\"ab\").parse(\"b\")", "null"},
      {"stream split", "return StringStream(\"a;b\").split(\";\").op_to_array", "[a, b]"},
      {"stream split without a match", "return StringStream(\"a;b\").split(\",\").op_to_array", "[a;b]"},
      {"stream scan", "r: []; StringStream(\"a1b2\").scan(peg::alpha) { r.push_back(it.prefix) } return r",
       "[, 1]"},
      {"values scan", "r: []; [1, 5, 2, 8, 3].scan(5..9) { r.push_back(it(\"\")) } return r", "[[5], [8]]"},
  };
  for (const ScriptCase& c : cases) EXPECT_EQ(run(c.source), c.result) << c.name;
}

// After an empty match the next search begins one character further on, and the skipped character
// shows up in the prefix: over "ab" the prefixes are empty, "a" and "b", and the match at the end
// is the last. An empty match may directly follow a longer one, so "baab" gives <aa><> before its
// final b. A read between two matches already moves the position, so the second match is found
// right there with an empty prefix.
TEST_F(PegScript, EmptyMatchesMoveTheSearchOn) {
  // A pattern that matches nothing would otherwise be found at the same
  // place again and again.
  const std::vector<ScriptCase> cases = {
      {"split on nothing", "return \"abc\".split(\"\").op_to_array", "[, a, b, c, ]"},
      {"gsub of nothing", "return \"ab\".gsub(peg::empty, |e| \"-\")", "-a-b-"},
      {"optional pattern", "return \"baab\".gsub(\"a\" % 0, |e| \"<\" ~ e[\"\"] ~ \">\")", "<>b<aa><>b<>"},
      {"scan of a lookahead", "r: []; \"aba\".scan(peg.lookahead(\"a\")) { r.push_back(it.prefix) } return r",
       "[, ab]"},
      {"repeated match", "e: peg::Executor(\"ab\"); r: []; while (e.match(peg::empty)) r.push_back(e.prefix);"
                         " return r", "[, a, b]"},
      {"read in between", "e: peg::Executor(\"ab\"); a: e.match(peg::empty); e.read; b: e.match(peg::empty);"
                          " return [a, b, e.prefix]", "[true, true, ]"},
  };
  for (const ScriptCase& c : cases) EXPECT_EQ(run(c.source), c.result) << c.name;
}

// Unlike ScriptCase, this holds a pattern and an input for search(), so the result has the
// prefix|match|suffix form.
struct SearchCase {
  const char* name;
  const char* pattern;
  const char* input;
  const char* result;
};

TEST_F(PegScript, ZeroWidthLoopsStop) {
  // Each repeated element can succeed without consuming anything, so a repeat that waited for it
  // to fail would hang the test rather than fail it. With peg::empty % 0 >> "b" over "ab", the
  // loop ends at once at position 0, "b" fails on the "a", and the search succeeds one place
  // later.
  const SearchCase cases[] = {
      {"empty repeated", "peg::empty % 0 >> \"b\"", "ab", "a|b|"},
      {"lookahead repeated", "peg.lookahead(\"a\") % 1 >> \"a\"", "ba", "b|a|"},
      {"nested repeats", "(peg::empty % 0) % 0 >> peg::eos", "ab", "ab||"},
      {"once around an empty loop", "peg::empty * 0 >> \"a\"", "ba", "b|a|"},
      {"error elements", "peg.error(|| 0) % 0 >> \"a\"", "ba", "b|a|"},
  };
  for (const SearchCase& c : cases) EXPECT_EQ(run(search(c.pattern, c.input)), c.result) << c.name;
}

TEST_F(PegScript, LambdasAreFunctionsInPatterns) {
  // A function receives the executor, and its answer decides whether the element matches, but it
  // consumes nothing. That is why peg::any follows where the character should be part of the
  // match. Inverting keeps this: in "aab" the inverted lambda holds at "b", and peg::any then
  // takes it.
  const SearchCase cases[] = {
      {"lambda first", "(|e| e.peek == \"b\") >> peg::any", "abc", "a|b|c"},
      {"lambda second", "\"a\" >> |e| e.peek == \"c\"", "abac", "ab|a|c"},
      {"lambda alternative", "((|e| false) | \"b\") % 1", "abb", "a|bb|"},
      {"inverted lambda", "~(|e| e.peek == \"a\") >> peg::any", "aab", "aa|b|"},
  };
  for (const SearchCase& c : cases) EXPECT_EQ(run(search(c.pattern, c.input)), c.result) << c.name;
  EXPECT_EQ(run("return (|x| x) is Fun"), "true");
}

TEST_F(PegScript, TreeNodesAreArrays) {
  // The root holds two children, node n with the leaves a and b, and the leaf c. Every case body
  // is appended to this text and uses t and n.
  const std::string parsed =
      "e: peg::Executor(\"abc\"); e.parse(peg.node(\"n\", peg.leaf(\"a\") >> peg.leaf(\"b\")) >> peg.leaf(\"c\"));"
      " t: e.tree; n: t[0];";
  // Tags do not appear in to_s, which prints the tree as plain nested arrays. Changes through
  // array members act on the node itself: after push_back("z"), join gives "abz".
  const std::vector<ScriptCase> cases = {
      {"is an Array", "return [t is Array, n is Array]", "[true, true]"},
      {"indexing", "return [t.size, t[-1], n[0], n[1]]", "[2, c, a, b]"},
      {"iteration", "r: []; n { r.push_back(it) } return r", "[a, b]"},
      {"array members", "n.push_back(\"z\"); return [n.join(\"\"), n.back, n.slice(1, 2)]", "[abz, z, [b, z]]"},
      {"iterator vocabulary", "return n.map(|x| x ~ x).op_to_array", "[aa, bb]"},
      {"own members stay", "return [n.tag, n.lineno, t.tag]", "[n, 1, null]"},
      {"text", "return t.to_s", "[[a, b], c]"},
      {"not inheritable", "node_class: t.class; class X(node_class) {} return 1", "raised: "},
  };
  for (const ScriptCase& c : cases) {
    const std::string got = run(parsed + c.source);
    if (std::string(c.result) == "raised: ") EXPECT_EQ(got.rfind("raised: ", 0), 0u) << c.name << ": " << got;
    else EXPECT_EQ(got, c.result) << c.name;
  }
}

// The new input is read from its beginning. In the predicate case the script accepts a value of
// "abc" and switches to "q", which peg::any then consumes, leaving the executor at the end. In the
// iterator case peek(3) resumes the fiber, which resets the input while values are being fetched;
// [7] has nothing that far ahead, so peek gives undefined and read gives 7. There e starts as null
// so that the script can name it before the executor exists.
TEST_F(PegScript, ResetFromInsideARunIsSafe) {
  // Scripts called by a run may give the executor new input; the run goes on
  // over the new input.
  const std::vector<ScriptCase> cases = {
      {"function element", "fun f(x) { x.reset(\"zz\"); return true }"
                           " e: peg::Executor(\"abc\"); return [e.match(peg.leaf(f >> \"z\")), e.tree[0]]",
       "[true, z]"},
      {"predicate", "e: null; fun p(v) { e.reset(\"q\"); return true }"
                    " e = peg::Executor(\"abc\"); return [e.parse(peg.pred(p) >> peg::any), e.eos]", "[true, true]"},
      {"iterator input", "e: null; input: fiber { yield 1; e.reset([7]); yield 2 }"
                         " e = peg::Executor(input); return [e.peek(3), e.read]", "[undefined, 7]"},
  };
  for (const ScriptCase& c : cases) EXPECT_EQ(run(c.source), c.result) << c.name;
}

TEST_F(PegScript, LongTextPatternsMatch) {
  // The text is 6001 characters long and serves as its own pattern. The result is compared with
  // null because that is what a failed match returns.
  EXPECT_EQ(run("x: \"\"; for (i: 0; i < 3000; i++) x = x ~ \"ab\"; return (x ~ \"!\").match(x ~ \"!\") != null"),
            "true");
}

// The closing "c" means "b" can never match, so every way of dividing the run of "a" among the
// nested repeats is a dead end. Each further "a" doubles the number of divisions, so a matcher
// that tried them all would not finish 60 in any useful time.
TEST_F(PegScript, NestedOptionalRepeatsEndInBoundedTime) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run("x: \"\"; for (i: 0; i < 60; i++) x = x ~ \"a\";"
                " e: peg::Executor(x ~ \"c\"); return e.match(((\"a\" % -1) % 0) % 0 >> \"b\")"),
            "false");
  // Whole seconds are compared, so anything below ten passes. The check is reached only once the
  // match has returned; an endless one would hang above.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count(), 10);
}

}  // namespace
}  // namespace moss
