// Compiled files: values and Codes written and read back, programs that run
// the same from source and from their compiled file, damaged files that
// give an error and no Code, and module loading that prefers the compiled file.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"
#include "script/runtime/Messages.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/Instructions.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Array.h"

namespace moss {
namespace {

// Fixture for the compiled form: bytes_of and read are opposite directions of the serializer
// working purely in memory, while write_file and dir_ serve the cases that need real files for the
// module loader, lib and filesystem.
class LibrarySerialize : public test::LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    // The process id keeps test processes running at the same time out of each other's directory.
    // TearDown removes the directory, so each case starts with an empty one.
    dir_ = std::filesystem::temp_directory_path() / ("moss_serialize_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    LibraryFixture::TearDown();
  }

  // Copies the written bytes out of the stream, because the view belongs to a stream that is local
  // to this function.
  static std::string bytes_of(const Any& value) {
    AnyRef stream = make_memory_stream();
    CodeSerializer::serialize(value, stream);
    return std::string(static_cast<MemoryStream*>(as_stream(stream))->view());
  }

  // Does not check for failure itself: damaged input leaves a pending error, which the caller
  // takes with pending_message. The bytes must outlive the call, since the stream is made from a
  // pointer to them; a temporary argument does.
  static AnyRef read(const std::string& bytes) {
    AnyRef stream = make_pointer_stream(bytes.data(), static_cast<int>(bytes.size()));
    return CodeSerializer::deserialize(stream);
  }

  // The pending error's message, taken; empty when none.
  static std::string pending_message() { return ScriptVM::current().has_pending_exception() ? take_message(ScriptVM::current()) : ""; }

  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
  // file, so the next line of a test can already load it. Binary mode keeps compiled bytes
  // unchanged.
  void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
};

// Compares printed text, since the containers read back are new objects. The string "text" occurs
// twice, once inside a nested array, so a repeated string is covered along with an empty and a
// filled map.
TEST_F(LibrarySerialize, ValuesRoundTrip) {
  AnyRef code = compile(make_string("return [1, -2.5, \"text\", null, true, [\"text\", [:]], [\"k\": 3]]"));
  ASSERT_TRUE(as_code(code));
  AnyRef value = code.call();
  AnyRef back = read(bytes_of(value));
  EXPECT_EQ(std::string(string_view_of(back.to_s())), std::string(string_view_of(value.to_s())));
}

TEST_F(LibrarySerialize, RepeatedStringIsWrittenOnceThenReferenced) {
  AnyRef array = make_array();
  as_array(array)->push_back(make_string("same"));
  as_array(array)->push_back(make_string("same"));
  const std::string bytes = bytes_of(array);
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  // It adds up as 5 bytes for the array's tag and count, 5 for the string's tag and length, 4 for
  // "same" and 5 for the reference that replaces the second string.
  const std::string expected("\x1b\x00\x00\x00\x02\x18\x00\x00\x00\x04same\x03\x00\x00\x00\x01", 19);
  EXPECT_EQ(bytes, expected);
  AnyRef back = read(bytes);
  ASSERT_TRUE(as_array(back));
  EXPECT_EQ(string_view_of(as_array(back)->at(1)), "same");
}

TEST_F(LibrarySerialize, WiderEncodingsAreRead) {
  // The eight bytes after the tag form 0x180000000. Only the low 32 bits, 0x80000000, come out,
  // which is the smallest int; it is written as -2147483647 - 1 because 2147483648 does not fit an
  // int.
  AnyRef i = read(std::string("\x16\x00\x00\x00\x01\x80\x00\x00\x00", 9));
  EXPECT_EQ(i.ivalue(), -2147483647 - 1);
  // Two characters of two bytes each, 0x0141 and 0x0042. The high byte is dropped, so the first
  // one reads as 0x41, "A".
  AnyRef s = read(std::string("\x19\x00\x00\x00\x02\x01\x41\x00\x42", 9));
  EXPECT_EQ(string_view_of(s), "AB");
}

TEST_F(LibrarySerialize, ProgramRunsTheSameFromItsCompiledForm) {
  const std::string source =
      "fun f(n) { return n < 2 ? n : f(n - 1) + f(n - 2) }\n"
      "class P { _v: 3; method v() { return _v } }\n"
      "println([f(10), P().v, \"a\" ~ \"b\", 2.5])\n"
      "try { throw 1 } catch (e) { println(\"caught\") }\n";
  AnyRef code = compile(make_string(source));
  const std::string from_source = run_code(code);
  // Output is cleared so that the second run is compared on its own text, not on both runs
  // together.
  streams_.out.clear();
  AnyRef loaded = read(bytes_of(code));
  ASSERT_TRUE(as_code(loaded)) << pending_message();
  EXPECT_EQ(run_code(loaded), from_source);
  EXPECT_EQ(from_source, "[55, 3, ab, 2.5]\ncaught\n");
}

// Each case damages a copy of one good file, or uses a small hand-made record, and must end in a
// known message and no Code. The offsets below follow the file's layout: the bytecode length is in
// bytes 8 to 11, high byte first, and the bytecode starts at byte 12.
TEST_F(LibrarySerialize, DamagedCompiledFilesGiveAnErrorAndNoCode) {
  const std::string good = bytes_of(compile(make_string("println(1)")));
  ASSERT_EQ(good.substr(0, 6), std::string("moss\x01\x00", 6));
  struct Damage {
    std::string name;
    std::string bytes;
    std::vector<const char*> keys;  // the error may come from the stream or from the record
  };
  std::string bad_reference = good;
  // The once-slot count follows the bytecode and five record tables.
  std::string many_once_slots = good;
  {
    // The cast matters: char may be signed, and a byte above 0x7f would then spoil the sums with a
    // negative value. Using at() makes an offset past the end throw instead of reading stray
    // memory.
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(good.at(at)); };
    std::size_t at = 12 + ((std::size_t{byte(8)} << 24) | (std::size_t{byte(9)} << 16) | (byte(10) << 8) | byte(11));
    // Each table is a two-byte count followed by records of a fixed width, so three records of 10
    // bytes move the offset by 2 + 30 = 32. The widths must match the serializer's records and
    // their order; otherwise the patch below lands on some other field.
    for (const std::size_t width : {10, 17, 18, 12, 8}) at += 2 + ((byte(at) << 8) | byte(at + 1)) * width;
    many_once_slots.replace(at, 2, "\xff\xff");
  }
  // The call to println, its argument block moved below the register base.
  std::string arguments_below_base = good;
  {
    // The low two bytes of the length are enough here, as this tiny program is far shorter than
    // 65536 bytes.
    const std::size_t end = 12 + ((std::size_t{static_cast<std::uint8_t>(good[10])} << 8) | static_cast<std::uint8_t>(good[11]));
    // Steps from instruction to instruction by length, because an operand byte may happen to equal
    // OP_CALL and a plain search could stop there.
    std::size_t at = 12;
    while (at < end && static_cast<std::uint8_t>(good[at]) != OP_CALL) at += kInstructions[static_cast<std::uint8_t>(good[at])].length;
    ASSERT_LT(at, end);
    // As a signed byte 0xd6 is -42, which puts the argument block at a negative position.
    arguments_below_base[at + 5] = '\xd6';
  }
  // The final THROW turned into the first byte of a nine-byte CALL.
  std::string cut_off_call = good;
  {
    const std::size_t end = 12 + ((std::size_t{static_cast<std::uint8_t>(good[10])} << 8) | static_cast<std::uint8_t>(good[11]));
    // Overwrites the last byte of the bytecode, so the other eight bytes of the CALL would lie
    // beyond its end.
    cut_off_call[end - 1] = static_cast<char>(OP_CALL);
  }
  // Strings with zero bytes carry explicit lengths. The header case keeps 9 bytes and so ends
  // after the first byte of the bytecode length. The oversized count claims 2147483647 elements
  // with a single byte left, and must fail for lack of data.
  const std::vector<Damage> cases = {
      {"truncated", good.substr(0, good.size() / 2), {"MRE1009", "MRE1033"}},
      {"truncated in the header", good.substr(0, 9), {"MRE1033"}},
      {"wrong magic", "mosx" + good.substr(4), {"MRE1009"}},
      {"another minor version", std::string("moss\x01\x01", 6) + good.substr(6), {"MRE1009"}},
      {"a later minor version", std::string("moss\x01\x02", 6) + good.substr(6), {"MRE1009"}},
      {"another major version", std::string("moss\x02\x00", 6) + good.substr(6), {"MRE1009"}},
      {"reference past the table", std::string("\x1b\x00\x00\x00\x01\x03\x00\x00\x00\x07", 10), {"MRE1009"}},
      {"count beyond the data", std::string("\x1b\x7f\xff\xff\xff\x10", 6), {"MRE1033"}},
      {"bytecode that fails the verifier", std::string(good).replace(12, 1, "\xff"), {"MRE1009"}},
      {"an instruction cut off by the end of the code", cut_off_call, {"MRE1009"}},
      {"more once slots than bytes of bytecode", many_once_slots, {"MRE1009"}},
      {"call arguments below the register base", arguments_below_base, {"MRE1009"}},
  };
  for (const Damage& d : cases) {
    AnyRef value = read(d.bytes);
    EXPECT_FALSE(as_code(value)) << d.name;
    // Taking the message also clears the error, so the next case starts with none pending.
    const std::string message = pending_message();
    bool known = false;
    for (const char* key : d.keys) known = known || message == message_text(key, {});
    EXPECT_TRUE(known) << d.name << ": " << message;
  }
}

TEST_F(LibrarySerialize, LoadModulePrefersTheCompiledFile) {
  const std::string base = (dir_ / "mod").string();
  // Source and compiled file return different numbers, so the result tells which of them was
  // loaded.
  write_file("mod.moss", "return 1");
  write_file("mod.mossc", bytes_of(compile(make_string("return 2"))));
  AnyRef code = load_module(make_string(base));
  ASSERT_TRUE(as_code(code));
  EXPECT_EQ(code.call().ivalue(), 2);

  std::filesystem::remove(dir_ / "mod.mossc");
  code = load_module(make_string(base));
  ASSERT_TRUE(as_code(code));
  EXPECT_EQ(code.call().ivalue(), 1);

  // A readable file that holds an array instead of a Code gives no Code, even though mod.moss is
  // still there: the loader does not fall back to the source.
  write_file("mod.mossc", bytes_of(make_array()));
  EXPECT_FALSE(as_code(load_module(make_string(base))));
}

TEST_F(LibrarySerialize, LoadModuleClosesTheCompiledFileAtOnce) {
  write_file("mod.mossc", bytes_of(compile(make_string("return 2"))));
  EXPECT_TRUE(as_code(load_module(make_string((dir_ / "mod").string()))));
  // Checked straight after the load, with no collection requested in between.
  EXPECT_EQ(files_.open_files, 0);
}

// A name in a compiled file is looked up among the members lib already has:
// reading a file never loads or runs a module.
TEST_F(LibrarySerialize, NamesResolveWithoutLoadingModules) {
  write_file("side.moss", "println(\"ran\"); return 1");
  // With the directory on the load path, lib could find side.moss by name. The lookup below
  // therefore fails because reading does not load modules, not because the file is out of reach.
  run("lib.append_load_path(\"" + dir_.string() + "\")");
  // Builds the record of a named object from the path lib, then member. The member's length goes
  // into one byte, so names must stay shorter than 256 characters.
  const auto named = [](const std::string& member) {
    const std::string lib_pair = std::string("\x1c\x18\x00\x00\x00\x03lib\x11", 10);
    const std::string member_pair =
        std::string("\x1c\x18\x00\x00\x00", 5) + static_cast<char>(member.size()) + member + "\x11";
    return std::string("\x01\x1b\x00\x00\x00\x02", 6) + lib_pair + member_pair;
  };
  EXPECT_TRUE(raw_equal(read(named("builtin")), builtin()));
  EXPECT_EQ(pending_message(), "");
  EXPECT_FALSE(as_code(read(named("side"))));
  const std::string message = pending_message();
  // Without its first byte the record reads as the plain path array, which is the object the
  // message names. The error was taken on the line above, before this second read.
  const AnyRef path = read(named("side").substr(1));
  EXPECT_EQ(message, message_text("MRE1008", {{"object", path}}));
  EXPECT_EQ(streams_.out, "");
}

// Nesting well past what the native stack holds in one piece reads back; past
// the bound both directions raise an error that names the depth.
TEST_F(LibrarySerialize, DeepNestingRoundTripsUpToTheBound) {
  // Writes the given number of one-element array headers around a single innermost value. Building
  // bytes directly avoids depending on the writer, which has a bound of its own.
  const auto nested = [](int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i) bytes += std::string("\x1b\x00\x00\x00\x01", 5);
    return bytes + "\x10";
  };
  const std::string deep = nested(5000);
  AnyRef value = read(deep);
  ASSERT_TRUE(as_array(value)) << pending_message();
  EXPECT_EQ(bytes_of(value), deep);
  // One opening and one closing bracket for each of the 5000 levels, plus four characters for the
  // innermost value.
  EXPECT_EQ(std::string(string_view_of(value.to_s())).size(), 5000u * 2 + 4);

  // One level past the bound of 10000. The script below goes past it too, wrapping [1] another
  // 10001 times.
  EXPECT_TRUE(read(nested(10001)).is_undefined());
  EXPECT_EQ(pending_message(), "value nested too deeply to read: 10000 levels");
  EXPECT_EQ(run("a: [1]; 10001.times { a = [a]; } try { MemoryStream().serialize(a); } catch (e) { println(e.message) }"),
            "value nested too deeply to write: 10000 levels\n");
}

TEST_F(LibrarySerialize, LibLoadsMissingMembersAlongItsLoadPath) {
  write_file("answer.moss", "return 40 + 2");
  // A module that returns undefined counts as a missing member, so the access raises. One that
  // does not compile raises its CompileError instead.
  write_file("nothing.moss", "return undefined");
  write_file("broken.moss", "x: ; (");
  const std::string dir = dir_.string();
  EXPECT_EQ(run("lib.append_load_path(\"" + dir + "\")\n"
                "fun get() { return lib::answer }\n"
                "println(get()); println(get())\n"
                "lib::nothing catch (e) println(\"missing\")\n"
                "lib::broken catch (e) println(e is CompileError)\n"),
            "42\n42\nmissing\ntrue\n");
}

TEST_F(LibrarySerialize, FilesystemListsSortedEntriesAndOpensFiles) {
  // Created out of order, so the sorted listing cannot come from the order of creation. Opening a
  // file that does not exist gives a stream already at its end, not an error.
  write_file("b.txt", "bee");
  write_file("a.txt", "a");
  std::filesystem::create_directories(dir_ / "sub");
  const std::string dir = dir_.string();
  EXPECT_EQ(run("filesystem.entries(\"" + dir + "\") { print(it ~ \",\") }\n"
                "println(filesystem.is_directory(\"" + dir + "/sub\"))\n"
                "f: filesystem.open(\"" + dir + "/b.txt\", \"r\"); println(f.get_s_all); f.close\n"
                "println(filesystem.open(\"" + dir + "/none\", \"r\").eos)\n"),
            "a.txt,b.txt,sub,true\nbee\ntrue\n");
}

TEST_F(LibrarySerialize, CompileErrorsAreReportedAsCompileError) {
  EXPECT_FALSE(as_code(compile(make_string("x: ; )"))));
  ScriptVM& vm = ScriptVM::current();
  // Takes the first error away, so that the message checked at the end belongs to the missing
  // file.
  AnyRef e = vm.take_exception();
  ASSERT_TRUE(as_exception(e));
  EXPECT_TRUE(e.is(class_of_type<CompileError>()));
  EXPECT_FALSE(as_code(compile_file(make_string((dir_ / "missing.moss").string()))));
  EXPECT_EQ(pending_message(), message_text("MRE1032", {{"name", make_string((dir_ / "missing.moss").string())}}));
}

// %t and %f literals are Text and Format objects, in the compiled form too.
TEST_F(LibrarySerialize, TextAndFormatLiteralsSurviveTheCompiledForm) {
  const char* keys[] = {"MRE1024", "MRE1020", "MRE1009", "MCE1025"};
  for (const char* key : keys) {
    const std::string source = std::string("println(%t(") + key + ").to_s)";
    AnyRef code = compile(make_string(source));
    const std::string expected = std::string(catalogue_text(key)) + "\n";
    EXPECT_EQ(run_code(code), expected) << key;
    // Cleared after each run, here and at the end of the loop, so no text carries over into the
    // next comparison.
    streams_.out.clear();
    AnyRef loaded = read(bytes_of(code));
    ASSERT_TRUE(as_code(loaded)) << pending_message();
    EXPECT_EQ(run_code(loaded), expected) << key;
    streams_.out.clear();
  }
  // The second format mixes both ways to pick an argument: %(name)s takes the named one and %(0)d
  // the first ordered one, giving "k:7".
  AnyRef code = compile(make_string("println(%f(%d-%d)(1, 2)); println(%f(%(name)s:%(0)d)(7, name: \"k\"))"));
  EXPECT_EQ(run_code(code), "1-2\nk:7\n");
  streams_.out.clear();
  AnyRef loaded = read(bytes_of(code));
  ASSERT_TRUE(as_code(loaded)) << pending_message();
  EXPECT_EQ(run_code(loaded), "1-2\nk:7\n");
}

// Builtin classes and objects have no owner: they are written by their name
// in the builtin object and read back as the very same objects.
TEST_F(LibrarySerialize, FormatTextAndBuiltinClassesRoundTrip) {
  // The seek is needed because writing leaves the stream at its end. Formats and the Text are
  // compared by what they produce, while the classes and math are compared with === to show that
  // they are the same objects.
  EXPECT_EQ(run("m: MemoryStream(); m.serialize([%f(%d!), %t(MRE1020), format(\"<%s>\"), Format, Text, Array, math]);"
                "m.seek(0); v: m.deserialize;"
                "println([v[0](3), v[1].to_s == %t(MRE1020).to_s, v[2](\"x\")]);"
                "println([v[3] === Format, v[4] === Text, v[5] === Array, v[6] === math, v[0].class === Format])"),
            "[3!, true, <x>]\n[true, true, true, true, true]\n");
  // A class nobody can find by name again is refused when written.
  EXPECT_EQ(run("class P { } try { MemoryStream().serialize(P); } catch (e) { println(e is RuntimeError) }"), "true\n");
}

}  // namespace
}  // namespace moss
