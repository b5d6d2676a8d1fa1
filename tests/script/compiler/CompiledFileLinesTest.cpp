// Compiled files keep the version 1.0 layout, where every statement begins
// with a line instruction; code in memory has none and flags statements in
// its line table. Writing adds the instructions and moves every offset,
// reading takes them out again, so a Code read back equals the compiled one.
#include <cstdint>
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/compiler/PlainBytecode.h"
#include "script/runtime/code/Instructions.h"
#include "script/runtime/library/Stream.h"

namespace moss {
namespace {

// Where the parts of a written Code record sit in the file bytes.
struct FileLayout {
  explicit FileLayout(const std::string& file) : bytes(file) {
    code_size = u32(8);
    std::size_t at = 12 + code_size;
    for (const std::size_t width : {10, 17, 18, 12}) at += 2 + u16(at) * width;
    lines = at;
    line_count = u16(at);
  }
  std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(bytes.at(at)); }
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>((u8(at) << 8) | u8(at + 1)); }
  std::uint32_t u32(std::size_t at) const { return (std::uint32_t{u16(at)} << 16) | u16(at + 2); }
  std::uint8_t code(std::size_t pc) const { return u8(12 + pc); }
  // Line record i: pc, line, replaced opcode, last byte.
  std::uint32_t line_pc(int i) const { return u32(lines + 2 + 8 * i); }
  std::uint16_t line_number(int i) const { return u16(lines + 6 + 8 * i); }
  std::uint8_t line_last_byte(int i) const { return u8(lines + 9 + 8 * i); }

  std::string bytes;
  std::uint32_t code_size = 0;
  std::size_t lines = 0;  // offset of the line count
  int line_count = 0;
};

class CompiledFileLines : public test::LibraryFixture {
 protected:
  static std::string bytes_of(const Any& value) {
    AnyRef stream = make_memory_stream();
    CodeSerializer::serialize(value, stream);
    return std::string(static_cast<MemoryStream*>(as_stream(stream))->view());
  }
  static AnyRef read(const std::string& bytes) {
    return CodeSerializer::deserialize(make_pointer_stream(bytes.data(), static_cast<int>(bytes.size())));
  }
  AnyRef compiled(const std::string& source) {
    AnyRef code = compile(make_string(source));
    EXPECT_TRUE(as_code(code)) << source;
    return code;
  }
};

// Programs with jumps forwards and back over statements, nested blocks,
// functions, classes, handlers with finally parts and fibers.
const char* const kPrograms[] = {
    "a: 1\nb: 2\nc: a + b\nprintln(c)\n",
    "s: 0\nfor (i: 0; i < 10; i++) {\n  if (i % 2 == 0) { continue }\n  s += i\n}\nprintln(s)\n",
    "n: 0\nwhile (n < 5) {\n  n += 1\n  if (n == 3) break\n}\nprintln(n)\n",
    "fun f(x) {\n  if (x < 2) {\n    return x\n  }\n  return f(x - 1) + f(x - 2)\n}\nprintln(f(10))\n",
    "class P {\n  _v: 3\n  method v() {\n    return _v\n  }\n}\nprintln(P().v)\n",
    "try {\n  throw 1\n} catch (e) {\n  println(\"caught\")\n} finally {\n  println(\"finally\")\n}\n"
    "fun g() {\n  try {\n    return 1\n  } finally {\n    println(\"left\")\n  }\n}\nprintln(g())\n",
    "fib: fiber {\n  yield 1\n  yield 2\n}\nprintln(fib())\nprintln(fib())\n",
    "x: 1\n{\n  y: 2\n  {\n    z: 3\n  }\n}\nprintln(x)\n",
};

TEST_F(CompiledFileLines, AWrittenCodeIsVersionOneZeroWithALineInstructionPerStatement) {
  for (const char* source : kPrograms) {
    AnyRef code = compiled(source);
    const CodeTables& tables = as_code(code)->tables();
    const FileLayout file(bytes_of(code));
    ASSERT_EQ(file.bytes.substr(0, 8), std::string("moss\x01\x00\x00\x00", 8)) << source;

    int statements = 0;
    for (const LineRecord& r : tables.lines) statements += (r.flags & kLineStatement) ? 1 : 0;
    ASSERT_GT(statements, 0) << source;
    int line_instructions = 0;
    std::vector<bool> is_line(file.code_size + 1, false);
    for (std::uint32_t pc = 0; pc < file.code_size; pc += kInstructions[file.code(pc)].length) {
      ASSERT_LT(file.code(pc), kOpcodeCount) << source;
      if (file.code(pc) == OP_LINE) ++line_instructions, is_line[pc] = true;
    }
    EXPECT_EQ(line_instructions, statements) << source;
    EXPECT_EQ(file.code_size, tables.bytecode.size() + statements) << source;

    // Every LINE is named by a record of its statement's line; the records
    // keep their order, and their last byte is 0 as the layout has it.
    ASSERT_EQ(file.line_count, static_cast<int>(tables.lines.size())) << source;
    int named = 0;
    for (int i = 0; i < file.line_count; ++i) {
      EXPECT_EQ(file.line_last_byte(i), 0) << source;
      EXPECT_EQ(file.line_number(i), tables.lines[i].line) << source;
      if (i > 0) {
        EXPECT_LE(file.line_pc(i - 1), file.line_pc(i)) << source;
      }
      const bool last_here = i + 1 == file.line_count || file.line_pc(i + 1) != file.line_pc(i);
      if (last_here && file.line_pc(i) <= file.code_size && is_line[file.line_pc(i)]) {
        ++named;
        EXPECT_TRUE(tables.lines[i].flags & kLineStatement) << source << " record " << i;
      }
    }
    EXPECT_EQ(named, statements) << source;
  }
}

TEST_F(CompiledFileLines, ACodeReadBackEqualsTheCompiledOne) {
  for (const char* source : kPrograms) {
    AnyRef code = compiled(source);
    AnyRef back = read(bytes_of(code));
    ASSERT_TRUE(as_code(back)) << source;
    const CodeTables& a = as_code(code)->tables();
    const CodeTables& b = as_code(back)->tables();
    // Read back, the code has passed the verifier and runs with its fused
    // pairs: compared as the plain instructions a file holds.
    EXPECT_TRUE(b.fused) << source;
    EXPECT_EQ(test::plain_bytecode(b), a.bytecode) << source;
    ASSERT_EQ(b.lines.size(), a.lines.size()) << source;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
      EXPECT_EQ(b.lines[i].pc, a.lines[i].pc) << source << " line record " << i;
      EXPECT_EQ(b.lines[i].line, a.lines[i].line) << source << " line record " << i;
      EXPECT_EQ(b.lines[i].flags, a.lines[i].flags) << source << " line record " << i;
    }
    ASSERT_EQ(b.scopes.size(), a.scopes.size()) << source;
    for (std::size_t i = 0; i < a.scopes.size(); ++i) EXPECT_EQ(b.scopes[i].pc, a.scopes[i].pc) << source;
    ASSERT_EQ(b.classes.size(), a.classes.size()) << source;
    for (std::size_t i = 0; i < a.classes.size(); ++i) EXPECT_EQ(b.classes[i].pc, a.classes[i].pc) << source;
    ASSERT_EQ(b.functions.size(), a.functions.size()) << source;
    for (std::size_t i = 0; i < a.functions.size(); ++i) EXPECT_EQ(b.functions[i].pc, a.functions[i].pc) << source;
    ASSERT_EQ(b.handlers.size(), a.handlers.size()) << source;
    for (std::size_t i = 0; i < a.handlers.size(); ++i) {
      EXPECT_EQ(b.handlers[i].catch_pc, a.handlers[i].catch_pc) << source;
      EXPECT_EQ(b.handlers[i].finally_pc, a.handlers[i].finally_pc) << source;
      EXPECT_EQ(b.handlers[i].end_pc, a.handlers[i].end_pc) << source;
    }
    const std::string expected = run(source);
    streams_.out.clear();
    EXPECT_EQ(run_code(back), expected) << source;
  }
}

TEST_F(CompiledFileLines, ALineInstructionNoRecordNamesStillBeginsAStatement) {
  // Another writer may leave a LINE without its record: the statement
  // begins there all the same, at the line in force.
  const std::string source = "a: 1\nb: 2\nprintln(a + b)\n";
  AnyRef code = compiled(source);
  const std::vector<LineRecord> compiled_lines = as_code(code)->tables().lines;
  FileLayout file(bytes_of(code));
  ASSERT_GE(file.line_count, 3);
  int dropped = 1;
  while (dropped < file.line_count && file.line_number(dropped) != 2) ++dropped;
  ASSERT_LT(dropped, file.line_count);
  ASSERT_EQ(file.code(file.line_pc(dropped)), OP_LINE);
  // Drop the record of line 2; what follows moves up by its eight bytes.
  std::string bytes = file.bytes;
  bytes.erase(file.lines + 2 + 8 * dropped, 8);
  bytes[file.lines] = static_cast<char>((file.line_count - 1) >> 8);
  bytes[file.lines + 1] = static_cast<char>(file.line_count - 1);
  AnyRef back = read(bytes);
  ASSERT_TRUE(as_code(back));
  const auto& lines = as_code(back)->tables().lines;
  ASSERT_EQ(lines.size(), compiled_lines.size());
  EXPECT_EQ(lines[dropped].pc, compiled_lines[dropped].pc);
  EXPECT_EQ(lines[dropped].line, compiled_lines[dropped - 1].line);  // the line of the record before it
  EXPECT_TRUE(lines[dropped].flags & kLineStatement);
  streams_.out.clear();
  EXPECT_EQ(run_code(back), "3\n");
}

TEST_F(CompiledFileLines, AJumpToALineInstructionLandsOnItsStatement) {
  // The loop's jump back names the LINE of its condition's statement: read
  // back, it lands where that statement begins, so stepping sees the line
  // on every round as it does for the compiled code.
  const std::string source =
      "events: []\n"
      "fun f() {\n"
      "  n: 0\n"
      "  while (n < 2) {\n"
      "    n += 1\n"
      "  }\n"
      "}\n"
      "debug.set_call_hook(|i| { events.push_back(i.line); return i.line < 9 ? 2 : 0 })\n"
      "f()\n"
      "debug.set_call_hook(null)\n"
      "println(events)\n";
  AnyRef code = compiled(source);
  AnyRef back = read(bytes_of(code));
  ASSERT_TRUE(as_code(back));
  const std::string expected = run(source);
  EXPECT_EQ(expected, "[2, 3, 4, 5, 5, 10]\n");
  streams_.out.clear();
  EXPECT_EQ(run_code(back), expected);
}

TEST_F(CompiledFileLines, ACodeWhoseJumpOutgrowsSixteenBitsIsNotWritten) {
  // A jump of 32,767 bytes over a statement: its LINE would make it 32,768.
  AnyRef code = make_code();
  CodeTables& t = as_code(code)->tables();
  t.functions.resize(1);
  t.bytecode.assign(3 + 32767, static_cast<std::uint8_t>(OP_NOP));
  t.bytecode[0] = OP_GOTO;
  t.bytecode[1] = 0x7f;
  t.bytecode[2] = 0xff;
  t.bytecode.back() = OP_THROW;
  LineRecord statement;
  statement.pc = 3;
  statement.line = 1;
  statement.flags = kLineStatement;
  t.lines.push_back(statement);
  EXPECT_EQ(bytes_of(code), "");
  ASSERT_TRUE(ScriptVM::current().has_pending_exception());
  EXPECT_NE(take_message(ScriptVM::current()).find("16 bits"), std::string::npos);

  // One byte nearer, it fits.
  t.bytecode[2] = 0xfe;
  t.bytecode.pop_back();
  t.bytecode.back() = OP_THROW;
  EXPECT_NE(bytes_of(code), "");
  EXPECT_FALSE(ScriptVM::current().has_pending_exception());
}

TEST_F(CompiledFileLines, OnlyVersionOneZeroIsRead) {
  const std::string good = bytes_of(compiled("println(1)"));
  ASSERT_TRUE(as_code(read(good)));
  for (const char* version : {"\x01\x01", "\x01\x02", "\x00\x00", "\x02\x00"}) {
    AnyRef back = read(good.substr(0, 4) + std::string(version, 2) + good.substr(6));
    EXPECT_FALSE(as_code(back));
    ASSERT_TRUE(ScriptVM::current().has_pending_exception());
    EXPECT_EQ(take_message(ScriptVM::current()), message_text("MRE1009", {}));
  }
}

}  // namespace
}  // namespace moss
