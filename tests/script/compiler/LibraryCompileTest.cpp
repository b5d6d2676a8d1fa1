// The compiling entry points: their source names, the CompileError each
// leaves pending with its message and error lines, and run_source, which
// prints a compile error instead of leaving it pending.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "script/compiler/LibraryFixture.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/objects/ClassRegistry.h"

namespace moss {
namespace {

class LibraryCompile : public test::LibraryFixture {
 protected:
  // The pending CompileError's message; "none" when nothing or something
  // else is pending.
  static std::string compile_error() {
    AnyRef e = ScriptVM::current().take_exception();
    if (!e.is(class_of_type<CompileError>())) return "none";
    return std::string(string_view_of(as_exception(e)->message()));
  }

  static constexpr char kTwoErrors[] = "a: ;\nb: ;\n";
};

TEST_F(LibraryCompile, EmptySourceGivesACodeThatDoesNothing) {
  AnyRef code = compile_stream(make_memory_stream());
  ASSERT_TRUE(as_code(code));
  EXPECT_EQ(run_code(code), "");
}

TEST_F(LibraryCompile, EveryErrorLineIsInTheCompileErrorMessage) {
  EXPECT_TRUE(compile(make_string(kTwoErrors)).is_null());
  const std::string from_stream = compile_error();
  const std::string head = message_text("MRE1002", {}) + "\n<eval>:1:";
  EXPECT_EQ(from_stream.substr(0, head.size()), head);
  EXPECT_NE(from_stream.find("\t\n<eval>:2:"), std::string::npos) << from_stream;

  EXPECT_TRUE(compile_text(kTwoErrors, sizeof kTwoErrors - 1).is_null());
  const std::string from_text = compile_error();
  const std::string text_head = message_text("MRE1010", {}) + "\nanonymous:1:";
  EXPECT_EQ(from_text.substr(0, text_head.size()), text_head);
}

// The radix in "MCE1015" goes to %(n)d as the number it is: as a String it
// would be converted by its to_i method, which a script can replace, so the
// message could run script code and say something else.
TEST_F(LibraryCompile, ANumberInAnErrorMessageIsFormattedAsANumber) {
  EXPECT_EQ(run("String::to_i: method() { return 99 }; println(\"16\".to_i)"), "99\n");
  const char source[] = "x: 0x1g";
  EXPECT_TRUE(compile_text(source, sizeof source - 1).is_null());
  const std::string message = compile_error();
  // "不正な16進数値リテラルのサフィックスです。"
  const std::string expected = message_text("MCE1015", {{"n", AnyRef(Any(16))}});
  EXPECT_EQ(expected.substr(0, 8), "\x95s\x90\xb3\x82\xc8" "16");
  EXPECT_NE(message.find("anonymous:1:" + expected), std::string::npos) << message;
}

TEST_F(LibraryCompile, CompileFileNamesThePathAndClosesTheFile) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("moss_compile_" + std::to_string(::getpid()) + ".moss");
  std::ofstream(path) << kTwoErrors;
  const AnyRef name = make_string(path.string());
  EXPECT_TRUE(compile_file(name).is_null());
  EXPECT_EQ(files_.open_files, 0);
  const std::string message = compile_error();
  std::filesystem::remove(path);
  const std::string head = message_text("MRE1016", {{"name", name}}) + "\n" + path.string() + ":1:";
  EXPECT_EQ(message.substr(0, head.size()), head);
}

TEST_F(LibraryCompile, RunSourcePrintsACompileErrorAndLeavesNothingPending) {
  run_source(kTwoErrors, sizeof kTwoErrors - 1);
  EXPECT_FALSE(ScriptVM::current().has_pending_exception());
  EXPECT_NE(streams_.err.find(message_text("MRE1010", {})), std::string::npos);
  EXPECT_NE(streams_.err.find("anonymous:2:"), std::string::npos);

  const char ok[] = "println(\"ran\")";
  run_source(ok, sizeof ok - 1);
  EXPECT_EQ(streams_.out, "ran\n");
}

}  // namespace
}  // namespace moss
