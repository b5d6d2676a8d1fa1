// Pairs of instructions that the interpreter runs as one once their code has
// passed the verifier (a small Int beside a compare or an add, a pushed
// value returned). The pairs change nothing a script or a reader of the
// code can see: results with every kind of left side, compiled files and
// listings of code that has run. Each program runs twice: fused, and under a
// line hook that does nothing, which runs every instruction plain.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/Disassembler.h"
#include "script/compiler/PlainBytecode.h"
#include "script/runtime/code/FusedInstructions.h"
#include "script/runtime/interp/DebugState.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"

namespace moss {
namespace {

int g_line_events = 0;

// A line hook that only counts; any answer but 0 to 3 leaves it set.
int count_line(const Any&) {
  ++g_line_events;
  return -1;
}

class FusedInstructions : public test::LibraryFixture {
 protected:
  void TearDown() override {
    debug::state().set_hook(debug::HOOK_LINE, null_value());
    LibraryFixture::TearDown();
  }

  static std::string bytes_of(const Any& value) {
    AnyRef stream = make_memory_stream();
    CodeSerializer::serialize(value, stream);
    return std::string(static_cast<MemoryStream*>(as_stream(stream))->view());
  }

  // What the source printed with a line hook set: the interpreter then runs
  // each instruction on its own, the fused ones as their plain instructions.
  std::string run_plain(const std::string& source) {
    auto hook_function = &count_line;
    AnyRef hook = make_native_method(native_descriptor<adapter::Free<decltype(hook_function)>>(), &hook_function,
                                     sizeof hook_function);
    g_line_events = 0;
    debug::state().set_hook(debug::HOOK_LINE, hook);
    const std::string out = run(source);
    debug::state().set_hook(debug::HOOK_LINE, null_value());
    EXPECT_GT(g_line_events, 0) << "the hook saw no line of " << source;
    return out;
  }

  // Each case prints its output fused and plain alike.
  void expect_both_ways(const std::vector<test::OutputCase>& cases) {
    for (const test::OutputCase& c : cases) {
      EXPECT_EQ(run(c.source), c.output) << c.source;
      EXPECT_EQ(run_plain(c.source), c.output) << "under a line hook: " << c.source;
    }
  }

  // The fused opcodes of verified code by where they stand.
  static std::map<std::size_t, int> fused_opcodes_in(const CodeTables& tables) {
    std::map<std::size_t, int> found;
    for (std::size_t pc = 0; pc < tables.bytecode.size();) {
      const int opcode = tables.bytecode[pc];
      if (opcode >= kOpcodeCount) found[pc] = opcode;
      const int plain = unfused_opcode(opcode);
      if (plain >= kOpcodeCount) break;
      pc += kInstructions[plain].length;
    }
    return found;
  }
};

// Each fused opcode, made by the fuser from a program written the common
// way (loops among them), gives the program's output and reads back as the
// plain opcode the compiler wrote; between them the programs make every
// fused opcode there is. A fuser that stopped firing, a fused opcode that
// no program makes and one whose way back is wrong each fail here.
TEST_F(FusedInstructions, EveryFusedOpcodeIsMadeFromItsProgramAndReadsBackAsItsPlainOne) {
  struct Case {
    int fused;
    const char* source;
    const char* output;
  };
  const Case cases[] = {
      {OP_LOAD_INT_EQ, "x: 3\nif (x == 3) println(\"eq\")\n", "eq\n"},
      {OP_LOAD_INT_LT, "x: 1\nif (x < 2) println(\"lt\")\n", "lt\n"},
      {OP_LOAD_INT_ADD, "x: 1\nprintln(x + 2)\n", "3\n"},
      {OP_LOAD_INT_SUB, "x: 5\nprintln(x - 2)\n", "3\n"},
      {OP_PUSH_RETURN, "fun f(a) { return a }\nprintln(f(4))\n", "4\n"},
      {OP_PUSH_END_RETURN, "fun g(n) {\n  {\n    m: n + 1\n    return m\n  }\n}\nprintln(g(4))\n", "5\n"},
      {OP_STEP_INT_TEST, "s: 0\nfor (i: 0; i < 4; i++) s += i\nprintln(s)\n", "6\n"},
      {OP_STEP_TEST, "n: 4\ns: 0\nfor (i: 0; i < n; i++) s += i\nprintln(s)\n", "6\n"},
      {OP_ADD_STEP_TEST, "n: 10\nk: 3\ns: 0\nfor (j: 1; j <= n; j += k) s += j\nprintln(s)\n", "22\n"},
      {OP_FLAG_TEST, "n: 3\ni: 0\nwhile (i < n) i += 1\nprintln(i)\n", "3\n"},
      {OP_ADD, "a, b: 2, 3\nprintln(a + b)\n", "5\n"},
      {OP_SUB, "a, b: 2, 3\nprintln(a - b)\n", "-1\n"},
      {OP_MUL, "a, b: 2, 3\nprintln(a * b)\n", "6\n"},
      {OP_ADD_RETURN, "fun add(a, b) { return a + b }\nprintln([add(2, 3), add(0.5, 1.0), add(1, 0.5)])\n",
       "[5, 1.5, 1.5]\n"},
      {OP_LOAD_FLOAT_ADD, "x: 0.5\nprintln(x + 1.0)\n", "1.5\n"},
      {OP_LOAD_FLOAT_SUB, "x: 0.5\nprintln(x - 1.0)\n", "-0.5\n"},
      {OP_LOAD_FLOAT_MUL, "x: 0.5\nprintln(x * 2.0)\n", "1\n"},
      {OP_LOAD_FLOAT_COMPARE, "x: 4.5\nif (x < 5.0) println(\"lt\")\n", "lt\n"},
      {OP_PUSH_BACK, "a: []\nfor (i: 0; i < 3; i++) a.push_back(i)\nprintln(a)\n", "[0, 1, 2]\n"},
  };
  std::set<int> made;
  for (const Case& c : cases) {
    const std::string name(kFusedInstructions[c.fused - kOpcodeCount].name);
    SCOPED_TRACE(name);
    streams_.out.clear();
    AnyRef code = compile(make_string(c.source));
    ASSERT_TRUE(as_code(code)) << c.source;
    const CodeTables& tables = as_code(code)->tables();
    const std::vector<std::uint8_t> compiled = tables.bytecode;
    EXPECT_EQ(run_code(code), c.output) << c.source;
    ASSERT_TRUE(tables.fused);
    bool found = false;
    for (const auto& [pc, opcode] : fused_opcodes_in(tables)) {
      made.insert(opcode);
      found = found || opcode == c.fused;
      EXPECT_EQ(unfused_opcode(opcode), compiled[pc]) << kFusedInstructions[opcode - kOpcodeCount].name << " at " << pc;
    }
    EXPECT_TRUE(found) << "the fuser did not make " << name << " from " << c.source;
    EXPECT_EQ(test::plain_bytecode(tables), compiled);
    EXPECT_EQ(run_plain(c.source), c.output) << c.source;
  }
  for (int opcode = kOpcodeCount; opcode < kFusedOpcodeEnd; ++opcode)
    EXPECT_TRUE(made.count(opcode)) << "no program made " << kFusedInstructions[opcode - kOpcodeCount].name;
}

TEST_F(FusedInstructions, PairsGiveWhatTheirInstructionsGiveOneByOne) {
  // Each left side: an Int (both branches, wrapping), a Float, a String, an
  // object with its own operators, and the Int register itself.
  expect_both_ways({
      {"x: 1\nif (x < 2) println(\"lt\") else println(\"ge\")\n", "lt\n"},
      {"x: 2\nif (x < 2) println(\"lt\") else println(\"ge\")\n", "ge\n"},
      {"x: 3\nif (x == 3) println(\"eq\") else println(\"ne\")\n", "eq\n"},
      {"x: -3\nif (x == 3) println(\"eq\") else println(\"ne\")\n", "ne\n"},
      {"x: 1.5\nif (x < 2) println(\"lt\") else println(\"ge\")\n", "lt\n"},
      {"x: 2.0\nif (x == 2) println(\"eq\") else println(\"ne\")\n", "eq\n"},
      {"x: \"2\"\nif (x == 2) println(\"eq\") else println(\"ne\")\n", "ne\n"},
      {"x: 0x7fffffff\nprintln(x + 1)\n", "-2147483648\n"},
      {"x: -0x7fffffff - 1\nprintln(x - 1)\n", "2147483647\n"},
      {"x: 2.5\nprintln(x - 1)\nprintln(x + 1)\n", "1.5\n3.5\n"},
      {"x: 5\nx += 3\nx -= 1\nprintln(x)\n", "7\n"},
      {"class V {\n  _n: 0\n  method init(n) { _n = n }\n  method op_sub(k) { return k * 100 }\n"
       "  method op_lt(k) { return _n < k }\n}\n"
       "v: V(1)\nprintln(v - 2)\nif (v < 2) println(\"lt\") else println(\"ge\")\n",
       "200\nlt\n"},
      {"fun f(n) {\n  if (n < 2) return n\n  return f(n - 1) + f(n - 2)\n}\nprintln(f(15))\n", "610\n"},
      {"fun g(n) {\n  {\n    m: n + 1\n    return m\n  }\n}\nprintln(g(4))\n", "5\n"},
      {"fun h() { return 7 }\na, b: h()\nprintln([a, b])\n", "[7, undefined]\n"},
  });
}

TEST_F(FusedInstructions, LoopStepsGiveWhatTheirInstructionsGiveOneByOne) {
  // A for loop's ++, first_step flag and test run as one when they meet
  // Ints; every other kind of step or test takes the plain instructions
  // from where it stands, and the flag keeps its values.
  expect_both_ways({
      {"s: \"\"\nfor (i: 0; i < 3; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n", "0 1 2 \n"},
      {"s: \"\"\nfor (i: 3; i < 3; i++) s ~= \"never\"\nprintln(s)\n", "\n"},
      {"s: \"\"\nfor (x: 0.5; x < 3; x++) s ~= x.to_s ~ \" \"\nprintln(s)\n", "0.5 1.5 2.5 \n"},
      {"s: \"\"\nfor (i: 0; i < 2.5; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n", "0 1 2 \n"},
      {"s: \"\"\nfor (i: 0; i < 3; i++) { i = 2.5; s ~= i.to_s ~ \" \" }\nprintln(s)\n", "2.5 \n"},
      {"s: \"\"\nfor (i: 0x7ffffffd; i < 0x7fffffff; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n",
       "2147483645 2147483646 \n"},
      // The Int as the left side, and the step wrapping around.
      {"s: \"\"\nfor (i: 0x7ffffffe; 0 < i; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n", "2147483646 2147483647 \n"},
      {"s: \"\"\nn: 4\nfor (i: 0; i < n; i++) { n = 2; s ~= i.to_s ~ \" \" }\nprintln(s)\n", "0 1 \n"},
      {"s: \"\"\nfor (i: 0; i < 5; i++) { if (i == 1) continue\n if (i == 3) { i = 10; continue }\n"
       " s ~= i.to_s ~ \" \" }\nprintln(s)\n",
       "0 2 \n"},
      {"s: \"\"\nfor (i: 0; i < 3; i++) s ~= first_step.to_s ~ \" \"\nprintln(s)\n", "true false false \n"},
      {"s: \"\"\nfor (i: \"a\"; i < \"aaa\"; i ~= \"a\") s ~= i ~ \" \"\nprintln(s)\n", "a aa \n"},
      {"class C {\n  _n: 0\n  method initialize(n) { _n = n }\n  method op_inc() { return C(_n + 2) }\n"
       "  method op_lt(k) { return _n < k }\n  method n() { return _n }\n}\n"
       "s: \"\"\nfor (c: C(0); c < 5; c++) s ~= c.n.to_s ~ \" \"\nprintln(s)\n", "0 2 4 \n"},
      {"n: 0\nfor (i: 0; i < 100000; i++) n += 1\nprintln(n)\n", "100000\n"},
  });
}

TEST_F(FusedInstructions, RegisterBoundStepsAndWhileTestsGiveWhatTheirInstructionsGive) {
  // Steps against a register (`i < n`, `i <= n`, `j += k`) and a while
  // loop's flag and test: Ints run fused, anything else takes the plain
  // instructions from where it stands; first_step keeps its values.
  expect_both_ways({
      {"s: \"\"\nn: 3\nfor (i: 0; i < n; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n", "0 1 2 \n"},
      {"s: \"\"\nn: 3\nfor (i: 1; i <= n; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n", "1 2 3 \n"},
      {"s: \"\"\nn: 2.5\nfor (i: 0; i < n; i++) s ~= i.to_s ~ \" \"\nprintln(s)\n", "0 1 2 \n"},
      {"s: \"\"\nn: 3\nfor (x: 0.5; x < n; x++) s ~= x.to_s ~ \" \"\nprintln(s)\n", "0.5 1.5 2.5 \n"},
      {"s: \"\"\nn: 10\nk: 3\nfor (j: 1; j <= n; j += k) s ~= j.to_s ~ \" \"\nprintln(s)\n", "1 4 7 10 \n"},
      {"s: \"\"\nn: 2\nk: 0.5\nfor (j: 0; j < n; j += k) s ~= j.to_s ~ \" \"\nprintln(s)\n", "0 0.5 1 1.5 \n"},
      {"s: \"\"\nn: 0x7fffffff\nk: 0x40000000\nfor (j: 0x3fffffff; 0 < j; j += k) s ~= j.to_s ~ \" \"\n"
       "println(s)\n",
       "1073741823 2147483647 \n"},
      {"s: \"\"\nn: 3\nfor (i: 0; i < n; i++) s ~= first_step.to_s ~ \" \"\nprintln(s)\n", "true false false \n"},
      {"s: \"\"\nn: 3\ni: 0\nwhile (i < n) { s ~= first_step.to_s ~ \" \"; i += 1 }\nprintln(s)\n",
       "true false false \n"},
      {"n: 0\nlimit: 100000\nfor (i: 0; i < limit; i++) n += 1\nprintln(n)\n", "100000\n"},
  });
}

TEST_F(FusedInstructions, OneKindOfArithmeticAndFloatOperandsGiveWhatThePlainOnesGive) {
  // Add, subtract and multiply of Ints (wrapping), of Floats (32-bit), mixed
  // and of objects with their own operators; a small Float beside an
  // operation or a comparison, on either side.
  expect_both_ways({
      {"a, b: 0x7fffffff, 1\nprintln(a + b)\nprintln(-a - 2 * b)\nprintln(a * a)\n",
       "-2147483648\n2147483647\n1\n"},
      {"a, b: 1.5, 0.25\nprintln(a + b)\nprintln(a - b)\nprintln(a * b)\n", "1.75\n1.25\n0.375\n"},
      {"a, b: 3, 0.5\nprintln(a + b)\nprintln(b - a)\nprintln(a * b)\n", "3.5\n-2.5\n1.5\n"},
      {"x: 16777216.0\nprintln(x + 1.0 == x)\n", "true\n"},
      {"x: 0.5\nprintln(2.0 * x)\nprintln(x * 2.0)\nprintln(x + 1.0)\nprintln(1.0 - x)\nprintln(x - 1.0)\n",
       "1\n1\n1.5\n0.5\n-0.5\n"},
      {"x: 3\nprintln(2.0 * x)\nprintln(x - 1.0)\n", "6\n2\n"},
      {"x: 4.5\nif (x <= 4.0) println(\"le\") else println(\"gt\")\nif (x < 5.0) println(\"lt\")\n", "gt\nlt\n"},
      {"x: 4.0\nif (x <= 4.0) println(\"le\")\nif (x == 4.0) println(\"eq\")\nif (x == 4) println(\"int eq\")\n",
       "le\neq\nint eq\n"},
      {"big: 1.0e38 * 10.0\nn: big - big\nprintln(n == n)\nprintln(n < 1.0)\nprintln(1.0 < n)\n",
       "false\nfalse\nfalse\n"},
      {"x: \"ab\"\n(x * 2.0) catch (e) println(e.class)\n(2.0 * x) catch (e) println(e.class)\n",
       "<UnsupportedError>\n<UnsupportedError>\n"},
      {"class V {\n  _n: 0\n  method initialize(n) { _n = n }\n  method op_mul(k) { return _n * 10 + k }\n"
       "  method op_add(k) { return \"added\" }\n  method op_lt(k) { return true }\n}\n"
       "v: V(2)\nprintln(v * 3)\nprintln(v + 1.0)\nif (v < 1.0) println(\"lt\")\n",
       "23\nadded\nlt\n"},
  });
}

TEST_F(FusedInstructions, PushBackAppendsAsTheSentMethodDoes) {
  // Appending in place and growing, the value counted; a class's own
  // push_back, a receiver without one and a push_back whose result is
  // wanted take the plain send.
  expect_both_ways({
      {"a: []\nfor (i: 0; i < 20; i++) a.push_back(i * i)\nprintln(a.size)\nprintln(a[19])\n", "20\n361\n"},
      {"a: []\nfor (i: 0; i < 3; i++) a.push_back([i])\nprintln(a)\n", "[[0], [1], [2]]\n"},
      {"class Q {\n  _items: []\n  method push_back(v) { _items.push_back(v * 2) }\n"
       "  method items() { return _items }\n}\nq: Q()\nq.push_back(4)\nprintln(q.items)\n",
       "[8]\n"},
      {"m: [:]\nm.push_back(1) catch (e) println(e.class)\n", "<UnsupportedError>\n"},
      {"a: [1]\nr: a.push_back(2)\nprintln(a)\n", "[1, 2]\n"},
  });
}

TEST_F(FusedInstructions, PushBackFollowsTheMemberArrayHoldsNow) {
  // Once Array's push_back slot holds another member (here push_front), a
  // push_back sent to an Array runs that member, as the plain send would.
  const char* const source = "a: [1]\nfor (i: 2; i < 4; i++) a.push_back(i)\nprintln(a)\n";
  EXPECT_EQ(run(source), "[1, 2, 3]\n");
  Class* array_class = class_of_type<Array>();
  const AnyRef name = make_interned("push_back");
  const AnyRef back = Any(array_class).member(name);
  const AnyRef front = Any(array_class).member(make_interned("push_front"));
  int slot = -1;
  for (int i = 0; i < array_class->member_count(); ++i) {
    if (raw_equal(array_class->member_at(i), back)) slot = i;
  }
  ASSERT_GE(slot, 0);
  array_class->set_member(slot, front, name, undefined_value(), KIND_PUBLIC);
  EXPECT_EQ(run(source), "[3, 2, 1]\n");
}

TEST_F(FusedInstructions, ACodeThatRanIsWrittenAndListedAsBefore) {
  const char* const programs[] = {
      "fun f(x) {\n  if (x < 2) {\n    return x\n  }\n  return f(x - 1) + f(x - 2)\n}\nprintln(f(10))\n",
      "n: 0\nwhile (n < 5) {\n  n += 1\n  if (n == 3) break\n}\nprintln(n)\n",
      "s: 0\nfor (i: 0; i < 10; i++) {\n  s = s + 2\n}\nprintln(s)\n",
      "s: 0\nfor (i: 0; i < 100000; i++) {\n  s += 1\n}\nfor (j: 0; j < s; j++) {}\nprintln(s)\n",
  };
  for (const char* source : programs) {
    streams_.out.clear();
    AnyRef code = compile(make_string(source));
    ASSERT_TRUE(as_code(code)) << source;
    const CodeTables& tables = as_code(code)->tables();
    const std::string file = bytes_of(code);
    const std::string listing = Disassembler().listing(tables);
    const std::vector<std::uint8_t> compiled_bytes = tables.bytecode;
    ASSERT_FALSE(tables.fused) << source;

    ASSERT_EQ(run_code(code).find("raised"), std::string::npos) << source;
    ASSERT_TRUE(tables.fused) << source;
    bool any_fused = false;
    for (std::uint8_t byte : tables.bytecode) any_fused = any_fused || byte >= kOpcodeCount;
    EXPECT_TRUE(any_fused) << source;
    EXPECT_EQ(bytes_of(code), file) << source;
    EXPECT_EQ(Disassembler().listing(tables), listing) << source;
    EXPECT_EQ(test::plain_bytecode(tables), compiled_bytes) << source;
  }
}

TEST_F(FusedInstructions, AFileCarryingAFusedOpcodeIsRefused) {
  // Fused opcodes exist in memory only: in a file they are unknown bytes.
  AnyRef code = compile(make_string("x: 1\nprintln(x < 2)\n"));
  ASSERT_TRUE(as_code(code));
  std::string file = bytes_of(code);
  const std::uint32_t code_size = (static_cast<std::uint8_t>(file[8]) << 24) | (static_cast<std::uint8_t>(file[9]) << 16) |
                                  (static_cast<std::uint8_t>(file[10]) << 8) | static_cast<std::uint8_t>(file[11]);
  bool replaced = false;
  for (std::uint32_t pc = 0; pc < code_size;) {
    const std::uint8_t opcode = static_cast<std::uint8_t>(file[12 + pc]);
    if (opcode == OP_LOAD_INT) {
      file[12 + pc] = static_cast<char>(OP_LOAD_INT_LT);
      replaced = true;
      break;
    }
    pc += kInstructions[opcode].length;
  }
  ASSERT_TRUE(replaced);
  AnyRef back = CodeSerializer::deserialize(make_pointer_stream(file.data(), static_cast<int>(file.size())));
  EXPECT_FALSE(as_code(back));
}

}  // namespace
}  // namespace moss
