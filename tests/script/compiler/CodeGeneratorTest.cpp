/*
 * Compiles short script texts and checks what comes out: the instruction listing, the constant,
 * function and class tables, or the error keys with their lines. Most tests go through
 * compileText, and bodyOf strips the common ending from a listing so that golden cases compare as
 * exact text. Later tests pass a wide range of constructs to CodeVerifier and draw each listed
 * error key from a small source. The compiled code is not run, so names that a source reads or
 * calls need not exist. Offsets, registers and table indexes belong to the expected text, so a
 * change in code layout changes the goldens.
 */
#include "script/compiler/CodeGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/compiler/CompileHelper.h"
#include "script/runtime/code/CodeVerifier.h"

namespace moss {
namespace {

using test::compileText;
using test::listing;

// The listing without the top level's fixed ending (return of the file-local
// object and the rethrow byte), so goldens show only the construct.
std::string bodyOf(const std::string& source) {
  test::Compiled compiled = compileText(source);
  // A failed compile returns its first error as text, so a golden case shows the reason in its
  // mismatch instead of reading a null image.
  if (!compiled.image) return "errors: " + (compiled.errors.empty() ? std::string() : compiled.errors[0]);
  std::string text = listing(*compiled.image);
  const std::string ending = "FILELOCAL_VARIABLE r1, \"filelocal\"";
  // The search runs from the back because the construct may hold the same instruction itself. The
  // class case does so at 0003 and 0098, and both must stay.
  auto cut = text.rfind(ending);
  // Erases from the start of the line that holds the ending. If that is the first line, no newline
  // is found, and npos + 1 wraps to 0, so the whole text goes.
  if (cut != std::string::npos) text.erase(text.rfind('\n', cut) + 1);
  return text;
}

// The listing must match in full, including the four-digit byte offsets and the newline after each
// instruction.
struct Golden {
  const char* source;
  const char* listing;
};

TEST(CodeGenerator, GoldenListings) {
  // Some points to read from the listings: 100 and 2.0 load inline, while 200, 2.5 and 300.0 take
  // value slots V1 to V3. A constant test drops both the test and the dead branch. In the try
  // case, PUSH_GOTO saves 0063, the address just past the finally code, which closes with
  // POP_GOTO. The switch fills a map from case value to branch address once, then jumps through
  // it; case (1, 2) gets its call emitted twice, at 0056 and 0072.
  const std::vector<Golden> cases = {
      {"x: 100; y: 200; z: 2.0; w: 2.5; v: 300.0",
       "0000  SCOPE_BEGIN S1\n"
       "0003  LOAD_INT r-5, 100\n"
       "0006  LOAD_VALUE r-4, V1\n"
       "0010  LOAD_FLOAT r-3, 2\n"
       "0013  LOAD_VALUE r-2, V2\n"
       "0017  LOAD_VALUE r-1, V3\n"
       "0021  SCOPE_END\n"},
      {"a: 0; x: a.b; a.b = 1; y: a.?b; z: a.b(1)",
       "0000  SCOPE_BEGIN S1\n"
       "0003  LOAD_INT r-4, 0\n"
       "0006  PROPERTY r-3, r-4, \"b\", r1\n"
       "0012  LOAD_INT r1, 1\n"
       "0015  SET_PROPERTY r-4, \"set_b\", r1\n"
       "0020  SEND r-2, 1, r-4, \"b\", r0, r1, 0, 0, 16\n"
       "0031  LOAD_INT r1, 1\n"
       "0034  SEND r-1, 1, r-4, \"b\", r0, r1, 1, 0, 0\n"
       "0045  SCOPE_END\n"},
      {"x: 0; x += 1",
       "0000  SCOPE_BEGIN S1\n"
       "0003  LOAD_INT r-1, 0\n"
       "0006  LOAD_INT r1, 1\n"
       "0009  ARITH r-1, 8, r-1, r1, r2\n"
       "0015  SCOPE_END\n"},
      {"f(1, x: 2, ...r)",
       "0000  FILELOCAL_VARIABLE r1, \"f\"\n"
       "0004  LOAD_INT r2, 1\n"
       "0007  LOAD_VALUE r3, V1\n"
       "0011  LOAD_INT r4, 2\n"
       "0014  FILELOCAL_VARIABLE r5, \"r\"\n"
       "0018  CALL r0, 0, r1, r2, 1, 1, 1\n"},
      {"if (true) a() else b()",
       "0000  FILELOCAL_VARIABLE r1, \"a\"\n"
       "0004  CALL r0, 0, r1, r2, 0, 0, 0\n"},
      {"try { f() } catch (e) { g(e) } finally { h() }",
       "0000  TRY_BEGIN H1\n"
       "0003  FILELOCAL_VARIABLE r1, \"f\"\n"
       "0007  CALL r0, 0, r1, r2, 0, 0, 0\n"
       "0016  PUSH_GOTO ->0063\n"
       "0019  TRY_END\n"
       "0020  TRY_BEGIN H2\n"
       "0023  SCOPE_BEGIN S3\n"
       "0026  POP r1\n"
       "0028  COPY r-1, r1\n"
       "0031  FILELOCAL_VARIABLE r1, \"g\"\n"
       "0035  COPY r2, r-1\n"
       "0038  CALL r0, 0, r1, r2, 1, 0, 0\n"
       "0047  SCOPE_END\n"
       "0048  TRY_END\n"
       "0049  FILELOCAL_VARIABLE r1, \"h\"\n"
       "0053  CALL r0, 0, r1, r2, 0, 0, 0\n"
       "0062  POP_GOTO\n"},
      {"switch (x) { case (1, 2) f() default g() }",
       "0000  ONCE r0, ->0044, O1\n"
       "0006  MAKE_MAP r0\n"
       "0008  LOAD_INT r1, 1\n"
       "0011  PUSH_GOTO ->0056\n"
       "0014  POP r2\n"
       "0016  MAP_INSERT r0, r1, r2\n"
       "0020  LOAD_INT r1, 2\n"
       "0023  PUSH_GOTO ->0072\n"
       "0026  POP r2\n"
       "0028  MAP_INSERT r0, r1, r2\n"
       "0032  PUSH_GOTO ->0088\n"
       "0035  POP r2\n"
       "0037  MAP_SET_DEFAULT r0, r2\n"
       "0040  SET_ONCE r0, O1\n"
       "0044  FILELOCAL_VARIABLE r1, \"x\"\n"
       "0048  AT r0, r0, r1, r2\n"
       "0053  PUSH r0\n"
       "0055  POP_GOTO\n"
       "0056  FILELOCAL_VARIABLE r1, \"f\"\n"
       "0060  CALL r0, 0, r1, r2, 0, 0, 0\n"
       "0069  GOTO ->0104\n"
       "0072  FILELOCAL_VARIABLE r1, \"f\"\n"
       "0076  CALL r0, 0, r1, r2, 0, 0, 0\n"
       "0085  GOTO ->0104\n"
       "0088  FILELOCAL_VARIABLE r1, \"g\"\n"
       "0092  CALL r0, 0, r1, r2, 0, 0, 0\n"
       "0101  GOTO ->0104\n"},
      // The break's GOTO is the target of the first test's then-branch, which
      // the chain pass points straight past the loop.
      {"while (a) { break }",
       "0000  SCOPE_BEGIN S2\n"
       "0003  LOAD_CONSTANT r-1, 3\n"
       "0006  FILELOCAL_VARIABLE r0, \"a\"\n"
       "0010  IF r0, ->0035, ->0035\n"
       "0016  GOTO ->0035\n"
       "0019  LOAD_CONSTANT r-1, 2\n"
       "0022  FILELOCAL_VARIABLE r0, \"a\"\n"
       "0026  IF r0, ->0016, ->0035\n"
       "0032  GOTO ->0035\n"
       "0035  SCOPE_END\n"},
      // Skipped unless debugging is on; a failed comparison formats its
      // recorded text, both operands and the message.
      {"assert 1 == 2, \"m\"",
       "0000  IF_DEBUG ->0049\n"
       "0003  LOAD_INT r2, 1\n"
       "0006  LOAD_INT r3, 2\n"
       "0009  IF_COMPARE 0, r2, r3, r4\n"
       "0014  IF r1, ->0049, ->0020\n"
       "0020  LOAD_VALUE r4, V1\n"
       "0024  LOAD_VALUE r5, V2\n"
       "0028  COPY r6, r2\n"
       "0031  COPY r7, r3\n"
       "0034  LOAD_VALUE r8, V3\n"
       "0038  CALL r1, 1, r4, r5, 4, 0, 0\n"
       "0047  ASSERT r1\n"},
      {"class C { + _x: 1; method m() { return _x; } }",
       "0000  SCOPE_BEGIN S1\n"
       "0003  FILELOCAL_VARIABLE r1, \"filelocal\"\n"
       "0007  CLASS_BEGIN C0, r3\n"
       "0011  MAKE_FUN r3, F1, ->0027\n"
       "0017  LOAD_INT r1, 1\n"
       "0020  SET_INSTANCE_VARIABLE r1, 0, C0\n"
       "0025  RETURN 0\n"
       "0027  LOAD_CONSTANT r4, 1\n"
       "0030  DEFINE_CLASS_MEMBER 0, \"auto_initialize\", r4, 0, r3\n"
       "0038  MAKE_INSTANCE_VARIABLE_ACCESSOR r3, 0, 0, C0\n"
       "0044  LOAD_CONSTANT r4, 1\n"
       "0047  DEFINE_CLASS_MEMBER 1, \"m\", r4, 0, r3\n"
       "0055  MAKE_INSTANCE_VARIABLE_ACCESSOR r3, 0, 0, C0\n"
       "0061  LOAD_CONSTANT r4, 1\n"
       "0064  DEFINE_CLASS_MEMBER 2, \"x\", r4, 0, r3\n"
       "0072  MAKE_INSTANCE_VARIABLE_ACCESSOR r3, 1, 0, C0\n"
       "0078  LOAD_CONSTANT r4, 1\n"
       "0081  DEFINE_CLASS_MEMBER 3, \"set_x\", r4, 0, r3\n"
       "0089  CLASS_END r2\n"
       "0091  DEFINE_MEMBER r1, \"C\", r0, 0, r2\n"
       "0098  FILELOCAL_VARIABLE r1, \"filelocal\"\n"
       "0102  MEMBER r-1, r1, \"C\", r0, 0\n"
       "0109  SCOPE_END\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(bodyOf(c.source), c.listing) << c.source;
}

TEST(CodeGenerator, ConstantTablesShareWhatMayBeShared) {
  // Eight declarations leave five values. The equal strings share one entry and so do the two
  // 1000s, but each %t(k) keeps an entry of its own although the key is the same.
  test::Compiled compiled = compileText("a: \"s\"; b: \"s\"; c: %t(k); d: %t(k); e: 5; f: 5.0; g: 1000; h: 1000");
  ASSERT_TRUE(compiled.image);
  const auto& values = compiled.image->values;
  ASSERT_EQ(values.size(), 5u);  // null, "s", Text k, Text k, 1000 (5 and 5.0 load inline)
  EXPECT_EQ(values[0].kind, Constant::NULL_VALUE);
  EXPECT_EQ(values[1].kind, Constant::STRING);
  EXPECT_EQ(values[2].kind, Constant::TEXT);
  EXPECT_EQ(values[3].kind, Constant::TEXT);
  EXPECT_EQ(values[4].integer, 1000);
  EXPECT_EQ(compiled.image->identifiers[0], "");
}

TEST(CodeGenerator, FunctionRecords) {
  // Records follow the order of the source here: the top level is 0, f is 1 and the lambda is 2.
  test::Compiled compiled = compileText("fun f(a, b: 2, ...r) { } \n g: |x| x");
  ASSERT_TRUE(compiled.image);
  const auto& functions = compiled.image->tables.functions;
  ASSERT_EQ(functions.size(), 3u);
  EXPECT_EQ(functions[0].kind, FUNCTION_FUN);
  // The top level is itself a function with a rest parameter, named "arg".
  EXPECT_EQ(functions[0].flags, kScopeRestParameter);
  EXPECT_EQ(compiled.image->identifiers[functions[0].name], "toplevel");
  EXPECT_EQ(compiled.image->identifiers[functions[0].first_identifier], "arg");
  EXPECT_EQ(functions[1].required_parameters, 1);
  // The rest parameter is not counted here: a and b make two, and only a is required. It does take
  // a variable, which makes the variable count three.
  EXPECT_EQ(functions[1].parameters, 2);
  EXPECT_EQ(functions[1].flags & kScopeRestParameter, kScopeRestParameter);
  EXPECT_EQ(functions[1].variable_count, 3);
  EXPECT_EQ(compiled.image->identifiers[functions[1].name], "f");
  // Parameter names lie next to each other in the identifier table, so the third name, r, is two
  // past the first.
  EXPECT_EQ(compiled.image->identifiers[functions[1].first_identifier + 2], "r");
  EXPECT_EQ(functions[2].kind, FUNCTION_LAMBDA);
  // The body begins right after the make-function instruction.
  EXPECT_EQ(compiled.image->tables.bytecode[functions[1].pc - 6], OP_MAKE_FUN);
  // The last byte is the rethrow, on a line of its own after the last one.
  EXPECT_EQ(compiled.image->tables.bytecode.back(), OP_THROW);
  EXPECT_EQ(compiled.image->tables.lines.back().line, 3);
}

TEST(CodeGenerator, SingletonAccessorsAreFunctions) {
  test::Compiled compiled = compileText("singleton S { + _x; }");
  ASSERT_TRUE(compiled.image);
  std::string text = listing(*compiled.image);
  // In an ordinary class the accessors come from this instruction, as the class golden shows. A
  // singleton must compile x and set_x as functions instead, which is why the table below holds
  // four records.
  EXPECT_EQ(text.find("MAKE_INSTANCE_VARIABLE_ACCESSOR"), std::string::npos);
  ASSERT_EQ(compiled.image->tables.functions.size(), 4u);  // top level, auto_initialize, x, set_x
  EXPECT_EQ(compiled.image->tables.functions[2].kind, FUNCTION_FUN);
  EXPECT_EQ(compiled.image->tables.classes[0].kind, 2);
}

TEST(CodeGenerator, VariablesAreRegistersBelowTheBase) {
  // Register numbers count from the scope in force, with the last declared name at r-1. Inside the
  // inner block c, b and a are r-1, r-2 and r-3; once that scope ends, a is r-1 again. Code that
  // moves an expression across a scope boundary must renumber its registers.
  std::string text = bodyOf("{ a: 1; { b: 2; c: 3; f(c, b, a) } g(a) }");
  EXPECT_NE(text.find("0019  COPY r2, r-1\n0022  COPY r3, r-2\n0025  COPY r4, r-3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("0037  SCOPE_END\n0038  FILELOCAL_VARIABLE r1, \"g\"\n0042  COPY r2, r-1\n"), std::string::npos)
      << text;
}

TEST(CodeGenerator, ClosuresReachOuterVariablesByScope) {
  test::Compiled compiled = compileText("fun f() { x: 1; return || x; }");
  ASSERT_TRUE(compiled.image);
  // The lambda cannot name x by a negative register, since that would mean its own scope, so it
  // has to load it with LOCAL_VARIABLE.
  EXPECT_NE(listing(*compiled.image).find("LOCAL_VARIABLE r1, 0, 1"), std::string::npos) << listing(*compiled.image);
  EXPECT_EQ(compiled.image->tables.functions[2].flags & kScopeCaptured, kScopeCaptured);
}

// Expected errors are written as "KEY@line", in the order in which they are reported.
struct ErrorCase {
  const char* source;
  std::vector<std::string> errors;
};

TEST(CodeGenerator, Errors) {
  // One value and 255 more make 256, which must raise two errors, MCE1027 before MCE1022.
  std::string manyValues = "fun f() { return 0";
  for (int i = 0; i < 255; ++i) manyValues += ", 0";
  manyValues += "; }";
  // 201 arguments in all, expected to raise MCE1027 alone at the head of the list.
  std::string manyArguments = "f(0";
  for (int i = 0; i < 200; ++i) manyArguments += ", 0";
  manyArguments += ")";
  // Going by the goldens, each call takes 19 bytes: 4 to load f, 3 for each of the two integers
  // and 9 for CALL. 4000 of them make 76,000 bytes, too far for a two-byte jump operand.
  std::string farJump = "if (a) {\n";
  for (int i = 0; i < 4000; ++i) farJump += "f(1, 2);";
  farJump += "\n}";
  // Each jump fits, but the inner test's else branch over A lands on the
  // outer then-part's GOTO over B, and the two distances together do not.
  std::string chained = "if (p) {\n if (q) {\n";
  for (int i = 0; i < 1100; ++i) chained += "f(1, 2);";
  chained += "\n }\n} else {\n";
  for (int i = 0; i < 1100; ++i) chained += "f(1, 2);";
  chained += "\n}";
  // The cases hold bare pointers into the long strings built above, so those strings must outlive
  // this list and stay unchanged.
  const std::vector<ErrorCase> cases = {
      {"fun f(1) { }", {"MCE1004@1"}},
      {"f(x: 1, 2)", {"MCE1005@1"}},
      {"fun f(a: 1, b) { }", {"MCE1005@1"}},
      {"\nbreak", {"MCE1006@2"}},
      {"while (1) { fun g() { continue } }", {"MCE1006@1"}},
      {"a: while (1) { break b }", {"MCE1006@1"}},
      {"fun f() { zz = 1 }", {"MCE1009@1"}},
      {"1 = 2", {"MCE1012@1"}},
      {"a::b = 1", {"MCE1012@1"}},
      {"1 += 2", {"MCE1012@1"}},
      {"f() ++", {"MCE1012@1"}},
      {"(1)(2): 3", {"MCE1012@1"}},
      {"class C { k: 1; method m() { k = 2 } }", {"MCE1019@1"}},
      {manyValues.c_str(), {"MCE1027@1", "MCE1022@1"}},
      {"fun f() { return _x }", {"MCE1023@1"}},
      {"class C { _y; method m() { _x = 1 } }", {"MCE1023@1"}},
      {"x: a == b == c", {"MCE1025@1"}},
      {"x: 1; x: 2", {"MCE1026@1"}},
      {"fun f(a, a) { }", {"MCE1026@1"}},
      {manyArguments.c_str(), {"MCE1027@1"}},
      {farJump.c_str(), {"MCE1027@1"}},
      {chained.c_str(), {"MCE1027@2"}},
  };
  for (const auto& c : cases) {
    test::Compiled compiled = compileText(c.source);
    EXPECT_FALSE(compiled.image) << std::string(c.source).substr(0, 60);
    // Stops the test here, because an empty error list leaves nothing to compare.
    ASSERT_FALSE(compiled.errors.empty()) << std::string(c.source).substr(0, 60);
    // Only as many errors as the case lists are compared, so follow-up errors after them are
    // allowed. The minimum keeps the range valid when fewer were reported, and the comparison then
    // fails.
    std::vector<std::string> first(compiled.errors.begin(),
                                   compiled.errors.begin() + static_cast<long>(std::min(compiled.errors.size(), c.errors.size())));
    EXPECT_EQ(first, c.errors) << std::string(c.source).substr(0, 60);
  }
}

TEST(CodeGenerator, ComparisonAsConditionIsNotChecked) {
  // The same chain raises MCE1025 when it is the value of a declaration, as in the case "x: a == b
  // == c" above.
  EXPECT_TRUE(compileText("if (a == b == c) f()").image);
  // The function f calls g before g is declared in the same block, which must compile.
  EXPECT_TRUE(compileText("{ fun f() { return g() } fun g() { return 1 } }").image);
}

TEST(CodeGenerator, ErrorListKeepsTheFirstTen) {
  std::string source;
  for (int i = 0; i < 15; ++i) source += "break\n";
  test::Compiled compiled = compileText(source, "many.moss");
  ASSERT_EQ(compiled.errors.size(), 10u);
  EXPECT_EQ(compiled.errors.front(), "MCE1006@1");
  EXPECT_EQ(compiled.errors.back(), "MCE1006@10");
  // A reverse search limited to position 0 matches only at the start, so this tests for a prefix.
  EXPECT_EQ(compiled.lines.front().rfind("many.moss:1:", 0), 0u) << compiled.lines.front();
}

TEST(CodeGenerator, ParseErrorsStopGeneration) {
  test::Compiled compiled = compileText("x: 1\n\n)\nbreak");
  EXPECT_EQ(compiled.errors, std::vector<std::string>{"MCE1002@3"});
}

TEST(CodeGenerator, EmptySourceReturnsTheFileLocalObject) {
  test::Compiled compiled = compileText("");
  ASSERT_TRUE(compiled.image);
  // This is the fixed ending that bodyOf cuts away, checked here in full: load the file-local
  // object, push it, return one value, then the rethrow byte.
  EXPECT_EQ(listing(*compiled.image),
            "0000  FILELOCAL_VARIABLE r1, \"filelocal\"\n"
            "0004  PUSH r1\n"
            "0006  RETURN 1\n"
            "0008  THROW\n");
}

}  // namespace
}  // namespace moss

namespace moss {
namespace {

// Everything the generator emits must pass the runtime's own check of code
// read from files: operands in range, jumps on instruction starts, records sane.
TEST(CodeGenerator, OutputPassesTheRuntimeVerifier) {
  // Each source packs related constructs together: operators, calls and parameters, classes,
  // loops, exits through finally, switch, once, fibers, asserts and member access. The last one
  // uses _q in a method before the class declares it. Add a line here when the language gains a
  // construct.
  const std::vector<const char*> sources = {
      "",
      "x: 1 + 2 * 3; y: x - 1 / 2 % 3 ~ 4; z: x & y | x ^ y << 1 >> 2 >>> 3",
      "a: [1, 2, [3]]; m: [a: 1, \"b\": 2]; a[0] = m[\"b\"]; a[1] += 2; ++a[2]; a[0]--",
      "fun f(a, b: 2, ...r) { return a, b, r } x, y: f(1); x, y = y, x; f(2, b: 1)",
      "class C(Object) { + _x: 1; - _y; # k#1: 2; method m(_y) { return _x + _y } fun s { } singleton T { } }",
      "s: singleton { + _v: 3; }",
      "for (i: 0; i < 10; i++) { if (i == 3) continue; if (i > 8) break } else { } ",
      "while (a) { } nobreak { f() }",
      "outer: for (;;) { for (;;) { break outer } }",
      "try { throw 1 } catch (e) { f(e) } finally { g() }",
      "for (;;) { try { break } finally { h() } }",
      "fun f() { try { return 1 } finally { g() } }",
      "x: f() catch (e) e.message",
      "switch (k: g()) { case (1, 2) f(k) case (\"a\") { h() } default { } }",
      "x: once f(); y: once(g) + 1",
      "list { |v| f(v) }; list { f(it) }; [1, 2] { |a, b| } nobreak { }",
      "fib: fiber { yield 1; yield 2, 3; }; x: yield",
      "assert a == b, \"msg\"; assert f(); assert; assert a !in b",
      "x: a.b.c(1).d; a.?b; a::b; a::?b#c; a.(n) = 1; a.(n) += 1; a.b#k = 1",
      "x: (1, 2); y: (); z: (a.b)(1); w: a ? b : c; v: a && b || !c; u: 1 .. 2; t: -x; s: ~x; r: +x",
      "x: a == b; y: a !== b; z: a is B; w: a !is B; q: a in b; p: a >= b; o: a <= b",
      "fun f() { x: 1; g: || x; h: fun { x = 2 }; return g }",
      "if (x: f()) g(x) else h(x)",
      "x: callee; y: this; z: %f<%d items>; w: %t(key); a: 0x7fffffff; b: 1.0e10; c: -1.5",
      "dofun { a: 1 }; |x| x",
      "class A { method m() { return _q } _q; }",
  };
  for (const char* source : sources) {
    test::Compiled compiled = compileText(source);
    EXPECT_TRUE(compiled.image) << source << ": " << (compiled.errors.empty() ? "" : compiled.errors[0]);
    // A source that fails to compile is already reported above. Skipping it avoids reading a null
    // image and lets the remaining sources run.
    if (!compiled.image) continue;
    const CodeImage& image = *compiled.image;
    // These sizes are the bounds for operands that index the identifiers, the values and the once
    // slots, so they must come from the same image as the code.
    CodeTableSizes sizes{image.identifiers.size(), image.values.size(), image.once_slots};
    std::vector<bool> starts;
    // A failure prints the source and the full listing, so the rejected instruction can be found
    // by its offset.
    EXPECT_EQ(CodeVerifier::verify(image.tables, sizes, starts), "") << source << "\n" << listing(image);
  }
}

}  // namespace
}  // namespace moss

namespace moss {
namespace {

// Every compile-error key of the catalogue that the compiler raises, each
// produced by a source through the whole compiler.
TEST(CompileErrors, EveryKeyTheCompilerRaises) {
  // A thousand open parentheses must end in a reported MCE1027.
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "(";
  // The sources are strings rather than pointers because two of them are built at run time. The
  // one for MCE1022 returns 301 values.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"MCE1001", "x: 1 +"},
      {"MCE1002", "f(1"},
      {"MCE1004", "fun f(1) { }"},
      {"MCE1005", "f(x: 1, 2)"},
      {"MCE1006", "continue"},
      {"MCE1009", "fun f() { nowhere = 1 }"},
      {"MCE1010", "x: 12abc"},
      {"MCE1011", "x: \"open"},
      {"MCE1012", "f() = 1"},
      {"MCE1014", "x: 1.5e+"},
      {"MCE1015", "x: 0x1g"},
      {"MCE1017", "x: %z abc z"},
      {"MCE1019", "class C { k: 1; method m() { k = 2 } }"},
      {"MCE1021", "/* open"},
      {"MCE1022", "fun f() { return " + [] { std::string s = "0"; for (int i = 0; i < 300; ++i) s += ",0"; return s; }() + " }"},
      {"MCE1023", "class C { method m() { return _nothing } }"},
      {"MCE1025", "x: 1 < 2 == true"},
      {"MCE1026", "{ a: 1; a: 2; }"},
      {"MCE1027", deep},
      {"MCE1028", "x: 1+2 * 3"},
  };
  for (const auto& [key, source] : cases) {
    // A new generator for each source keeps the errors of one case from satisfying the next.
    CodeGenerator generator;
    EXPECT_FALSE(generator.compile(test::readerOf(source), "keys.moss")) << key;
    bool found = false;
    // The key may stand anywhere in the list, since a source can raise others before it: too many
    // return values report MCE1027 ahead of MCE1022.
    for (const auto& e : generator.errors().entries()) found |= e.key == key;
    // Cuts the source to 40 characters, as the nested one is a thousand long.
    EXPECT_TRUE(found) << key << " from " << source.substr(0, 40);
  }
}

TEST(CompileErrors, LinesNameTheFileTheLineAndTheMessage) {
  test::Compiled compiled = compileText("x: 1\n\n)", "unit.moss");
  ASSERT_EQ(compiled.lines.size(), 1u);
  // "unit.moss:3:" then the catalogue's message naming the unexpected ')'.
  EXPECT_EQ(compiled.lines[0].rfind("unit.moss:3:", 0), 0u) << compiled.lines[0];
  EXPECT_NE(compiled.lines[0].find("')'"), std::string::npos) << compiled.lines[0];
  test::Compiled radix = compileText("x: 0b12");
  ASSERT_EQ(radix.lines.size(), 1u);
  // The digit 2 is not binary, and neither the file name nor the line number contains it, so it
  // has to come from the message.
  EXPECT_NE(radix.lines[0].find("2"), std::string::npos);
  // The catalogue's placeholder must have been replaced by the value.
  EXPECT_EQ(radix.lines[0].find("%(n)d"), std::string::npos) << radix.lines[0];
}

}  // namespace
}  // namespace moss
