// Native members called from scripts: named parameters, calls forwarded
// with every wanted result, spread argument limits, and native recursion
// (printing nested containers) bounded by the interpreter's depth limit.
#include <vector>

#include "script/compiler/LibraryFixture.h"

namespace moss {
namespace {

class LibraryNativeCall : public test::LibraryFixture {
 protected:
  // Runs each case after the shared definitions and compares what it printed.
  void expect_all_after(const std::string& definitions, const std::vector<test::OutputCase>& cases) {
    for (const test::OutputCase& c : cases) EXPECT_EQ(run(definitions + c.source), c.output) << c.source;
  }
};

TEST_F(LibraryNativeCall, NamedArgumentsBindNativeParametersPastTheOrderedOnes) {
  expect_all({
      {"println([1, 2, 3].slice(1, n: 2)); println([1, 2, 3].slice(1))", "[2, 3]\n[2]\n"},
      // A named argument nobody asked for is ignored; the others still bind.
      {"println([1, 2].join(x: 1, sep: \"+\"))", "1+2\n"},
      {"println([1, 2, 3].slice(0, n: 2, m: 9))", "[1, 2]\n"},
  });
}

TEST_F(LibraryNativeCall, ForwardedCallsAnswerEveryWantedResult) {
  expect_all({
      // Iterator block_first on a map iterator: all three step values.
      {"m: [:]; m[\"x\"] = 2; it, k, v: m.each.block_first; println(k); println(v)", "x\n2\n"},
      // Iterable forwarding through a script class's each.
      {"class Q(Iterable) { method each() { m: [:]; m[\"x\"] = 2; return m.each } } "
       "it, k, v: Q().block_first; println(k); println(v)",
       "x\n2\n"},
      {"class Q(Iterable) { method each() { return [1, 2, 3].each } } println(Q().map(|x| x * 2).op_to_array)",
       "[2, 4, 6]\n"},
  });
}

TEST_F(LibraryNativeCall, SpreadArgumentsAreBounded) {
  expect_all({
      {"g: fun(...a) { return a.size } println(g(...Arguments(Array(200))))", "200\n"},
      {"g: fun(...a) { return a.size } (g(...Arguments(Array(300)))) catch (e) println(e.class)",
       "<RuntimeError>\n"},
  });
}

TEST_F(LibraryNativeCall, NestedContainersPrintUpToTheDepthLimit) {
  expect_all({
      {"a: [1]; 50.times { b: [a]; a = b } println(a.to_s.length)", "103\n"},
      {"fun nest(n) { a: [1]; n.times { a = [a]; } return a; } a: nest(5000); println(a.to_s.length); println(a == nest(5000))",
       "10003\ntrue\n"},
      {"fun nest(n) { a: [1]; n.times { a = [a]; } return a; } a: nest(10001);"
       " (a.to_s) catch (e) println(e.message); (a == nest(10001)) catch (e) println(e.message)",
       "call depth limit exceeded: 10000 nested levels\ncall depth limit exceeded: 10000 nested levels\n"},
      // Fibers resumed inside fibers nest like native calls.
      {"fun deep(n) { if (n == 0) return 0; f: fiber { yield deep(n - 1) + 1; }; return f(); } println(deep(600))",
       "600\n"},
      // Containers holding themselves, twice over: one error, found at once.
      {"a: []; a.push_back(a); a.push_back(a); (a.to_s) catch (e) println(e.class)", "<RuntimeError>\n"},
      {"m: [:]; m[1] = m; (m.to_s) catch (e) println(e.class)", "<RuntimeError>\n"},
      {"a: []; args: Arguments(a); a.push_back(args); (args.to_s) catch (e) println(e.class)", "<RuntimeError>\n"},
      {"a: [1]; a.push_back(a); (a.to_s) catch (e) println(e.class); println([a.size, 2])", "<RuntimeError>\n[2, 2]\n"},
  });
}

// Plain natives (Array's size, push_back, pop_back and the like) are called
// straight from a send when their arguments fit exactly; whatever does not
// fit takes the full call. Either way a script sees the same results,
// errors and back trace lines.
TEST_F(LibraryNativeCall, PlainNativesAnswerAsThroughTheFullCall) {
  expect_all({
      {"a: [1, 2]; a.push_back(3); println(a.size()); println(a.size); a.pop_back(); println(a)", "3\n3\n[1, 2]\n"},
      // A native that gives nothing gives undefined where a result is wanted.
      {"b: [1]; x: b.pop_back(); println(x); y: b.push_back(5); println(y); println(b)", "undefined\nundefined\n[5]\n"},
      {"p, q: [4].size(); println(p); println(q)", "1\nundefined\n"},
      {"c: [1]; c.push_back(...Arguments([5])); c.insert(0, 9); println(c)", "[9, 1, 5]\n"},
      {"([1].push_back()) catch (e) println(e.class); ([1].push_back(1, 2)) catch (e) println(e.class)",
       "<ArgumentError>\n<ArgumentError>\n"},
      {"([1].resize(\"x\")) catch (e) println(e.class); ([].front()) catch (e) println(e.class)",
       "<ArgumentError>\n<RuntimeError>\n"},
      // A native that raises leaves the register it would have answered into.
      {"z: 7; try { z = [].front() } catch (e) { println(e.class) } println(z)", "<RuntimeError>\n7\n"},
      {"fun f(a) {\n  return a.front()\n}\ntry { f([]) } catch (e) { e.backtrace { println(it) } }",
       "\t<eval>:2: in ?::f\n\t<eval>:4: in toplevel\n"},
      {"fun g(a) {\n  a.insert(\n    \"x\", 1)\n}\ntry { g([]) } catch (e) { e.backtrace { println(it) } }",
       "\t<eval>:2: in ?::g\n\t<eval>:5: in toplevel\n"},
  });
}

// A fiber runs on an interpreter of its own: natives it calls raise there
// and see its scopes.
TEST_F(LibraryNativeCall, NativesCalledFromAFiberWorkOnTheFibersInterpreter) {
  expect_all({
      {"f: fiber { ([1].slice(5)) catch (e) println(\"inner\"); yield 1 } f(); println(\"after\")", "inner\nafter\n"},
      {"f: fiber { [1].slice(5); yield 1 } (f()) catch (e) println(\"caught\"); println(f.is_alive)",
       "caught\nfalse\n"},
      {"f: fiber { a: 1; yield current_context() } c: f(); println(c::a)", "1\n"},
      {"g: fiber { yield current_context() } f: fiber { b: 2; yield g() } println(f()::?b)", "undefined\n"},
  });
}

// Direct calls take the frame slot above their caller's and returns the one
// below, through links the slots keep. A collection clears the slots above
// the running call; they must stay in the list, linked, for the deeper calls
// that follow, in the main interpreter and in a fiber's.
TEST_F(LibraryNativeCall, FrameSlotsStayLinkedThroughCollections) {
  const char* functions =
      "fun depth(n) { if (n == 0) return 0; return depth(n - 1) + 1 } "
      "fun collecting(n) { if (n == 0) { full_gc(); return 0 } return collecting(n - 1) + 1 } ";
  expect_all_after(functions, {
      {"depth(400); println(collecting(100)); println(depth(500))", "100\n500\n"},
      {"println(collecting(300)); full_gc(); println([depth(300), depth(350)])", "300\n[300, 350]\n"},
      {"f: fiber { yield depth(40); yield collecting(20); yield depth(60) } a: f(); b: f(); println([a, b, f()])",
       "[40, 20, 60]\n"},
  });
}

// Native code reads a script call's result from the destination its return
// recorded, whatever returns (of one value or several, into script code)
// came before it.
TEST_F(LibraryNativeCall, NativesReadTheResultsOfScriptCallsThatCallFurther) {
  const char* functions =
      "fun two() { return 1, 2 } fun part(x) { return \"<\" ~ x.to_s ~ \">\" } "
      "class P { _v: 3; method to_s() { return part(_v) ~ part(_v + 1) } } ";
  expect_all_after(functions, {
      {"a, b: two(); println(P()); println(a + b)", "<3><4>\n3\n"},
      {"a, b: two(); s: P().to_s; println(s ~ b.to_s); println([P(), a])", "<3><4>2\n[<3><4>, 1]\n"},
      {"println([P(), P()])", "[<3><4>, <3><4>]\n"},
  });
}

}  // namespace
}  // namespace moss
