// Streams: memory growth and overwrites, string reads by character, exact
// reads, pouring, the file stream over the host filesystem and host
// library behaviour the streams rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/HostLibraries.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override { initialize_environment(host_settings()); }
  void TearDown() override { uninitialize_environment(); }
  // The cast is unchecked, so pass only values that came from make_memory_stream.
  static MemoryStream& memory(const AnyRef& v) { return *static_cast<MemoryStream*>(as_stream(v)); }
  // Fetches the pending exception and tells whether there was one. Ask right after the operation
  // under test, or the answer may belong to another call.
  static bool take_error() { return !ScriptVM::current().take_exception().is_null(); }
};

TEST_F(StreamTest, MemoryStreamOverwritesAndZeroFillsGaps) {
  AnyRef m = make_memory_stream();
  memory(m).put_s(make_string("abc"));
  memory(m).seek(1);
  memory(m).put_s(make_string("x"));
  // A write in the middle drops what followed it: "abc" with "x" written at 1 becomes "ax", not
  // "axc".
  EXPECT_EQ(memory(m).view(), "ax");
  memory(m).seek(4);
  memory(m).put_s(make_string("z"));
  // Seeking to 4 in two bytes leaves positions 2 and 3 to be filled with zeros. The explicit
  // length 5 is needed because the literal contains null characters.
  EXPECT_EQ(memory(m).view(), std::string("ax\0\0z", 5));
  // A negative target leaves the position where the last write ended, at 5.
  memory(m).seek(-3);
  EXPECT_EQ(memory(m).tell(), 5);
}

TEST_F(StreamTest, PourAllCopiesLargeSourcesInOrder) {
  std::string source(25000, '\0');
  // Neighbouring bytes differ, so a byte lost or doubled during the copy shows up in the
  // comparison of the contents.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7);
  AnyRef from = make_pointer_stream(source.data(), static_cast<int>(source.size()));
  AnyRef to = make_memory_stream();
  EXPECT_EQ(memory(to).pour_all(*as_stream(from)), 25000);
  EXPECT_EQ(memory(to).tell(), 25000);
  EXPECT_EQ(memory(to).view(), source);
}

TEST_F(StreamTest, StringStreamReadsByCharacter) {
  // The literal is split because a and b are hex digits and would otherwise be read as part of the
  // \xa0 escape. The first two bytes form one Shift-JIS character, so get_s(1) answers two bytes
  // and get_s(3) answers four. Asking for more than is left gives the rest, and at the end an
  // empty string.
  AnyRef s = make_string_stream(make_string("\x82\xa0" "ab"));
  EXPECT_EQ(string_view_of(as_stream(s)->get_s(1)), "\x82\xa0");
  EXPECT_EQ(string_view_of(as_stream(s)->get_s(5)), "ab");
  EXPECT_EQ(string_view_of(as_stream(s)->get_s(1)), "");
  AnyRef t = make_string_stream(make_string("\x82\xa0" "ab"));
  EXPECT_EQ(string_view_of(as_stream(t)->get_s(3)).size(), 4u);
}

TEST_F(StreamTest, ExactReads) {
  const char bytes[] = {1, 2, 3};
  AnyRef s = make_pointer_stream(bytes, 3);
  char out[4] = {9, 9, 9, 9};
  EXPECT_TRUE(as_stream(s)->read_exact(out, 0));
  EXPECT_FALSE(take_error());
  // A short read fails and raises, yet keeps the three bytes it got and zeroes the remainder, so
  // out[3] changes from 9 to 0.
  EXPECT_FALSE(as_stream(s)->read_exact(out, 4));
  EXPECT_TRUE(take_error());
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[3], 0);
}

TEST_F(StreamTest, UnsupportedOperationsRaise) {
  // An operation the stream lacks still returns a plain 0, so the exception is what tells it from
  // a real position.
  EXPECT_EQ(as_stream(stdout_stream())->tell(), 0);
  EXPECT_TRUE(take_error());
}

TEST_F(StreamTest, FileStreamOverTheHostFilesystem) {
  // The process id keeps test programs running at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("moss_stream_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  // Both temporaries close at the end of their statement, so the contents are on the filesystem
  // before open_file reads them. Creating b.txt before a.txt lets the listing below show that its
  // order is by name and not by creation.
  std::ofstream(dir / "b.txt") << "bee";
  std::ofstream(dir / "a.txt") << "a";
  const std::string path = (dir / "b.txt").string();

  AnyRef file = open_file(make_string(path), make_string("rt"));
  ASSERT_TRUE(as_stream(file));
  EXPECT_EQ(as_stream(file)->size(), 3);
  EXPECT_EQ(string_view_of(as_stream(file)->get_s_all()), "bee");
  EXPECT_TRUE(as_stream(file)->eos());
  as_stream(file)->close();
  // On a closed file tell answers 0 without raising, unlike tell on the standard output stream.
  EXPECT_EQ(as_stream(file)->tell(), 0);
  EXPECT_FALSE(take_error());

  EXPECT_TRUE(open_file(make_string((dir / "none").string()), make_string("r")).is_null());
  EXPECT_TRUE(take_error());

  PosixFilesystemLib files;
  EXPECT_TRUE(files.is_directory(dir.string().c_str()));
  EXPECT_FALSE(files.is_directory((dir / "missing").string().c_str()));
  void* listing = files.entries_begin(dir.string().c_str());
  std::string names;
  while (const char* name = files.entries_next(listing)) names += std::string(name) + ",";
  files.entries_end(listing);
  EXPECT_EQ(names, "a.txt,b.txt,sub,");
  // Listing a missing directory ends at once with null, and its handle goes through entries_end
  // just like a normal one.
  listing = files.entries_begin((dir / "missing").string().c_str());
  EXPECT_EQ(files.entries_next(listing), nullptr);
  files.entries_end(listing);
  std::filesystem::remove_all(dir);
}

TEST(HostLibraries, ShiftJisCharacterLengths) {
  SJISChCodeLib sjis;
  // The values sit on the borders of the two lead byte ranges, 0x81 to 0x9F and 0xE0 to 0xFC, with
  // 0xA0 and 0xFD just outside them. A null byte has length 0, so code that advances by this
  // length must handle the terminator itself.
  const std::pair<int, int> cases[] = {{0x81, 2}, {0xA0, 1}, {0xFC, 2}, {0xFD, 1}, {0x41, 1}, {0x00, 0}, {0x9F, 2}, {0xE0, 2}};
  for (auto [byte, length] : cases) EXPECT_EQ(sjis.char_length(static_cast<std::uint8_t>(byte)), length) << byte;
}

TEST(HostLibraries, SleepClampsBadTimes) {
  PosixThreadLib threads;
  const auto start = std::chrono::steady_clock::now();
  // Negative, not-a-number and infinite times must all return promptly; the three calls together
  // get one second.
  threads.sleep(-5.0f);
  threads.sleep(std::numeric_limits<float>::quiet_NaN());
  threads.sleep(std::numeric_limits<float>::infinity());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace moss
