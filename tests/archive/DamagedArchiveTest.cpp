// Damaged archives fail to open, or their damaged entries fail, with a log
// line and without reading outside any buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "ArchiveTestSupport.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveMessages.h"
#include "archive/DataFile.h"
#include "archive/LittleEndian.h"
#include "archive/ScrambleKey.h"

namespace YMB {
namespace {

using Testing::Bytes;
using Testing::File;
using Testing::Folder;
using Testing::TempFolder;
using Testing::WriteBytes;

// With an all-zero key the archive's bytes are its plain layout, easy to damage.
constexpr Archive::ScrambleKey kClearKey{};

class DamagedArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Archive::SetExtension("dat");
    Archive::SetScrambleKey(kClearKey);
    ArchiveWriteOptions options;
    options.key = kClearKey;
    options.compress = true;
    clean = BuildArchive(Folder("", {File("a.txt", Bytes("hello")), File("big", std::vector<std::uint8_t>(4000, 7)),
                                     Folder("sub", {File("b.txt", Bytes("world"))})}),
                         options);
  }
  void TearDown() override { Archive::SetKey(nullptr); }

  std::uint32_t field(const std::vector<std::uint8_t>& bytes, std::size_t at) { return Archive::LoadU32(bytes.data() + at); }

  // Opening the archive holding these bytes: the read of a.txt, or -1.
  std::int64_t sizeThrough(const std::vector<std::uint8_t>& bytes, const std::string& file = "a.txt") {
    const std::string folder = "d" + std::to_string(round++);
    WriteBytes(temp.path(folder + "/data.dat"), bytes);
    return DataFile::Size(temp.path(folder + "/data/" + file).c_str());
  }

  TempFolder temp;
  std::vector<std::uint8_t> clean;
  int round = 0;
};

TEST_F(DamagedArchiveTest, TheCleanArchiveOpens) {
  EXPECT_EQ(sizeThrough(clean), 5);
  EXPECT_EQ(sizeThrough(clean, "big"), 4000);
  EXPECT_EQ(temp.log(), "");
}

TEST_F(DamagedArchiveTest, TruncatedArchivesFailAtEveryLength) {
  for (std::size_t length = 0; length < clean.size(); ++length) {
    const std::vector<std::uint8_t> cut(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(sizeThrough(cut), -1) << length;
    if (length >= 8) {
      EXPECT_NE(temp.log().find(ArchiveMessages::kArchiveDamaged), std::string::npos) << length;
    }
    temp.clearLog();
  }
}

TEST_F(DamagedArchiveTest, OffsetsAndCountsOutsideTheirBlocksAreRefused) {
  const std::uint32_t directoryOffset = field(clean, 12);
  const std::uint32_t fileTable = directoryOffset + field(clean, 16);
  const std::uint32_t folderTable = directoryOffset + field(clean, 20);
  const std::uint32_t firstEntry = fileTable + 44;  // after the root's own entry
  const struct {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  } cases[] = {
      {"directory size", 4, 0xFFFFFFF0u},
      {"data offset", 8, 0x7FFFFFFFu},
      {"directory offset", 12, 0xFFFFFFF0u},
      {"file-table offset", 16, 0x00FFFFFFu},
      {"directory-table offset", 20, 0xFFFFFFFCu},
      {"entry count", folderTable + 8, 0x10000000u},
      {"first entry", folderTable + 12, 0xFFFFFFF0u},
      {"name offset", firstEntry, 0x00FFFFFFu},
      {"data field", firstEntry + 32, 0xFFFFFF00u},
      {"size", firstEntry + 36, 0x7FFFFFFFu},
      {"packed size", firstEntry + 40, 3},
      {"parent of the subfolder", folderTable + 16 + 4, 0x00000100u},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = clean;
    Archive::StoreU32(bytes.data() + c.at, c.value);
    EXPECT_EQ(sizeThrough(bytes), -1) << c.what;
    EXPECT_NE(temp.log().find(ArchiveMessages::kArchiveDamaged), std::string::npos) << c.what;
    temp.clearLog();
  }
}

TEST_F(DamagedArchiveTest, NamesMustEndInsideTheBlock) {
  std::vector<std::uint8_t> bytes = clean;
  // The name table's last byte ends the last stored name; without it the
  // name would run on into the file table.
  const std::uint32_t directoryOffset = field(clean, 12);
  const std::uint32_t nameEnd = directoryOffset + field(clean, 16);
  ASSERT_EQ(bytes[nameEnd - 1], 0);
  // Make the folder table's root the only directory and point a name at the
  // block's very end.
  Archive::StoreU32(bytes.data() + nameEnd + 44, field(clean, 4) - 4);
  EXPECT_EQ(sizeThrough(bytes), -1);
}

TEST_F(DamagedArchiveTest, ANameOfNoWordsIsRefused) {
  std::vector<std::uint8_t> bytes = clean;
  const std::uint32_t directoryOffset = field(clean, 12);
  const std::uint32_t firstEntry = directoryOffset + field(clean, 16) + 44;
  const std::uint32_t name = directoryOffset + field(clean, firstEntry);
  ASSERT_NE(Archive::LoadU16(bytes.data() + name), 0);
  bytes[name] = bytes[name + 1] = 0;
  EXPECT_EQ(sizeThrough(bytes), -1);
  EXPECT_NE(temp.log().find(ArchiveMessages::kArchiveDamaged), std::string::npos);
}

// A packed block of n bytes expands to at most (n - 9) x 2049 bytes; a size
// above that is damage found at open, before anything is allocated for it.
TEST_F(DamagedArchiveTest, ASizeBeyondWhatItsBlockCanExpandToIsRefused) {
  const std::uint32_t bigEntry = field(clean, 12) + field(clean, 16) + 44 * 2;
  const std::uint32_t packed = field(clean, bigEntry + 40);
  ASSERT_NE(packed, 0xFFFFFFFFu) << "big is stored compressed";
  const std::uint32_t bound = (packed - 9) * 2049;

  std::vector<std::uint8_t> bytes = clean;
  Archive::StoreU32(bytes.data() + bigEntry + 36, bound + 1);
  EXPECT_EQ(sizeThrough(bytes), -1);
  EXPECT_NE(temp.log().find(ArchiveMessages::kArchiveDamaged), std::string::npos);
  temp.clearLog();

  // At the bound the archive opens; only the entry's own read then fails.
  Archive::StoreU32(bytes.data() + bigEntry + 36, bound);
  EXPECT_EQ(sizeThrough(bytes), 5);
  EXPECT_EQ(temp.log(), "");
}

TEST_F(DamagedArchiveTest, FolderCyclesEndTheWalk) {
  std::vector<std::uint8_t> bytes = clean;
  const std::uint32_t fileTable = field(clean, 12) + field(clean, 16);
  // The entry "sub" (third child) points back at the root's folder entry.
  Archive::StoreU32(bytes.data() + fileTable + 44 * 3 + 32, 0);
  EXPECT_EQ(sizeThrough(bytes), 5);
  EXPECT_EQ(sizeThrough(bytes, "sub/sub/sub/a.txt"), 5);
}

TEST_F(DamagedArchiveTest, ALzBlockDisagreeingWithItsEntryFailsTheOpen) {
  std::vector<std::uint8_t> bytes = clean;
  const std::uint32_t fileTable = field(clean, 12) + field(clean, 16);
  const std::uint32_t bigEntry = fileTable + 44 * 2;
  ASSERT_NE(field(clean, bigEntry + 40), 0xFFFFFFFFu) << "big is stored compressed";
  const std::uint32_t blockAt = field(clean, 8) + field(clean, bigEntry + 32);
  Archive::StoreU32(bytes.data() + blockAt, 3999);  // the block's decompressed size
  EXPECT_EQ(sizeThrough(bytes, "big"), -1);
  EXPECT_NE(temp.log().find(ArchiveMessages::kEntryDamaged), std::string::npos);
  EXPECT_EQ(sizeThrough(bytes), 5);  // the other entries still read
}

TEST_F(DamagedArchiveTest, VersionFiveIsRefusedSilently) {
  std::vector<std::uint8_t> bytes = clean;
  bytes[2] = 5;
  WriteBytes(temp.path("data/a.txt"), Bytes("plain"));
  EXPECT_EQ(sizeThrough(bytes), -1);
  EXPECT_EQ(temp.log(), "");
}

TEST_F(DamagedArchiveTest, CallersImagesAreCheckedAndGivenBackAsTheyWere) {
  std::vector<std::uint8_t> image = clean;
  {
    auto archive = ArchiveFile::OpenImage(image.data(), image.size(), kClearKey);
    ASSERT_TRUE(archive);
    const auto entry = archive->findFile("SUB/B.TXT");
    ASSERT_TRUE(entry);
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(archive->loadEntry(*entry, data));
    EXPECT_EQ(data, Bytes("world"));
    EXPECT_NE(archive->memoryImage(), nullptr);
  }
  EXPECT_EQ(image, clean);
  std::vector<std::uint8_t> cut(clean.begin(), clean.begin() + 40);
  EXPECT_FALSE(ArchiveFile::OpenImage(cut.data(), cut.size(), kClearKey));
  EXPECT_EQ(cut, std::vector<std::uint8_t>(clean.begin(), clean.begin() + 40));
}

TEST_F(DamagedArchiveTest, WholeFileModeReadsTheImage) {
  WriteBytes(temp.path("whole.dat"), clean);
  for (bool noWait : {false, true}) {
    auto archive = ArchiveFile::OpenWhole(temp.path("whole.dat"), kClearKey, noWait);
    ASSERT_TRUE(archive);
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(archive->loadEntry(*archive->findFile("big"), data));
    EXPECT_EQ(data, std::vector<std::uint8_t>(4000, 7));
    ASSERT_NE(archive->memoryImage(), nullptr);
    EXPECT_EQ(0, std::memcmp(archive->memoryImage(), clean.data(), clean.size()));
  }
}

}  // namespace
}  // namespace YMB
