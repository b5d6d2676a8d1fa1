/*
 * Feeds short script sources to the parser and compares what comes out as text: the dumped
 * statements on success, the error list on failure. Tests go through parseText, which builds a
 * fresh parser and error list on each call, so no case depends on the one before it. Tables of
 * source and expected text cover the accepted grammar and the reported errors; separate tests
 * cover the rewrite of block loops and the limit on nesting. A change to the node layout or to the
 * dump format shows up here as a text mismatch.
 */
#include "script/compiler/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/compiler/CompileErrors.h"
#include "script/compiler/SourceReader.h"
#include "script/compiler/TreeDump.h"

namespace moss {
namespace {

// Both fields are plain text, so a mismatch prints readably in the test output.
struct Parsed {
  std::string tree;  // the statements of the top level, or "" when the parse failed
  // Each entry is key@line, or key@line:value when the error carries a value, in the order the
  // parser reported them.
  std::vector<std::string> errors;
};

// Parses one source and flattens the result. The reader hands over at most 1024 bytes a call, so
// the long sources of the nesting test also cross chunk boundaries.
Parsed parseText(const std::string& source) {
  CompileErrors errors;
  ScriptParser parser;
  NodePtr tree = parser.parse(test::readerOf(source), errors);
  Parsed out;
  if (tree) {
    // The root's first child is the statement list. Dumping its children one by one leaves the
    // toplevel and list wrappers out of every expected string.
    const Child& statements = tree->at(0);
    for (const auto& statement : statements.node()->children()) {
      if (!out.tree.empty()) out.tree += " ";
      out.tree += test::dump(statement);
    }
  }
  // An error without a value gets no trailing colon: "a = " gives MCE1001@1, while "do x" gives
  // MCE1002@1:do.
  for (const auto& e : errors.entries())
    out.errors.push_back(e.key + "@" + std::to_string(e.line) + (e.value.empty() ? "" : ":" + e.value));
  return out;
}

// A source with several statements has their dumps in the tree text, joined by one space.
struct ParseCase {
  const char* source;
  const char* tree;
};

// The bare numbers in the expected text are integer children. For ranges they work as bits: 1
// leaves out the end and 2 the start, so 1 <..< 2 dumps as range 3. For functions, fun and dofun
// give 3, the bar form 4 and a class method 5. An absent optional part shows as nil and an empty
// list as (list), so f() has an empty argument list while dofun has nil in that place.
TEST(ScriptParser, Trees) {
  const std::vector<ParseCase> cases = {
      {"a + b*c", R"((add (ident "a") (mul (ident "b") (ident "c"))))"},
      {"a + b * c", R"((add (ident "a") (mul (ident "b") (ident "c"))))"},
      {"a - b - c", R"((sub (sub (ident "a") (ident "b")) (ident "c")))"},
      {"-x.y", R"((neg (send (ident "x") "y" nil)))"},
      {"x: once y + 1", R"((define (ident "x") (once (add (ident "y") (number 1)))))"},
      {"x: once(y) + 1", R"((define (ident "x") (add (once (ident "y")) (number 1))))"},
      {"x: 1", R"((define (ident "x") (number 1)))"},
      {"a[]", R"((send (ident "a") "op_to_array" nil))"},
      {"a[:]", R"((send (ident "a") "op_to_map" nil))"},
      {"a[1] = 2", R"((assign (at (ident "a") (number 1)) (number 2)))"},
      {"(a.b)(c)", R"((call (bracket (send (ident "a") "b" nil)) (list (list nil (ident "c"))) nil))"},
      {"a.b(c)", R"((call (send (ident "a") "b" nil) (list (list nil (ident "c"))) nil))"},
      {"f(x: 1, 2, ...r)", R"((call (ident "f") (list (list (ident "x") (number 1)) (list nil (number 2))) (ident "r")))"},
      {"a, b = b, a", R"((massign (list (ident "a") (ident "b")) (list (ident "b") (ident "a"))))"},
      {"a, b: 1, 2", R"((mdefine (list (ident "a") (ident "b")) (list (number 1) (number 2))))"},
      {"x += 1; y >>>= 2; z++; --w",
       R"((add_assign (ident "x") (number 1)) (ushr_assign (ident "y") (number 2)) (inc (ident "z")) (dec (ident "w")))"},
      {"c ? x : y", R"((q (ident "c") (ident "x") (ident "y")))"},
      {"a || b && c", R"((oror (ident "a") (andand (ident "b") (ident "c"))))"},
      {"a !is B", R"((not_is (ident "a") (ident "B")))"},
      {"x in y", R"((in (ident "x") (ident "y")))"},
      {"1 .. 2; 1 ..< 2; 1 <.. 2; 1 <..< 2",
       "(range 0 (number 1) (number 2)) (range 1 (number 1) (number 2)) (range 2 (number 1) (number 2)) "
       "(range 3 (number 1) (number 2))"},
      {"a::b; a::?b#k; a.?(n)", R"((member (ident "a") "b" nil) (member_q (ident "a") "b" (ident "k")) (send_q (ident "a") (ident "n") nil))"},
      {"a.if", R"((send (ident "a") "if" nil))"},
      {"_x = 1", R"((assign (ivar "x") (number 1)))"},
      {"%t(a(b)c); %f<x>; %!y!; \"s\"",
       R"((string 1 "a(b)c") (string 2 "x") (string 0 "y") (string 0 "s"))"},
      {"[1, 2,]; [a: 1, b: 2]; []; [:]",
       R"((array (list (number 1) (number 2))) (map (list (list (ident "a") (number 1)) (list (ident "b") (number 2)))) (array) (map))"},
      {"(); (1, 2)", R"((undefined) (values (list (number 1) (number 2))))"},
      {"fun f(a, b: 2, ...r) { return a; }",
       R"((define (ident "f") (fun 3 (list (list (ident "a") nil) (list (ident "b") (number 2))) "r" (block (list (return (list (ident "a"))))))))"},
      {"f: |x, y| x + y", R"((define (ident "f") (fun 4 (list (list (ident "x") nil) (list (ident "y") nil)) nil (return (list (add (ident "x") (ident "y")))))))"},
      {"g: || 1", R"((define (ident "g") (fun 4 (list) nil (return (list (number 1))))))"},
      {"dofun { 1 }", R"((call (fun 3 nil nil (block (list (number 1)))) nil nil))"},
      {"class A(B) { + _x: 1; m(a) { } k: 2; - fun f#1 { } }",
       R"((define (ident "A") (class 1 (list (ident "B")) (list (ivar_decl 0 "x" (number 1)) (class_member nil "m" nil (fun 5 (list (list (ident "a") nil)) nil (block (list)))) (class_member nil "k" nil (number 2)) (class_member 2 "f" (number 1) (fun 3 nil nil (block (list))))))))"},
      {"if (a: f()) b else c", R"((if (define (ident "a") (call (ident "f") (list) nil)) (ident "b") (ident "c")))"},
      {"while (x) y nobreak z", R"((loop nil nil (ident "x") nil (ident "y") nil (ident "z")))"},
      {"for (i: 0; i < 3; i++) f(i) else g",
       R"((loop nil (define (ident "i") (number 0)) (lt (ident "i") (number 3)) (inc (ident "i")) (call (ident "f") (list (list nil (ident "i"))) nil) (ident "g") nil))"},
      {"outer: while (1) { break outer; continue }",
       R"((loop "outer" nil (number 1) nil (block (list (break "outer") (continue nil))) nil nil))"},
      {"try { a } catch (e) b finally c", R"((try (block (list (ident "a"))) "e" (ident "b") (ident "c")))"},
      {"try a catch (e) b", R"((try (catch (ident "a") "e" (ident "b")) nil nil nil))"},
      {"switch (x) { case (1, 2) a default b }",
       R"((switch (ident "x") (list (list (list (number 1) (number 2)) (ident "a"))) (ident "b")))"},
      {"assert a == 1, \"m\"; x", R"((assert (eq (ident "a") (number 1)) (string 0 " a == 1,") (string 0 "m")) (ident "x"))"},
      {"assert", "(assert nil nil nil)"},
      {"return 1, 2; return", "(return (list (number 1) (number 2))) (return (list))"},
      {"x catch (e) 0", R"((catch (ident "x") "e" (number 0)))"},
      {"yield 1, 2", "(yield (list (number 1) (number 2)))"},
      {"f(fun { }).g", R"((send (call (ident "f") (list (list nil (fun 3 nil nil (block (list))))) nil) "g" nil))"},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch; the streamed source
  // tells which one failed.
  for (const auto& c : cases) {
    Parsed parsed = parseText(c.source);
    EXPECT_EQ(parsed.tree, c.tree) << c.source;
    EXPECT_TRUE(parsed.errors.empty()) << c.source << ": " << (parsed.errors.empty() ? "" : parsed.errors[0]);
  }
}

// A call followed by a block has no node of its own: it becomes a loop over an iterator.
// block_first sets iterator and it, the loop runs while iterator is true, and block_next steps
// both. The try around it offers an exception to block_catch, throws it again when that answers
// false, and ends with block_break.
TEST(ScriptParser, BlockLoopRewrite) {
  EXPECT_EQ(parseText("list { f(it) }").tree,
            R"((block (list (mdefine (list (ident "iterator") (ident "it")) (list (send (ident "list") "block_first" nil))) )"
            R"((try (loop nil nil (ident "iterator") (massign (list (ident "iterator") (ident "it")) (list (send (ident "iterator") "block_next" nil))) )"
            R"((block (list (call (ident "f") (list (list nil (ident "it"))) nil))) nil nil) "e" )"
            R"((if (not (call (send_q (ident "iterator") "block_catch" nil) (list (list nil (ident "e"))) nil)) (throw (ident "e")) nil) )"
            R"((send_q (ident "iterator") "block_break" nil)))))");
  Parsed labelled = parseText("x: list { |k, v| }");
  EXPECT_TRUE(labelled.errors.empty());
  // The label lands on the loop node inside the rewrite, not on the block that surrounds it.
  EXPECT_NE(labelled.tree.find(R"((loop "x" nil (ident "iterator"))"), std::string::npos) << labelled.tree;
  // Named parameters take the place of it, after the iterator in the same list.
  EXPECT_NE(labelled.tree.find(R"((list (ident "iterator") (ident "k") (ident "v")))"), std::string::npos);
}

struct ErrorCase {
  const char* source;
  std::vector<std::string> errors;
};

TEST(ScriptParser, Errors) {
  const std::vector<ErrorCase> cases = {
      {"a+b * c", {"MCE1028@1"}},
      {"x*f (y)", {"MCE1028@1"}},
      {"a = ", {"MCE1001@1"}},
      {"a, b", {"MCE1001@1"}},
      {"f(\n\n", {"MCE1002@3"}},
      {"do x", {"MCE1002@1:do"}},
      {"moss", {"MCE1002@1:moss"}},
      {"if (return) x", {"MCE1001@1", "MCE1002@1:return", "MCE1002@1:)"}},
      {"x: %q abc q", {"MCE1017@1"}},
      {"class A { _ ; }", {"MCE1001@1"}},
      {"a\n\n )", {"MCE1002@3:)"}},
      // A stray token inside nested blocks is told once, not again by each
      // closer (block, class, file) that meets it.
      {"class A {\n  method f() {\n    x: = 3\n  }\n}", {"MCE1001@3", "MCE1002@3:="}},
      {"fun f() { if (a) { while (b) { x: = 3 } } }", {"MCE1001@1", "MCE1002@1:="}},
      {"x: = 3", {"MCE1001@1", "MCE1002@1:="}},
  };
  for (const auto& c : cases) {
    Parsed parsed = parseText(c.source);
    // The whole list is compared, so an extra follow-up error or a changed order fails too.
    EXPECT_EQ(parsed.errors, c.errors) << c.source;
    // One error is enough to leave no tree, even where the parser went on to report more.
    EXPECT_EQ(parsed.tree, "") << c.source;
  }
}

TEST(ScriptParser, NestingDepthIsBounded) {
  // The space in "- " keeps the minus signs apart, since two together are read as a decrement.
  for (std::string open : {"(", "{", "[", "- ", "f(", "dofun { ", "a."}) {
    std::string source;
    for (int i = 0; i < 100000; ++i) source += open;
    Parsed parsed = parseText(source);
    // front() needs an element, so an empty list has to stop the test here.
    ASSERT_FALSE(parsed.errors.empty()) << open;
    // Only the first error is fixed; what the unclosed rest reports after it is left open.
    EXPECT_EQ(parsed.errors.front(), "MCE1027@1") << open;
  }
  // Operators nest without brackets: a - b - c dumps as a sub within a sub, so this chain would
  // make a tree about 100000 levels deep.
  std::string chain = "x";
  for (int i = 0; i < 100000; ++i) chain += "+x";
  EXPECT_EQ(parseText(chain).errors, std::vector<std::string>{"MCE1027@1"});
  // The lower side of the bound: a hundred brackets must still parse.
  std::string nested = "x";
  for (int i = 0; i < 100; ++i) nested = "(" + nested + ")";
  EXPECT_TRUE(parseText(nested).errors.empty());
}

}  // namespace
}  // namespace moss
