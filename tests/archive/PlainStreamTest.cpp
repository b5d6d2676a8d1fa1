// Plain files in direct and threaded mode, and the plain-file layer.
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "ArchiveTestSupport.h"
#include "archive/PlainFile.h"
#include "archive/PlainStream.h"

namespace YMB {
namespace {

using Testing::Bytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// Runs the same stream checks once per mode, so direct, cached and asynchronous reading must all
// give the same answers. The fixture's open hands the two flags of the current mode to
// PlainStream::Open, and its read pairs a read with finishRead, so one test body serves all three.
// Test files live in a TempFolder that belongs to the single test. The last test leaves the
// streams aside and drives the handle and search calls of PlainFile directly.
struct Mode {
  const char* name;
  bool cache;
  bool asynchronous;
};
constexpr Mode kModes[] = {{"direct", false, false}, {"cached", true, false}, {"asynchronous", false, true}};

class PlainStreamTest : public ::testing::TestWithParam<Mode> {
 protected:
  std::unique_ptr<PlainStream> open(const std::string& path) {
    return PlainStream::Open(path, GetParam().cache, GetParam().asynchronous);
  }
  // The element count comes from read itself, but finishRead runs before returning, so callers may
  // look at the buffer at once.
  std::size_t read(PlainStream& stream, void* buffer, std::size_t elementSize, std::size_t count) {
    const std::size_t elements = stream.read(buffer, elementSize, count);
    stream.finishRead();
    return elements;
  }
  TempFolder temp;
};

TEST_P(PlainStreamTest, ReadsWholeElementsAndSetsTheEndFlag) {
  WriteBytes(temp.path("ten"), Bytes("0123456789"));
  auto stream = open(temp.path("ten"));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->size(), 10);
  char buffer[40] = {};
  // Only whole elements count: 10 bytes hold two elements of 4, so the position stops at 8 and the
  // last 2 bytes stay unread.
  EXPECT_EQ(read(*stream, buffer, 4, 10), 2u);
  EXPECT_EQ(std::string(buffer, 8), "01234567");
  EXPECT_EQ(stream->tell(), 8);
  EXPECT_FALSE(stream->isEof());
  EXPECT_EQ(read(*stream, buffer, 4, 1), 0u);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(stream->finishRead(), 0u);  // not the count of the read before
  // Origin 1 counts from the position, which the failed read left at 8. So 8 - 3 = 5, and the next
  // read gets the 5 bytes 56789.
  EXPECT_EQ(stream->seek(-3, 1), 0);
  EXPECT_FALSE(stream->isEof());
  EXPECT_EQ(read(*stream, buffer, 1, 40), 5u);
  EXPECT_EQ(std::string(buffer, 5), "56789");
  EXPECT_EQ(read(*stream, buffer, 0, 4), 0u);
  // Past the end: the end flag, no wrap-around of the bytes left.
  EXPECT_EQ(stream->seek(100, 0), 0);
  EXPECT_EQ(read(*stream, buffer, 1, 4), 0u);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(stream->tell(), 100);
  // A refused seek must leave the position where it was, here still past the end.
  EXPECT_EQ(stream->seek(-1, 0), -1);
  EXPECT_EQ(stream->tell(), 100);
  EXPECT_EQ(stream->close(), 0);
}

TEST_P(PlainStreamTest, SequentialAndScatteredReadsSeeTheFile) {
  std::vector<std::uint8_t> data(400000);
  // Byte i is (i + 3) mod 256, so data read a few bytes off its place does not match.
  std::iota(data.begin(), data.end(), std::uint8_t{3});
  WriteBytes(temp.path("big"), data);
  auto stream = open(temp.path("big"));
  ASSERT_TRUE(stream);
  std::vector<std::uint8_t> out(data.size());
  std::size_t at = 0;
  // The pieces grow 1, 10, 37, 118 and so on to 265717, and std::min cuts the last one to the 1460
  // bytes left. The pause below follows the pieces of 10, 1090 and 88570 bytes.
  for (std::size_t piece = 1; at < data.size(); piece = piece * 3 + 7) {
    const std::size_t n = std::min(piece, data.size() - at);
    ASSERT_EQ(read(*stream, out.data() + at, 1, n), n);
    at += n;
    // Give the read-ahead a chance to fill the cache now and then.
    if (piece % 5 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(120));
  }
  EXPECT_EQ(out, data);
  std::uint8_t byte = 0;
  ASSERT_EQ(stream->seek(1234, 0), 0);
  ASSERT_EQ(read(*stream, &byte, 1, 1), 1u);
  EXPECT_EQ(byte, data[1234]);
  // Origin 2 counts from the end, so -1 lands on the last byte.
  ASSERT_EQ(stream->seek(-1, 2), 0);
  ASSERT_EQ(read(*stream, &byte, 1, 1), 1u);
  EXPECT_EQ(byte, data.back());
}

TEST_P(PlainStreamTest, MissingFilesAndFoldersDoNotOpen) {
  EXPECT_FALSE(open(temp.path("missing")));
  EXPECT_FALSE(open(temp.root().string()));
  if (GetParam().cache || GetParam().asynchronous) {
    // The file is looked at before the thread starts, so only a file that
    // vanishes in between reaches the thread's message.
    EXPECT_EQ(temp.log(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlainStreamTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlainFileLayerTest, HandlesAndSearches) {
  TempFolder temp;
  WriteBytes(temp.path("a.txt"), Bytes("abc"));
  WriteBytes(temp.path("b.txt"), Bytes("defg"));
  WriteBytes(temp.path("c.bin"), Bytes("h"));
  const FileHandle handle = PlainFile::Open(temp.path("a.txt").c_str(), 0, 1, 0);
  ASSERT_NE(handle, 0u);
  char buffer[4] = {};
  // Three of the four bytes exist. A short read does not yet report the end; the next one, which
  // gets nothing, does.
  EXPECT_EQ(PlainFile::Read(buffer, 1, 4, handle), 3u);
  EXPECT_EQ(PlainFile::IsEof(handle), 0);
  EXPECT_EQ(PlainFile::Read(buffer, 1, 4, handle), 0u);
  EXPECT_EQ(PlainFile::IsEof(handle), -1);
  EXPECT_EQ(PlainFile::IsIdle(handle), 1);
  EXPECT_EQ(PlainFile::Close(handle), 0);
  EXPECT_EQ(PlainFile::Close(handle), -1);
  EXPECT_EQ(PlainFile::Open(temp.path("none").c_str(), 0, 1, 0), 0u);

  FindData found;
  const SearchHandle search = PlainFile::FindFirst(temp.path("*.txt").c_str(), &found);
  ASSERT_NE(search, -1);
  std::vector<std::string> names{found.name};
  while (PlainFile::FindNext(search, &found) == 0) names.push_back(found.name);
  // Sorted first, so the check does not depend on the order in which the search finds the files.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(PlainFile::FindClose(search), 0);
  EXPECT_EQ(PlainFile::FindFirst(temp.path("*.none").c_str(), &found), -1);
}

}  // namespace
}  // namespace YMB
