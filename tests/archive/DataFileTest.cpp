// Whole-file helpers, lines and the switch between the two layers.
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "archive/ArchiveLayer.h"
#include "archive/DataFile.h"
#include "archive/PlainFile.h"
#include "archive/Stream.h"

namespace YMB {
namespace {

using Testing::Bytes;
using Testing::File;
using Testing::Folder;
using Testing::TempFolder;
using Testing::WriteBytes;

// Collects what ReadLine returns until it reports -1. A file that fails to open gives a marker
// line, so it can't be mistaken for an empty file.
std::vector<std::string> Lines(const std::string& path, int capacity) {
  std::vector<std::string> lines;
  const DataFile::Handle handle = DataFile::Open(path.c_str());
  if (handle == 0) return {"<no file>"};
  // The '#' filling makes the terminator check below meaningful: a zero found at buffer[length]
  // was written by ReadLine.
  std::vector<char> buffer(static_cast<std::size_t>(capacity) + 8, '#');
  // The limit keeps a ReadLine that never reports the end from hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    const int length = DataFile::ReadLine(buffer.data(), capacity, handle);
    if (length < 0) break;
    EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
    lines.emplace_back(buffer.data(), static_cast<std::size_t>(length));
  }
  DataFile::Close(handle);
  return lines;
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Archive::SetExtension("dat"); }
  void TearDown() override { Archive::SetExtension(nullptr); }
  TempFolder temp;
};

// An empty file gives 0 and a missing one -1, so existence is Size() >= 0, not a nonzero size.
// Open signals failure by 0 instead.
TEST_F(DataFileTest, SizeIsTheExistenceTest) {
  WriteBytes(temp.path("empty"), {});
  WriteBytes(temp.path("three"), Bytes("abc"));
  EXPECT_EQ(DataFile::Size(temp.path("empty").c_str()), 0);
  EXPECT_EQ(DataFile::Size(temp.path("three").c_str()), 3);
  EXPECT_EQ(DataFile::Size(temp.path("missing").c_str()), -1);
  EXPECT_EQ(DataFile::Open(temp.path("missing").c_str()), 0u);
}

TEST_F(DataFileTest, ReadLineSplitsAtCrLfAndKeepsDoubleByteCharactersWhole) {
  WriteBytes(temp.path("lines"), Bytes("12000\r\n34\r\n"));
  EXPECT_EQ(Lines(temp.path("lines"), 100), (std::vector<std::string>{"12000", "34"}));
  // A lone line feed is ordinary text and stays inside the line.
  WriteBytes(temp.path("lf"), Bytes("ab\ncd\r\nef"));
  EXPECT_EQ(Lines(temp.path("lf"), 100), (std::vector<std::string>{"ab\ncd", "ef"}));
  // Pieces of capacity - 1 bytes; the double-byte character never straddles two.
  WriteBytes(temp.path("long"), Bytes("abc\x82\xA0xyz\r\n"));
  // Capacity 5 leaves four bytes a piece. After "abc" only one is free, too few for 82 A0, so the
  // piece ends early and the pair opens the next one.
  EXPECT_EQ(Lines(temp.path("long"), 5), (std::vector<std::string>{"abc", "\x82\xA0xy", "z"}));
  // A lone lead byte at the end of the file is taken as a character.
  WriteBytes(temp.path("lone"), Bytes("ab\x82"));
  EXPECT_EQ(Lines(temp.path("lone"), 10), (std::vector<std::string>{"ab\x82"}));
  // Three bytes would hold "ab" and the lone lead byte, yet it moves to the next piece: a lead
  // byte needs room for two, whether or not the second exists.
  EXPECT_EQ(Lines(temp.path("lone"), 4), (std::vector<std::string>{"ab", "\x82"}));
  EXPECT_EQ(Lines(temp.path("lone"), 3), (std::vector<std::string>{"ab", "\x82"}));
  // The explicit length carries the zero byte into the file. Reading ends there, and "cd" is not
  // returned.
  WriteBytes(temp.path("nul"), Bytes(std::string("ab\0cd", 5)));
  EXPECT_EQ(Lines(temp.path("nul"), 100), (std::vector<std::string>{"ab"}));
}

TEST_F(DataFileTest, ReadLineRefusesTooSmallBuffers) {
  WriteBytes(temp.path("lines"), Bytes("abc\r\n"));
  const DataFile::Handle handle = DataFile::Open(temp.path("lines").c_str());
  char buffer[4];
  // Capacity 2 has no room for a double-byte character and its terminator, so 3 is the least that
  // works. Refused calls consume nothing: the last call still gets all of "abc".
  EXPECT_EQ(DataFile::ReadLine(buffer, 2, handle), -1);
  EXPECT_EQ(DataFile::ReadLine(buffer, 0, handle), -1);
  EXPECT_EQ(DataFile::ReadLine(buffer, 4, handle), 3);
  DataFile::Close(handle);
}

TEST_F(DataFileTest, ReadFullyFillsTheBufferOrStopsAtTheEnd) {
  std::vector<std::uint8_t> data(70000);
  // The i / 251 term breaks the 256-byte period of i * 7, so a chunk put at the wrong place would
  // differ.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  WriteBytes(temp.path("big"), data);
  const DataFile::Handle handle = DataFile::Open(temp.path("big").c_str());
  std::vector<std::uint8_t> buffer(data.size() + 100, 0xEE);
  EXPECT_EQ(DataFile::ReadFully(buffer.data(), 1000, handle), 1000u);
  // This asks for 100 bytes more than remain and gets a short count of 69,000, not an error.
  EXPECT_EQ(DataFile::ReadFully(buffer.data() + 1000, buffer.size() - 1000, handle), data.size() - 1000);
  buffer.resize(data.size());
  EXPECT_EQ(buffer, data);
  EXPECT_EQ(DataFile::ReadFully(buffer.data(), buffer.size(), handle), 0u);
  DataFile::Close(handle);
}

// 0x5C, the trail byte of the character here, is also the ASCII backslash and must come through
// unchanged. An archive written with default options opens with the built-in key.
TEST_F(DataFileTest, ReadLineWorksInsideArchives) {
  WriteBytes(temp.path("data.dat"),
             BuildArchive(Folder("", {File("talk.ini", Bytes("[a]\r\nname=\x83\x5C\r\n"))}), ArchiveWriteOptions{}));
  Archive::SetKey(Archive::BuiltInKeyString());
  EXPECT_EQ(Lines(temp.path("data/talk.ini"), 64), (std::vector<std::string>{"[a]", "name=\x83\x5C"}));
  Archive::SetKey(nullptr);
}

TEST_F(DataFileTest, ArchivesSwitchOffAndOnWithTheDefaults) {
  WriteBytes(temp.path("data.dat"), BuildArchive(Folder("", {File("a", Bytes("archived"))}), ArchiveWriteOptions{}));
  // The same path exists in both layers with different lengths, so Size tells which one answered:
  // 8 for the archive, 6 for the plain file.
  WriteBytes(temp.path("data/a"), Bytes("plain!"));
  Archive::SetKey(Archive::BuiltInKeyString());
  ASSERT_EQ(Stream::HasDefaultFunctions(), 1);
  EXPECT_EQ(DataFile::Size(temp.path("data/a").c_str()), 8);
  EXPECT_EQ(Stream::EnableArchive(1), 0);  // already on: nothing changes
  EXPECT_EQ(Stream::Functions(), Archive::Functions());
  Stream::EnableArchive(0);
  EXPECT_EQ(Stream::Functions(), PlainFile::Functions());
  EXPECT_EQ(DataFile::Size(temp.path("data/a").c_str()), 6);
  Stream::EnableArchive(1);
  EXPECT_EQ(Stream::Functions(), Archive::Functions());

  // A table a caller installed stays in place; only the setting changes.
  StreamFunctions custom = Archive::Functions();
  // This open always fails, so a Size of -1 below proves that the custom table is still the one in
  // use.
  custom.open = [](const char*, int, int, int) -> FileHandle { return 0; };
  Stream::SetFunctions(&custom);
  EXPECT_EQ(Stream::HasDefaultFunctions(), 0);
  Stream::EnableArchive(0);
  EXPECT_EQ(Stream::Functions(), custom);
  EXPECT_EQ(DataFile::Size(temp.path("data/a").c_str()), -1);
  // The setting goes back on before the custom table is dropped, so the test leaves both as it
  // found them.
  Stream::EnableArchive(1);
  Stream::SetFunctions(nullptr);
  EXPECT_EQ(Stream::HasDefaultFunctions(), 1);
  Archive::SetKey(nullptr);
}

// InitLayer notes the current folder and EndLayer returns to it. The move in between goes into the
// temporary folder, which must not remain the current one when it is deleted.
TEST_F(DataFileTest, TheKitsEndRestoresTheFolderItStartedIn) {
  const auto start = std::filesystem::current_path();
  Stream::InitLayer();
  std::filesystem::current_path(temp.root());
  Stream::EndLayer();
  EXPECT_EQ(std::filesystem::current_path(), start);
  EXPECT_EQ(Archive::OpenArchiveCount(), 0);
}

}  // namespace
}  // namespace YMB
