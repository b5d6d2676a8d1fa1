// Path helpers over both separators, with double-byte characters kept whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "archive/Path.h"

namespace YMB::Path {
namespace {

// Each test passes literal arguments to the path functions and compares what comes back, so the
// cases share no state and can run in any order. Double-byte characters are written as byte
// escapes with 0x5C, the code of the backslash, as their second byte. Only the temporary-file case
// creates something on disk, and it removes the file itself.
TEST(PathTest, FullPathResolvesAgainstTheBase) {
  const struct {
    const char* path;
    const char* base;
    const char* full;
  } cases[] = {
      {"../x/y.bmp", "/game/data", "/game/x/y.bmp"},
      {"..\\x\\y.bmp", "/game/data/", "/game/x/y.bmp"},
      {"/a", "/game/data", "/a"},
      {"\\a\\b", "/game/data", "/a/b"},
      {"a/./b//c", "/base", "/base/a/b/c"},
      {"../../../..", "/a/b", "/"},
      {"", "/base/dir", "/base/dir"},
      {"\x95\x5C/f", "/b", "/b/\x95\x5C/f"},  // the '\' inside a character is no separator
  };
  for (const auto& c : cases) EXPECT_EQ(FullPath(c.path, c.base), c.full) << c.path;
  // With no base given, the working folder of the process takes its place.
  EXPECT_EQ(FullPath("x"), (std::filesystem::current_path() / "x").string());
}

TEST(PathTest, RelativePathClimbsToTheCommonFolder) {
  EXPECT_EQ(RelativePath("/a/b/f.txt", "/a/c"), "../b/f.txt");
  EXPECT_EQ(RelativePath("/a/f.txt", "/a/c"), "../f.txt");
  EXPECT_EQ(RelativePath("/a/c/d/f.txt", "/a/c"), "d/f.txt");
  EXPECT_EQ(RelativePath("/a/c/f.txt", "/a/c"), "f.txt");
  // The last component counts as a file name even when the path equals the base: file c lies in
  // /a, one step up, hence ../c.
  EXPECT_EQ(RelativePath("/a/c", "/a/c"), "../c");
}

TEST(PathTest, SplitsAndComponents) {
  std::string name;
  std::string directory;
  SplitFileName("dir/sub\\name.bmp", &name, &directory);
  EXPECT_EQ(name, "name.bmp");
  EXPECT_EQ(directory, "dir/sub");
  SplitFileName("name", &name, &directory);
  EXPECT_EQ(name, "name");
  EXPECT_EQ(directory, "");
  SplitFileName("d/\x95\x5C.txt", &name, nullptr);
  EXPECT_EQ(name, "\x95\x5C.txt");
  SplitFileName("C:file", &name, &directory);
  EXPECT_EQ(name, "file");
  // The colon splits too and, like a slash, is dropped from the directory.
  EXPECT_EQ(directory, "C");
  EXPECT_EQ(FirstComponent("/abc/def"), "/abc");
  EXPECT_EQ(FirstComponent("abc/def"), "abc");
  EXPECT_EQ(NextComponent("\x83\x5C\\x"), "\x83\x5C");
  EXPECT_EQ(NextComponent("end"), "end");
}

TEST(PathTest, CharKinds) {
  // The literal is split after \x5C because a hex escape swallows every hex digit that follows,
  // and b is one.
  const std::string text = "a\x95\x5C" "b\x82";
  // 1 and 2 mark the halves of a pair. The lead byte 0x82 at index 4 has no partner and counts as
  // single; index 5 is past the end and gives -1.
  const int kinds[] = {0, 1, 2, 0, 0, -1};
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(CharKindAt(text, i), kinds[i]) << i;
}

TEST(PathTest, CreateTempFileMakesANewFileForWriting) {
  std::string name;
  const int fd = CreateTempFile(&name);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(std::filesystem::path(name).filename().string().starts_with("tmp"));
  EXPECT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  EXPECT_EQ(std::filesystem::file_size(name), 1u);
  std::filesystem::remove(name);
}

}  // namespace
}  // namespace YMB::Path
