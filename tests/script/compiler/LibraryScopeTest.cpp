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
  });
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
