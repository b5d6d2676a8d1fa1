// Scope objects seen from scripts: current_context, a Frame's members and
// variables by name, its outer scope, and the member and superclass
// iterators of classes.
#include <vector>

#include "script/compiler/LibraryFixture.h"

namespace moss {
namespace {

class LibraryScope : public test::LibraryFixture {};

TEST_F(LibraryScope, OpenScopeListsItsVariablesInDeclarationOrder) {
  expect_all({
      {"x: 1; y: \"two\"; c: current_context(); c.members { |n, k, v| println([n, k, v]) }",
       "[x, undefined, 1]\n[y, undefined, two]\n[c, undefined, <(instance of Frame)>]\n"},
      {"println(current_context().members.class); println(current_context() is Frame)", "<MembersIter2>\ntrue\n"},
      // An open scope is read where its variables live: later stores show.
      {"f: fun() { a: 1; c: current_context(); a = 2; return c::a } println(f())", "2\n"},
  });
}

TEST_F(LibraryScope, ClosedScopeKeepsItsLastValuesAndAnswersByName) {
  expect_all({
      {"f: fun() { a: 1; c: current_context(); a = 5; return c } c: f(); println(c::a); "
       "println(c.members.class); c.members { |n, k, v| if (n == \"a\") println(v) }",
       "5\n<MembersIter>\n5\n"},
      {"f: fun() { a: 1; return current_context() } c: f(); println(c::?missing); (c::missing) catch (e) println(e.class)",
       "undefined\n<UnsupportedError>\n"},
  });
}

TEST_F(LibraryScope, AMissingVariableIsNamedWithTheFramesClass) {
  EXPECT_EQ(run("f: fun() { a: 1; return current_context() } c: f(); c::missing catch (e) print(e.message)"),
            message_text("MRE1015", {{"object", make_string("Frame::missing")}}));
}

TEST_F(LibraryScope, OuterLinksACapturedInnerScopeToItsEnclosingOne) {
  expect_all({
      {"f: fun() { a: 1; if (true) { b: 2; h: fun() { a + b } return current_context() } } "
       "c: f(); println(c::b); c.outer.members { |n, k, v| println([n, v]) }",
       "2\n[a, 1]\n"},
      {"class A { method m() {} } println(A.outer); println(A is Frame)", "null\ntrue\n"},
      // A closure's block scope made in a loop body links the loop's scope
      // around it; a second closure of the same body shares the scope.
      {"fs: []; for (i: 0; i < 2; i++) { n: i * 10; fs.push_back(fun() { n += 1; return current_context() }); "
       "fs.push_back(fun() { return n }) } "
       "c: fs[2](); println([c.outer::n, fs[3](), c.outer.outer::i])",
       "[11, 11, 2]\n"},
      // Blocks nested in a function: the inner block's closure reaches both.
      {"g: fun() { if (true) { a: 1; if (true) { b: 2; return fun() { a + b; return current_context() } } } } "
       "c: g()(); println(c.outer::b); println(c.outer.outer::a)",
       "2\n1\n"},
  });
}

// A function's own scope becomes an object only when something asks for
// it; until then its variables are plain registers. Each case asks late:
// after a try began, inside an inner block, from a hook, from a class body.
TEST_F(LibraryScope, AFunctionScopeAskedForLateIsTheLiveScope) {
  expect_all({
      // The try began before the scope had an entry: catching must not close it.
      // (Parameters only: a body with variables of its own opens a block scope.)
      {"f: fun(a, c) { try { c = current_context(); if (true) { b: 2; throw \"x\" } } catch (e) {} "
       "a = 7; return c::a } println(f(1, null))",
       "7\n"},
      // Asked for from an inner block: the function scope is the block's outer.
      {"f: fun(p) { q: p * 2; if (p > 0) { r: q + 1; h: fun() { p + q + r } return current_context() } } "
       "c: f(3); println(c::r); c.outer.members { |n, k, v| println([n, v]) }",
       "7\n[q, 6]\n"},
      // A closure made in a loop keeps each iteration's variable.
      {"fs: []; g: fun() { for (i: 0; i < 3; i++) { n: i * 10; fs.push_back(fun() { return n }) } } g(); "
       "fs.each { |x| print(x()) } println(\"\")",
       "01020\n"},
      // A class body inside a block reaches the function's variables.
      {"f: fun(k) { if (true) { v: k + 1; class C { method get() { return k + v } } return C().get() } } println(f(4))",
       "9\n"},
      // Calls that never ask still see their own variables after a deep call did.
      {"g: fun(x) { return current_context() } f: fun(a) { b: a + 1; g(b); return a + b } println(f(1)); println(g(5)::x)",
       "3\n5\n"},
  });
}

// A closed scope keeps a few variables inside its scope object and more in
// a block of their own: either way each iteration's closure keeps and
// changes its own, and the scope object still names them.
TEST_F(LibraryScope, ClosedScopesOfFewAndManyVariablesKeepEachIterationsOwn) {
  expect_all({
      {"fs: []; for (i: 0; i < 3; i++) { n: i; fs.push_back(fun() { n += 10; return n }) } "
       "fs.each { |f| f(); print(f().to_s ~ \" \") } println(\"\")",
       "20 21 22 \n"},
      {"fs: []; for (i: 0; i < 3; i++) { a: i; b: a + 1; c: b + 1; d: c + 1; e: d + 1; "
       "fs.push_back(fun() { a += 100; e += 1; return [a, e] }) } "
       "fs.each { |f| f(); print(f().to_s ~ \" \") } println(\"\")",
       "[200, 6] [201, 7] [202, 8] \n"},
      {"cs: []; for (i: 0; i < 2; i++) { x: i; y: i * 2; cs.push_back(current_context()) } "
       "cs.each { |c| print(c::x.to_s ~ \",\" ~ c::y.to_s ~ \" \") } println(\"\")",
       "0,0 1,2 \n"},
      {"cs: []; for (i: 0; i < 2; i++) { p: i; q: p + 1; r: q + 1; s: r + 1; cs.push_back(current_context()) } "
       "cs.each { |c| print(c::p.to_s ~ \",\" ~ c::s.to_s ~ \" \") } println(\"\")",
       "0,3 1,4 \n"},
  });
}

TEST_F(LibraryScope, ADebugHookSeesTheVariablesOfTheFunctionItStopsIn) {
  expect_all({
      {"seen: []; debug.set_throw_hook(|i| { i.variables_frame.members { |n, k, v| seen.push_back(n) } }); "
       "f: fun(p) { q: p + 1; throw \"boom\" } try { f(1) } catch (e) {} debug.set_throw_hook(null); println(seen)",
       "[q]\n"},
      {"seen: []; debug.set_call_hook(|i| { i.variables_frame.members { |n, k, v| seen.push_back([n, v]) } }); "
       "f: fun(p, r) { return p } f(4, 5); debug.set_call_hook(null); println(seen)",
       "[[p, 4], [r, 5]]\n"},
  });
}

// Variables past the 256 that registers reach are read through the scope.
TEST_F(LibraryScope, AFunctionWithMoreVariablesThanRegistersReadsTheFarOnes) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += "v" + std::to_string(i) + ": " + std::to_string(i) + "; ";
  EXPECT_EQ(run("f: fun() { " + body + "if (true) { w: 1; v299 += w; } return v299 + v0 } println(f()); println(f())"),
            "300\n300\n");
}

TEST_F(LibraryScope, ClassMembersAreThePublicOnes) {
  expect_all({
      {"class A { - secret: 1; method get() {} } seen: Map(); A.members { |n, k, v| seen[n] = v } "
       "println(seen[\"get\"]); println(seen[\"secret\"])",
       "<?::A::get>\nundefined\n"},
      {"n: 0; Frame.members { |name| n++ } println(n)", "2\n"},
      // Suggestions for a mistyped name come from the same public members.
      {"class A { - secret: 1; method secrets() {} } println(A.find_near_member(\"secrat\"))", "secrets\n"},
  });
}

TEST_F(LibraryScope, ClassIteratorsWalkSuperclassesAndTheirMembers) {
  expect_all({
      {"class A {} class B {} class C(A, B) {} C.inherited_classes { print(it) } println(C.inherited_classes.class)",
       "<?::A><?::B><ClassInheritedClassesIter>\n"},
      {"println(Any.inherited_classes.block_next)", "(null, null)\n"},
      {"class A { method foo() {} } class B(A) { method bar() {} } "
       "B.members_ancestors_too { |n, k, v| if (n == \"foo\" || n == \"bar\") println(n) }",
       "bar\nfoo\n"},
  });
}

}  // namespace
}  // namespace moss
