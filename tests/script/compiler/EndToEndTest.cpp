// Sources compiled and run through the interpreter; each case returns a value
// from the top level or raises.
#include <gtest/gtest.h>

#include <cstdio>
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

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    initialize_environment();
    registerScriptMessages();
  }
  void TearDown() override { uninitialize_environment(); }

  // The value the source returns, described; "raised: <message>" when it raised.
  std::string run(const std::string& source) {
    test::Compiled compiled = test::compileText(source);
    if (!compiled.image) return "compile error: " + (compiled.errors.empty() ? std::string() : compiled.errors[0]);
    AnyRef code = make_code_from(*compiled.image);
    ScriptVM& vm = ScriptVM::current();
    ScriptCall call(vm, 1);
    call.invoke(code);
    AnyRef result = call.result(0);
    AnyRef exception = call.take_exception();
    if (Exception* e = as_exception(exception)) return "raised: " + std::string(string_view_of(e->message()));
    return describe(result);
  }

  static std::string describe(const Any& value) {
    switch (value.tag()) {
      case TAG_NULL: return "null";
      case TAG_UNDEFINED: return "undefined";
      case TAG_FALSE: return "false";
      case TAG_TRUE: return "true";
      case TAG_INT: return std::to_string(value.to_i());
      case TAG_FLOAT: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%gf", static_cast<double>(value.to_f()));
        return buffer;
      }
      default:
        break;
    }
    if (value.is_string()) return "\"" + std::string(string_view_of(value)) + "\"";
    if (const Array* array = as_array(value)) {
      std::string text = "[";
      for (int i = 0; i < array->size(); ++i) text += (i ? ", " : "") + describe(array->at(i));
      return text + "]";
    }
    return "<object>";
  }
};

struct RunCase {
  const char* source;
  const char* result;
};

TEST_F(EndToEnd, Expressions) {
  const std::vector<RunCase> cases = {
      {"return 1 + 2", "3"},
      {"return 7 / 2", "3"},
      {"return -7 % 2", "-1"},
      {"return 7.0 / 2", "3.5f"},
      {"return 0x7fffffff + 1", "-2147483648"},
      {"return 1 << 33", "2"},
      {"return -8 >>> 28", "15"},
      {"return 2.5 * 2", "5f"},
      {"x: 5; x += 3; x *= 2; return x", "16"},
      {"x: 1; x++; ++x; x--; return x", "2"},
      {"return 1 == 1.0", "true"},
      {"return 1 === 1.0", "false"},
      {"return 1 < 2 ? \"yes\" : \"no\"", "\"yes\""},
      {"return null || 4", "4"},
      {"return 3 && false", "false"},
      {"return !null", "true"},
      {"return [1, [2, 3], \"a\"]", "[1, [2, 3], \"a\"]"},
      {"a: [1, 2, 3]; a[1] = 5; a[2] += 10; return a", "[1, 5, 13]"},
      {"a, b: 1, 2; a, b = b, a; return [a, b]", "[2, 1]"},
      {"a, b, c: 1, 2; return [a, b, c]", "[1, 2, undefined]"},
      {"x: once 1 + 2; return x", "3"},
      {"x: 1; { x: 2; } return x", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
  EXPECT_EQ(run("return 1 / 0").rfind("raised:", 0), 0u);
}

TEST_F(EndToEnd, Functions) {
  const std::vector<RunCase> cases = {
      {"fun add(a, b) { return a + b } return add(2, 3)", "5"},
      {"fun f(a, b: 10) { return a + b } return [f(1), f(1, 2), f(1, b: 5)]", "[11, 3, 6]"},
      {"fun f(a, ...rest) { return rest.size } return 0", "0"},
      {"sq: |x| x * x; return sq(7)", "49"},
      {"fun fact(n) { if (n <= 1) return 1; return n * fact(n - 1) } return fact(10)", "3628800"},
      {"fun counter() { n: 0; return || { n += 1; return n } } c: counter(); c(); return c()", "2"},
      {"fun outer() { x: 3; inner: || x * 2; return inner() } return outer()", "6"},
      {"fun f() { return 1, 2 } a, b: f(); return [a, b]", "[1, 2]"},
      {"return dofun { return 42 }", "42"},
      {"fun later() { return early() } fun early() { return 9 } return later()", "9"},
      {"f: fiber { yield 1; yield 2 }; return [f(), f()]", "[1, 2]"},
      {"f: fiber { x: yield 1; yield x * 2 }; a: f(); b: f(5); return [a, b]", "[1, 10]"},
      {"fun g() { return once [1] } return g() === g()", "true"},
      {"x: 0; fun f() { x = 5 } f(); return x", "5"},
      {"fun f() { return callee } return f() === f", "true"},
      {"fun f(a: 1, b: 2) { return [a, b] } return f(b: 5)", "[1, 5]"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

TEST_F(EndToEnd, ReturnsFromInsideABlockCloseTheBlockFirst) {
  const std::vector<RunCase> cases = {
      {"fun f(x) { if (x) { y: x * 2; return y } return 0 } return [f(3), f(0)]", "[6, 0]"},
      // The block's variables outlive it in the closure made inside it.
      {"fun make() { { n: 5; g: || n + 1; return g } } return make()()", "6"},
      {"fun make() { { n: 5; g: || { n += 1; return n }; g(); return [g, n] } } p: make(); return [p[0](), p[1]]",
       "[7, 6]"},
      // Nested blocks, several values, and a call that wants no result.
      {"fun f() { for (i: 0; i < 10; i++) { k: i * i; if (k > 10) return k } return -1 } return f()", "16"},
      {"fun f() { { a: 1; return a, 2 } } x, y: f(); return [x, y]", "[1, 2]"},
      {"n: 0; fun f() { { a: 1; n = a; return a } } f(); return n", "1"},
      {"fun f() { { a: [1]; return a } } x, y: f(); return [x, y]", "[[1], undefined]"},
      // `return` without a value, to calls that want none, one or two.
      {"keep: []; fun f(a) { { b: [a]; keep.push_back(|| b); return } } f(1); f(2); return [keep[0](), keep[1]()]",
       "[[1], [2]]"},
      {"n: 0; fun f() { for (i: 0; i < 3; i++) { { n += i; if (i == 1) return } } } f(); return n", "1"},
      {"fun e() { return } fun e2() {} a, b: e(); return [e(), a, b, e2()]",
       "[undefined, undefined, undefined, undefined]"},
      // A value returned to a call made as a statement is dropped.
      {"n: 0; fun f() { n += 1; return n } fun g() { { a: [n]; return a } } f(); g(); f(); return [n, g()]",
       "[2, [2]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

TEST_F(EndToEnd, AFiberResumedFromItsOwnBodyRaisesAndStaysSound) {
  const std::vector<RunCase> cases = {
      // Uncaught, the error ends the fiber and reaches its resumer.
      {"f: null; f = fiber { yield 1; f(); yield 2 }; a: f(); m: \"\"; try { f() } catch (e) { m = e.message } "
       "return [a, m, f.is_alive]",
       "[1, \"fiber is already running\", false]"},
      // Caught inside, the fiber goes on from where it was.
      {"f: null; f = fiber { try { f() } catch (e) { yield e.message } yield 8 }; "
       "return [f(), f(), f.is_alive, f(), f.is_alive]",
       "[\"fiber is already running\", 8, true, undefined, false]"},
      // Reset makes an ended fiber run from the beginning again.
      {"f: null; f = fiber { yield 1; f() }; f(); try { f() } catch (e) {} f.reset; return [f(), f.is_alive]",
       "[1, true]"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

TEST_F(EndToEnd, ControlStatements) {
  const std::vector<RunCase> cases = {
      {"s: 0; for (i: 0; i < 5; i++) { s += i } return s", "10"},
      {"s: 0; for (i: 0; i < 5; i++) { if (i == 2) continue; s += i } return s", "8"},
      {"s: 0; i: 0; while (true) { i++; if (i > 3) break; s += i } return s", "6"},
      {"r: 0; while (false) { r = 1 } else { r = 2 } return r", "2"},
      // The else part runs only when the first test fails: a loop that ran
      // and then ended through its condition leaves by the nobreak way.
      {"r: 0; i: 0; while (i < 3) { i++ } else { r = 1 } return [r, i]", "[0, 3]"},
      {"r: 0; while (false) { } nobreak { r = 1 } return r", "1"},
      {"r: 0; i: 0; while (i < 3) { i++ } nobreak { r = i } return r", "3"},
      {"r: 0; while (true) { break } nobreak { r = 1 } return r", "0"},
      {"n: 0; outer: for (i: 0; i < 3; i++) { for (j: 0; j < 3; j++) { if (j == 1) continue outer; n += 1 } } return n", "3"},
      {"n: 0; outer: for (i: 0; i < 3; i++) { for (j: 0; j < 3; j++) { if (j == 1) break outer; n += 1 } } return n", "1"},
      {"f: []; for (i: 0; i < 3; i++) { if (first_step) f = [i] } return f", "[0]"},
      {"x: 2; switch (x) { case (1) return \"one\" case (2, 3) return \"two\" default return \"many\" }", "\"two\""},
      {"x: 9; switch (x) { case (1) return \"one\" default return \"many\" }", "\"many\""},
      {"if (x: 3) return x * 2", "6"},
      // The case values are evaluated once, on the first run of the switch.
      {"n: 0; fun g() { n += 1; return 1 } for (i: 0; i < 3; i++) { switch (i) { case (g()) n += 10 } } return n",
       "11"},
      {"try { throw 5 } catch (e) { return 6 }", "6"},
      {"r: 0; try { r = 1 } finally { r = 2 } return r", "2"},
      {"r: []; for (i: 0; i < 2; i++) { try { break } finally { r = 7 } } return r", "7"},
      {"fun f() { try { return 1 } finally { g = 3 } } g: 0; return f()", "1"},
      {"return missing() catch (e) 2", "2"},
      {"r: 0; for (i: 0; i < 3; i++) { try { throw i } catch (e) { if (i == 1) break; r = i } finally { r += 10 } } return r", "20"},
      {"fun f() { try { throw 1 } catch (e) { return 2 } finally { } } return f()", "2"},
      {"fun f() { for (;;) { try { return 3 } finally { break } } return 4 } return f()", "4"},
      // break in a switch leaves the enclosing loop.
      {"r: 0; for (i: 0; i < 5; i++) { switch (i) { case (2) break default r += i } } return r", "1"},
      {"r: 0; for (i: 0; i < 3; i++) { try { try { if (i == 1) continue; r += 1 } finally { r += 10 } } finally { r += 100 } } return r",
       "332"},
      {"a: [1, 2, 3]; s: 0; for (i: 0; i < 3; i++) { s += a[i] } nobreak { s += 100 } return s", "106"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

// Calls that fit the interpreter's direct entry and their neighbours that
// need the general one must behave alike.
TEST_F(EndToEnd, CallPaths) {
  const std::vector<RunCase> cases = {
      // Locals beyond the parameters start null on every call, whatever the
      // registers held from an earlier one.
      {"fun f(n) { if (n == 0) { a: 5; return a } b: 1; c: b; return [n, c] } return [f(1), f(0), f(1)]",
       "[[1, 1], 5, [1, 1]]"},
      {"class P { method m(a, b: 2) { return a + b } } return [P().m(1), P().m(1, b: 5)]", "[3, 6]"},
      // A function made inside a method keeps that method's this.
      {"class P { _v: 3; method mk() { fun get() { return _v } return get } } return P().mk()()", "3"},
      {"class A { _a: 1; method a() { return _a } } class B(A) { _b: 2; method b() { return _b + this.a + _b } } "
       "return B().b",
       "5"},
      // A closure over a suspended fiber's open scope reads and writes the
      // fiber's registers from the calling interpreter.
      {"f: fiber { n: 1; yield || n * 10 }; g: f(); return g()", "10"},
      {"f: fiber { n: 1; yield |v| { n = v }; yield n }; set: f(); set(7); return f()", "7"},
      {"fun f(a, ...rest) { return [a, rest.size] } return f(1, 2, 3)", "[1, 2]"},
      {"class A { - method hidden(x) { return x } - method peek() { return 1 } "
       "method open() { return this.hidden(4) + this.peek } } return A().open",
       "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
  EXPECT_EQ(run("fun r(n) { return r(n + 1) } return r(0)"), "raised: call depth limit exceeded");
  EXPECT_EQ(run("class P { method m(a) { return a } } return P().m(1, 2)").rfind("raised:", 0), 0u);
  EXPECT_EQ(run("fun f(a, b) { return b } return f(1)").rfind("raised:", 0), 0u);
  // Private methods stay private to sends and property reads from outside.
  for (const char* outside : {"A().hidden(3)", "A().peek"}) {
    const std::string source =
        std::string("class A { - method hidden(x) { return x } - method peek() { return 1 } } return ") + outside;
    EXPECT_EQ(run(source).rfind("raised:", 0), 0u) << source;
  }
}

// The interpreter's shortcuts (Int and Float arithmetic and comparisons
// without the kind switch, a returned value written straight into the
// caller's register, a closed outer scope read in place) give what the
// general paths give.
TEST_F(EndToEnd, ShortcutsGiveTheGeneralResults) {
  const std::vector<RunCase> cases = {
      {"return [0x7fffffff + 1, -0x7fffffff - 2]", "[-2147483648, 2147483647]"},
      {"a: 0x7fffffff; a += 1; b: -0x7fffffff; b -= 2; return [a, b]", "[-2147483648, 2147483647]"},
      {"return [1.5 + 2.25, 1.5 - 2.25, 1.5 * 2.0, 3.0 / 2.0]", "[3.75f, -0.75f, 3f, 1.5f]"},
      {"return [1 + 0.5, 0.5 + 1, 1 - 0.5, 2 * 0.5]", "[1.5f, 1.5f, 0.5f, 1f]"},
      {"return [1 < 2, 2 < 1, 2 < 2, 3 == 3, 3 == 4, 1 < 1.5, 2 == 2.0, -1 < 0]",
       "[true, false, false, true, false, true, true, true]"},
      {"r: []; for (i: 0; i < 3; i++) { if (i == 1) r.push_back(i) } return r", "[1]"},
      {"return \"a\" ~ \"b\" ~ 1.to_s", "\"ab1\""},
      // Returns: into one register, into several, through an argument list,
      // past a finally part, and with the function's scope captured.
      {"fun id(x) { return x } return id(id(id(3)))", "3"},
      {"fun one() { return 1 } a, b: one(); return [a, b]", "[1, undefined]"},
      {"fun one() { return 1 } return [one(), one() + one()]", "[1, 2]"},
      {"fun f() { try { return 1 } finally { g = 3 } } g: 0; v: f(); return [v, g]", "[1, 3]"},
      {"fun mk(n) { return || n } return mk(4)()", "4"},
      {"fun f() { n: 1; g: || { n += 1 }; g(); return n } return f()", "2"},
      {"fun mk(n) { a: [n]; return || a } return mk(5)()", "[5]"},
      // Closures over closed scopes keep a copy each; writes stay in it.
      {"r: []; for (i: 0; i < 3; i++) { n: i; r.push_back(|| { n += 10; return n }) } "
       "return [r[0](), r[0](), r[2]()]",
       "[10, 20, 12]"},
      {"fun mk() { n: 1; return || || { n += 1; return n } } inner: mk()(); inner(); return inner()", "3"},
      // An outer variable read in place: a function's own name, through
      // blocks of the function, from a scope closed since, from a scope
      // the function itself made an object, and one more scope out (where
      // the scope beside it holds another variable at the same index).
      {"fun f(n) { if (n < 2) return n; return f(n - 1) + f(n - 2) } return f(10)", "55"},
      {"fun f() { return f } return [f() === f, f()()() === f]", "[true, true]"},
      {"x: 7; fun f() { if (true) { if (true) { return x } } return 0 } return f()", "7"},
      {"fun mk(n) { fun get() { return n } return get } return mk(4)()", "4"},
      {"r: []; for (i: 0; i < 3; i++) { n: i; r.push_back(fun() { n += 10; return n }) } "
       "return [r[0](), r[0](), r[2]()]",
       "[10, 20, 12]"},
      {"x: 3; fun f(a) { h: || a; return x + h() } return f(4)", "7"},
      {"x: 1; fun f() { y: 2; fun g() { return x + 10 * y } return g() } return f()", "21"},
      {"s: \"ab\"; w: 1.5; fun g() { return [s, w] } return g()", "[\"ab\", 1.5f]"},
      // A small Int constant runs the compare or the add that reads it
      // for an Int left side; any other left side takes the general path.
      {"fun lt(a) { if (a < 2) return 1; return 0 } return [lt(1), lt(2), lt(1.5), lt(2.0), lt(-0x7fffffff - 1)]",
       "[1, 0, 1, 0, 1]"},
      {"fun eq(a) { if (a == 2) return 1; return 0 } return [eq(2), eq(2.0), eq(\"2\"), eq(null), eq(3)]",
       "[1, 1, 0, 0, 0]"},
      {"class N { method op_lt(x) { return true } method op_eq(x) { return true } } "
       "r: []; n: N(); if (n < 2) r.push_back(1); if (n == 2) r.push_back(2); return r",
       "[1, 2]"},
      {"a: 0x7fffffff; b: -0x7fffffff - 1; return [a + 1, b - 1, b + -1, 2.5 - 1, 2.5 + 1]",
       "[-2147483648, 2147483647, 2147483647, 1.5f, 3.5f]"},
      {"s: 0; for (i: 0; i < 100; i++) { s += i * 2 - 1 } w: 10; w -= 3; w += 2; return [s, w]", "[9800, 9]"},
      {"x: 7; y: -7; z: 0x7fffffff; w: -0x7fffffff - 1; "
       "return [x % 4, x * 3, x / 2, y % 4, y / 2, z * 2, w / -1, w % -1]",
       "[3, 21, 3, -3, -3, -2, -2147483648, 0]"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
  for (const char* raising : {"a: null; return a + 1", "x: 7; return x / 0", "x: 7; return x % 0", "x: 7; return x ~ 1"}) {
    EXPECT_EQ(run(raising).rfind("raised:", 0), 0u) << raising;
  }
}

// A lowered call depth bounds recursion through functions and through method sends alike.
TEST_F(EndToEnd, TheCallDepthLimitCanBeLowered) {
  ScriptVM::current().set_call_depth_limit(100);
  for (const char* recursion : {"fun d(n) { if (n == %d) return n; return d(n + 1) } return d(0)",
                                "class P { method d(n) { if (n == %d) return n; return this.d(n + 1) } } return P().d(0)"}) {
    char shallow[160], deep[160];
    std::snprintf(shallow, sizeof shallow, recursion, 90);
    std::snprintf(deep, sizeof deep, recursion, 150);
    EXPECT_EQ(run(shallow), "90") << recursion;
    EXPECT_EQ(run(deep), "raised: call depth limit exceeded") << recursion;
  }
  ScriptVM::current().set_call_depth_limit(ScriptVM::kMaxCallFrames);
  EXPECT_EQ(run("fun d(n) { if (n == 5000) return n; return d(n + 1) } return d(0)"), "5000");
}

// More variables than a signed byte of registers can address: the far ones
// are reached through their scope instead of failing to compile.
TEST_F(EndToEnd, ManyVariablesInOneScope) {
  std::string source;
  for (int i = 0; i < 300; ++i) source += "v" + std::to_string(i) + ": " + std::to_string(i) + "; ";
  source += "v0 += 5; v299 = v0 + v1; fun f() { return v2 } return [v0, v1, v299, f()]";
  EXPECT_EQ(run(source), "[5, 1, 6, 2]");
}

TEST_F(EndToEnd, Classes) {
  const std::vector<RunCase> cases = {
      {"class P { _x: 1; + _y: 2; method sum() { return _x + _y } } p: P(); return p.sum", "3"},
      {"class P { + _v; } p: P(); p.v = 4; return p.v", "4"},
      {"singleton S { + _v: 5; } return S.v", "5"},
      {"class P { + _x: 1; } p: P(); p.x += 5; p.x++; return p.x", "7"},
      {"class P { + _x: 1; } p: P(); a: 0; a, p.x = 3, 4; return [a, p.x]", "[3, 4]"},
      {"class P { + _x: 1; } return P().?nothing", "undefined"},
      {"class A { - secret: 1; method get() { return secret } } return A().get", "1"},
      {"C: class { }; C::a, C::b: 1, 2; return [C::a, C::b]", "[1, 2]"},
      {"C: class { }; n: \"zz\"; C::(n): 7; return C::zz", "7"},
      {"C: class { }; C::k#1: 7; C::k#2: 8; return [C::k#1, C::k#2]", "[7, 8]"},
      {"class P { _v: 1; method bump(n) { _v += n; return _v } } return P().bump(2)", "3"},
      {"class P { _n; method initialize(n) { _n = n } method n() { return _n } } return P(5).n", "5"},
      {"class A { method m() { return 1 } } class B(A) { method k() { return this.m + 1 } } return B().k", "2"},
      {"class A { method m() { return this.z } method z() { return 8 } } return A().m", "8"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

// A value that reads the variable it is assigned to sees the old value,
// however the value is built.
TEST_F(EndToEnd, AssignmentReadsTheOldValueFirst) {
  const std::vector<RunCase> cases = {
      {"a: 1; b: 2; a = b && a; return a", "1"},
      {"a: 1; b: null; a = b || a; return a", "1"},
      {"a: 1; b: 2; a = b ? a : 5; return a", "1"},
      {"a: 1; b: 2; a = -(b && a); return a", "-1"},
      {"a: [1]; a = [a, 2]; return a", "[[1], 2]"},
      {"a: 1; a = [2: a]; return a[2]", "1"},
      {"a: 1; f: fun() { return a } a = [f()]; return a", "[1]"},
      {"a: 1; a = (null) catch (e) 0; return a", "null"},
      {"a: 1; b: 2; a = b; return a", "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

}  // namespace
}  // namespace moss
