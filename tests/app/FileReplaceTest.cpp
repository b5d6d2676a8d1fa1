/*
 * Checks that a file is replaced whole or not at all. The writer callback fills a temporary at
 * ReplacementPath, which takes over the target's name after the callback has returned true. The
 * tests fail one step at a time, then look at the result, the target's content and any temporary
 * left behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/FileReplace.h"
#include "support/TestFiles.h"
#include "support/TestWorkingFolder.h"

namespace YMB::Testing {
namespace {

class FileReplaceTest : public ::testing::Test {
 protected:
  // A short write counts as failure, so the replacing call learns of it through the callback's
  // result.
  static bool WriteText(std::FILE* file, const char* text) {
    return std::fwrite(text, 1, std::strlen(text), file) == std::strlen(text);
  }

  TestWorkingFolder folder{"ymb_file_replace"};
};

TEST_F(FileReplaceTest, ANewFileReplacesTheOldAndLeavesNoTemporary) {
  WriteTestFile("save.dat", "old");
  EXPECT_TRUE(System::WriteFileReplacing("save.dat", [](std::FILE* file) { return WriteText(file, "new"); }));
  EXPECT_EQ(ReadTestFile("save.dat"), "new");
  EXPECT_FALSE(std::filesystem::exists(System::ReplacementPath("save.dat")));
}

TEST_F(FileReplaceTest, AFailedWriteKeepsTheOldFile) {
  WriteTestFile("save.dat", "old");
  EXPECT_FALSE(System::WriteFileReplacing("save.dat", [](std::FILE* file) {
    WriteText(file, "half");
    return false;
  }));
  EXPECT_EQ(ReadTestFile("save.dat"), "old");
  EXPECT_FALSE(std::filesystem::exists(System::ReplacementPath("save.dat")));
}

TEST_F(FileReplaceTest, AnUnwritableTemporaryKeepsTheOldFileAndNeverCallsTheWriter) {
  WriteTestFile("save.dat", "old");
  // A folder at the temporary's path keeps it from being opened as a file.
  std::filesystem::create_directories(System::ReplacementPath("save.dat"));
  bool called = false;
  EXPECT_FALSE(System::WriteFileReplacing("save.dat", [&](std::FILE*) { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(ReadTestFile("save.dat"), "old");
}

TEST_F(FileReplaceTest, AFolderInTheWayIsNotReplaced) {
  // The inner folder makes "save.dat" a folder with content, so the test can also see that nothing
  // inside was removed.
  std::filesystem::create_directories("save.dat/inside");
  EXPECT_FALSE(System::WriteFileReplacing("save.dat", [](std::FILE* file) { return WriteText(file, "new"); }));
  EXPECT_TRUE(std::filesystem::is_directory("save.dat/inside"));
  EXPECT_FALSE(std::filesystem::exists(System::ReplacementPath("save.dat")));
}

}  // namespace
}  // namespace YMB::Testing
