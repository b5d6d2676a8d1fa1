// Line numbers come from each Code's line table, not from instructions in
// the code: back traces must still name the line of the failing statement
// in every frame, and a line hook must still see each statement's line,
// whether the code was compiled here or read from a compiled file.
#include "LibraryFixture.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/Instructions.h"
#include "script/runtime/library/Stream.h"

namespace moss {
namespace {

class LineNumbers : public test::LibraryFixture {
 protected:
  // What the source printed; the same code written to a compiled file and
  // read back (its statements marked by line instructions there) must print
  // the same: back traces and hook events alike.
  std::string run(const std::string& source) {
    AnyRef code = compile(make_string(source));
    AnyRef file = make_memory_stream();
    CodeSerializer::serialize(code, file);
    const std::string bytes(static_cast<MemoryStream*>(as_stream(file))->view());
    AnyRef loaded = CodeSerializer::deserialize(make_pointer_stream(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_TRUE(as_code(loaded)) << source;
    streams_.out.clear();
    const std::string direct = run_code(code);
    streams_.out.clear();
    EXPECT_EQ(run_code(loaded), direct) << source;
    return direct;
  }
};

// Functions whose raise sits in a loop body, in a call argument on a
// continuation line, after a multi-line expression and at the end of a line
// whose next line starts right after the call.
const char* const kRaisingFunctions =
    "fun loop_body(n) {\n"                     // 1
    "  for (i: 0; i < 3; i++) {\n"             // 2
    "    x: i\n"                               // 3
    "    if (i == n) throw \"in the loop\"\n"  // 4
    "  }\n"                                    // 5
    "}\n"                                      // 6
    "fun boom() { throw \"boom\" }\n"          // 7
    "fun first(a, b) { return a }\n"           // 8
    "fun argument() {\n"                       // 9
    "  return first(1,\n"                      // 10
    "               boom())\n"                 // 11
    "}\n"                                      // 12
    "fun multi_line() {\n"                     // 13
    "  a: [1,\n"                               // 14
    "      2,\n"                               // 15
    "      3]\n"                               // 16
    "  a.no_such_member()\n"                   // 17
    "}\n"                                      // 18
    "fun end_of_line() {\n"                    // 19
    "  boom()\n"                               // 20
    "  println(\"not reached\")\n"             // 21
    "}\n"                                      // 22
    "fun property_end_of_line() {\n"           // 23
    "  x: 5\n"                                 // 24
    "  x.no_such_property\n"                   // 25
    "  x = 6\n"                                // 26
    "}\n"                                      // 27
    "fun lines(f) {\n"                         // 28
    "  try { f() } catch (e) { e.backtrace { println(it) } }\n"  // 29
    "}\n";                                     // 30

TEST_F(LineNumbers, BackTracesNameTheFailingStatementInEveryFrame) {
  struct Case {
    const char* call;
    const char* trace;
  };
  const Case cases[] = {
      {"lines(|| loop_body(2))", "\t<eval>:4: in ?::loop_body\n\t<eval>:31: in ?\n"},
      {"lines(argument)", "\t<eval>:7: in ?::boom\n\t<eval>:10: in ?::argument\n"},
      {"lines(multi_line)", "\t<eval>:17: in ?::multi_line\n"},
      // The statement after the call begins a line right at the call's
      // return position: the call's own line is the one to name.
      {"lines(end_of_line)", "\t<eval>:7: in ?::boom\n\t<eval>:20: in ?::end_of_line\n"},
      {"lines(property_end_of_line)", "\t<eval>:25: in ?::property_end_of_line\n"},
  };
  for (const Case& c : cases) {
    // The trace ends with the frame of lines(), which caught it.
    EXPECT_EQ(run(std::string(kRaisingFunctions) + c.call + "\n"), std::string(c.trace) + "\t<eval>:29: in ?::lines\n")
        << c.call;
  }
}

TEST_F(LineNumbers, ALineHookSeesEveryStatementLineWhileSteppingInto) {
  const std::string source =
      "events: []\n"                    // 1
      "fun f(a) {\n"                    // 2
      "  b: a + 1\n"                    // 3
      "  return b\n"                    // 4
      "}\n"                             // 5
      "fun g() {\n"                     // 6
      "  for (i: 0; i < 2; i++) {\n"    // 7
      "    y: i\n"                      // 8
      "  }\n"                           // 9
      "  n: 0\n"                        // 10
      "  while (n < 2) {\n"             // 11
      "    n += 1\n"                    // 12
      "  }\n"                           // 13
      "  if (n == 2) { n = 3 } else { n = 4 }\n"  // 14
      "  return 0\n"                    // 15
      "}\n"                             // 16
      // Answering 2 steps into: the hook becomes the line hook; 0 stops.
      "debug.set_call_hook(|i| { events.push_back([i.kind, i.line]); return i.line < 21 ? 2 : 0 })\n"  // 17
      "f(1)\n"                          // 18
      "g()\n"                           // 19
      "debug.set_call_hook(null)\n"     // 20
      "x: 1\n"                          // 21
      "x = 2\n"                         // 22
      "println(events)\n";              // 23
  // Kind 2 is a call, 1 a line; line 22 comes after the hook stopped stepping.
  EXPECT_EQ(run(source),
            "[[2, 2], [1, 3], [1, 4], [1, 19], [2, 6], [1, 7], [1, 8], [1, 8], [1, 10], [1, 11], [1, 12], [1, 12], "
            "[1, 14], [1, 15], [1, 20], [1, 21]]\n");
}

TEST_F(LineNumbers, AFunctionEnteredWhereSeveralStatementsBeginIsAtTheOutermost) {
  // The block and the call inside it begin at the function's first
  // instruction: the call event names the block's line, and stepping sees
  // both lines there before the call's own call event.
  const std::string source =
      "events: []\n"              // 1
      "fun f() {\n"               // 2
      "  {\n"                     // 3
      "    println(1)\n"          // 4
      "  }\n"                     // 5
      "}\n"                       // 6
      "debug.set_call_hook(|i| { events.push_back([i.kind, i.line]); return i.line < 8 ? 2 : 0 })\n"  // 7
      "f()\n"                     // 8
      "println(events)\n";        // 9
  EXPECT_EQ(run(source), "1\n[[2, 3], [1, 3], [1, 4], [2, 4], [1, 9], [2, 4]]\n");
}

TEST_F(LineNumbers, StatementsCarryNoLineInstruction) {
  // Statements are marked in the line table only: the code the fast path
  // runs holds no line instruction.
  AnyRef code = compile(make_string("a: 1\nb: 2\nc: a + b\n"));
  Code* unit = as_code(code);
  ASSERT_TRUE(unit);
  const auto& tables = unit->tables();
  int statements = 0;
  for (const LineRecord& r : tables.lines) statements += (r.flags & kLineStatement) ? 1 : 0;
  EXPECT_GE(statements, 3);
  for (std::uint32_t at = 0; at < tables.bytecode.size(); at += kInstructions[tables.bytecode[at]].length) {
    ASSERT_NE(tables.bytecode[at], OP_LINE) << at;
    ASSERT_GT(kInstructions[tables.bytecode[at]].length, 0) << at;
  }
}

}  // namespace
}  // namespace moss
