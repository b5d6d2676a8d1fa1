// Pairs of instructions that the interpreter runs as one once their code has
// passed the verifier (a small Int beside a compare or an add, a pushed
// value returned). The pairs change nothing a script or a reader of the
// code can see: results with every kind of left side, compiled files and
// listings of code that has run.
#include <cstdint>
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/Disassembler.h"
#include "script/compiler/PlainBytecode.h"
#include "script/runtime/code/FusedInstructions.h"
#include "script/runtime/library/Stream.h"

namespace moss {
namespace {

class FusedInstructions : public test::LibraryFixture {
 protected:
  static std::string bytes_of(const Any& value) {
    AnyRef stream = make_memory_stream();
    CodeSerializer::serialize(value, stream);
    return std::string(static_cast<MemoryStream*>(as_stream(stream))->view());
  }
};

TEST_F(FusedInstructions, PairsGiveWhatTheirInstructionsGiveOneByOne) {
  // Each left side: an Int (both branches, wrapping), a Float, a String, an
  // object with its own operators, and the Int register itself.
  expect_all({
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
  expect_all({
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
