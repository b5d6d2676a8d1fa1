// Paths served from archives covering their folders, or from plain files.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <thread>

#include "ArchiveTestSupport.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveLayer.h"
#include "archive/ArchiveMessages.h"
#include "archive/DataFile.h"
#include "archive/ScrambleKey.h"
#include "archive/Stream.h"
#include "archive/Wildcard.h"

namespace YMB {
namespace {

using Testing::Bytes;
using Testing::File;
using Testing::Folder;
using Testing::TempFolder;
using Testing::WriteBytes;

// Shift-JIS names, one with 0x5C ('\') as its second byte: "表示.txt", "ソフト".
const std::string kShiftJisFile = "\x95\x5C\x8E\xA6.txt";
// This name too has 0x5C as its second byte, so a path cut at every such byte would break in the
// middle of a character.
const std::string kShiftJisFolder = "\x83\x5C\x83\x74\x83\x67";

// Makes data that compresses well but not fully: of each 251 bytes, 200 follow i % 7 and 51 are
// random. The same seed gives the same bytes again, so a test can rebuild the expected data
// instead of keeping it.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> data(size);
  std::mt19937 random(seed);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i % 251 < 200 ? i % 7 : random());
  return data;
}

// Tests reach into this tree by position, children[0] for a.bmp and children[3].children[0] for
// sub/b.wav, so the entries must keep their places. The empty file and the empty folder are there
// as edge cases.
ArchiveNode SampleTree() {
  return Folder("", {
      File("a.bmp", Pattern(5000, 1)),
      File("empty.txt", {}),
      File("Mixed.Case", Bytes("mixed")),
      Folder("sub", {
          File("b.wav", Pattern(70000, 2)),
          Folder("deeper", {File("c.txt", Bytes("deep file\r\n"))}),
          Folder("void", {}),
      }),
      Folder(kShiftJisFolder, {File(kShiftJisFile, Bytes("sjis"))}),
  });
}

// Reads a whole file through DataFile and checks that nothing follows its last byte. A failure
// comes back as two marker bytes, 0xBA and then 0xD0 for no size, 0xD1 for no handle or 0xD2 for a
// wrong count, so a failed comparison shows the step that went wrong and does not look like an
// empty file.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  const std::int64_t size = DataFile::Size(path.c_str());
  if (size < 0) return {0xBA, 0xD0};
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  const DataFile::Handle handle = DataFile::Open(path.c_str());
  if (handle == 0) return {0xBA, 0xD1};
  const std::size_t got = DataFile::Read(data.data(), data.size(), handle);
  std::uint8_t extra;
  const std::size_t after = DataFile::Read(&extra, 1, handle);
  DataFile::Close(handle);
  if (got != data.size() || after != 0) return {0xBA, 0xD2};
  return data;
}

// Extension and key are settings of the whole archive layer, not of one archive, so TearDown takes
// both back; otherwise they would carry over into the next test.
class ArchiveLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Archive::SetExtension("dat");
    Archive::SetKey(Archive::BuiltInKeyString());
  }
  void TearDown() override {
    Archive::SetKey(nullptr);
    Archive::SetExtension(nullptr);
  }

  // An archive covers the folder that shares its name: data.dat answers for the paths under data/
  // beside it.
  void Pack(const std::string& relative, const ArchiveNode& tree, ArchiveWriteOptions options = {}) {
    WriteBytes(temp.path(relative), BuildArchive(tree, options));
  }

  TempFolder temp;
};

TEST_F(ArchiveLayerTest, EveryVersionStoredAndCompressedReadsBackTheTree) {
  const ArchiveNode tree = SampleTree();
  int round = 0;
  for (std::uint16_t version = 0; version <= 4; ++version) {
    for (bool compress : {false, true}) {
      SCOPED_TRACE("version " + std::to_string(version) + (compress ? " compressed" : " stored"));
      // Each round gets its own folder, v0 to v9. An archive stays open after a read, so a new
      // data.dat in the same place could be answered from the old one.
      const std::string folder = "v" + std::to_string(round++);
      ArchiveWriteOptions options;
      options.version = version;
      options.compress = compress;
      Pack(folder + "/data.dat", tree, options);
      const std::string base = temp.path(folder + "/data/");
      EXPECT_EQ(ReadAll(base + "a.bmp"), tree.children[0].data);
      EXPECT_EQ(DataFile::Size((base + "empty.txt").c_str()), 0);
      EXPECT_EQ(ReadAll(base + "MIXED.case"), Bytes("mixed"));
      EXPECT_EQ(ReadAll(base + "sub/b.wav"), tree.children[3].children[0].data);
      EXPECT_EQ(ReadAll(base + "SUB\\Deeper\\C.TXT"), Bytes("deep file\r\n"));
      EXPECT_EQ(ReadAll(base + "sub/./deeper/../deeper/c.txt"), Bytes("deep file\r\n"));
      EXPECT_EQ(ReadAll(base + kShiftJisFolder + "/" + kShiftJisFile), Bytes("sjis"));
      EXPECT_EQ(DataFile::Size((base + "sub").c_str()), -1);  // a folder is no file
      EXPECT_EQ(DataFile::Size((base + "sub/deeper/").c_str()), -1);
    }
  }
  EXPECT_EQ(temp.log(), "");
}

TEST_F(ArchiveLayerTest, CompressedEntriesAreSmallerInTheArchive) {
  ArchiveWriteOptions stored;
  ArchiveWriteOptions compressed;
  compressed.compress = true;
  EXPECT_LT(BuildArchive(SampleTree(), compressed).size(), BuildArchive(SampleTree(), stored).size() / 2);
}

// A readable archive answers alone for its folder: missing.bmp exists as a plain file but not in
// data.dat, so its size is -1. The folder other has no archive, and its plain file is read.
TEST_F(ArchiveLayerTest, TheCoveringArchiveWinsOverPlainFilesWithoutFallBack) {
  Pack("data.dat", Folder("", {File("a.bmp", Bytes("archived"))}));
  WriteBytes(temp.path("data/a.bmp"), Bytes("plain"));
  WriteBytes(temp.path("data/missing.bmp"), Bytes("plain"));
  WriteBytes(temp.path("other/x.txt"), Bytes("plain x"));
  EXPECT_EQ(ReadAll(temp.path("data/a.bmp")), Bytes("archived"));
  EXPECT_EQ(DataFile::Size(temp.path("data/missing.bmp").c_str()), -1);
  EXPECT_EQ(ReadAll(temp.path("other/x.txt")), Bytes("plain x"));
  EXPECT_EQ(DataFile::Size(temp.path("other/none.txt").c_str()), -1);
  EXPECT_EQ(temp.log(), "");
}

TEST_F(ArchiveLayerTest, ADamagedArchiveIsLoggedOnceAndEachUnreadableFileToldToTheSink) {
  const std::vector<std::uint8_t> whole = BuildArchive(SampleTree(), {});
  // Half an archive: the signature is right, the directory is gone.
  WriteBytes(temp.path("data.dat"), std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
  // Under a damaged archive a plain file is still found, unlike under a readable one.
  WriteBytes(temp.path("data/loose.txt"), Bytes("loose"));
  std::vector<std::pair<std::string, std::string>> told;
  // The sink writes into the local vector told, so it has to be taken out again before that vector
  // goes away.
  Archive::SetDamageSink([&](const std::string& archive, const std::string& file) { told.emplace_back(archive, file); });
  for (const char* name : {"data/a.bmp", "data/sub/b.wav", "data/a.bmp"})
    EXPECT_EQ(DataFile::Size(temp.path(name).c_str()), -1) << name;
  // A file there loose still reads, and is no damage to tell.
  EXPECT_EQ(ReadAll(temp.path("data/loose.txt")), Bytes("loose"));
  Archive::SetDamageSink({});

  const std::string damaged = std::string(ArchiveMessages::kArchiveDamaged);
  std::size_t lines = 0;
  for (std::size_t at = temp.log().find(damaged); at != std::string::npos; at = temp.log().find(damaged, at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << "the archive is read and logged once, not at every file";
  // Three reports for two files: a.bmp is asked for twice and told twice, while the log keeps to
  // one line.
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].first, temp.path("data.dat"));
  EXPECT_EQ(told[1].second, temp.path("data/sub/b.wav"));
  EXPECT_EQ(Archive::DamagedArchiveCovering(temp.path("data/other/x.txt")), temp.path("data.dat"));
  EXPECT_EQ(Archive::DamagedArchiveCovering(temp.path("elsewhere/x.txt")), "");

  // Not an archive at all (no signature) is no damage: nothing told, nothing logged.
  WriteBytes(temp.path("plain.dat"), Bytes("just some bytes that are no archive"));
  told.clear();
  temp.clearLog();
  Archive::SetDamageSink([&](const std::string& archive, const std::string& file) { told.emplace_back(archive, file); });
  EXPECT_EQ(DataFile::Size(temp.path("plain/x.txt").c_str()), -1);
  Archive::SetDamageSink({});
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(temp.log(), "");

  // Closing the layer's archives forgets the damage: a mended archive reads.
  Archive::CloseAll();
  WriteBytes(temp.path("data.dat"), whole);
  EXPECT_EQ(ReadAll(temp.path("data/a.bmp")), Pattern(5000, 1));
}

TEST_F(ArchiveLayerTest, TheShallowestArchiveWins) {
  Pack("data.dat", Folder("", {Folder("graphic", {File("a.bmp", Bytes("outer"))})}));
  Pack("data/graphic.dat", Folder("", {File("a.bmp", Bytes("inner"))}));
  EXPECT_EQ(ReadAll(temp.path("data/graphic/a.bmp")), Bytes("outer"));
  std::string archivePath;
  std::string inner;
  int slot = -1;
  // Returns 0 when an archive covers the path, and splits the path into the archive's own and the
  // rest inside it.
  ASSERT_EQ(0, Archive::FindArchiveForPath(temp.path("data/graphic/a.bmp"), &slot, &archivePath, &inner));
  EXPECT_EQ(archivePath, temp.path("data.dat"));
  EXPECT_EQ(inner, "graphic/a.bmp");
  // The slot found counts as in use until it is released, and CloseAll leaves archives in use
  // open.
  Archive::ReleaseArchive(slot);
}

TEST_F(ArchiveLayerTest, OnlyTheLastComponentMayNameAFile) {
  Pack("data.dat", Folder("", {Folder("dir", {File("file.bmp", Bytes("x"))})}));
  EXPECT_EQ(DataFile::Size(temp.path("data/dir/file.bmp").c_str()), 1);
  EXPECT_EQ(DataFile::Size(temp.path("data/dir/file.bmp/x").c_str()), -1);
  EXPECT_EQ(DataFile::Size(temp.path("data/dir/nothing/file.bmp").c_str()), -1);
  EXPECT_EQ(DataFile::Size(temp.path("data/../data/dir/file.bmp").c_str()), 1);
}

TEST_F(ArchiveLayerTest, ArchivesDecodeUnderTheirKeyOrTheDefaultKeyOnly) {
  ArchiveWriteOptions other;
  // The fixture sets the built-in key. The archive in k1 is packed with another key and is not
  // recognised; the one in k2 uses the default key, which is tried as well, so it opens with no
  // change of setting.
  other.key = Archive::ExpandKey(std::string_view("another-key!"));
  ArchiveWriteOptions fallback;
  fallback.key = Archive::DefaultKey();
  Pack("k1/data.dat", Folder("", {File("a", Bytes("one"))}), other);
  Pack("k2/data.dat", Folder("", {File("a", Bytes("two"))}), fallback);
  WriteBytes(temp.path("k1/data/a"), Bytes("plain"));
  // Not an archive under this key: the path counts as uncovered.
  EXPECT_EQ(ReadAll(temp.path("k1/data/a")), Bytes("plain"));
  EXPECT_EQ(ReadAll(temp.path("k2/data/a")), Bytes("two"));
  Archive::SetKey("another-key!!!");  // only the first 12 characters count
  // The first look at this path found no archive, but that answer is not kept: once the key fits,
  // the archive covers the path and hides the plain file.
  EXPECT_EQ(ReadAll(temp.path("k1/data/a")), Bytes("one"));
}

TEST_F(ArchiveLayerTest, TheOpenFileTableHolds512Files) {
  Pack("data.dat", Folder("", {File("a", Bytes("abc"))}));
  std::vector<FileHandle> handles;
  for (int i = 0; i < Archive::kMaxOpenFiles; ++i) {
    const FileHandle handle = DataFile::Open(temp.path("data/a").c_str());
    ASSERT_NE(handle, 0u) << i;
    // A handle is the tag 0xF0000000 plus a slot number. Slots are given out from 0 upwards, so
    // the 512 handles run from 0xF0000000 to 0xF00001FF.
    EXPECT_EQ(handle & 0xF0000000u, 0xF0000000u);
    EXPECT_EQ(handle & 0x0FFFFFFFu, static_cast<FileHandle>(i));
    handles.push_back(handle);
  }
  EXPECT_EQ(temp.log(), "");
  EXPECT_EQ(DataFile::Open(temp.path("data/a").c_str()), 0u);
  EXPECT_EQ(temp.log(), std::string(ArchiveMessages::kTooManyOpenFiles) + "\n");
  EXPECT_EQ(DataFile::Close(handles[3]), 0);
  // Slot 3 is the only free one, so the new handle equals the closed one and the loop below closes
  // it through handles[3].
  const FileHandle again = DataFile::Open(temp.path("data/a").c_str());
  EXPECT_EQ(again, handles[3]);
  for (FileHandle handle : handles) EXPECT_EQ(DataFile::Close(handle), 0);
  EXPECT_EQ(DataFile::Close(handles[0]), -1);
}

TEST_F(ArchiveLayerTest, HandlesWithoutTheTagOrPastTheTableAreRefused) {
  WriteBytes(temp.path("plain.txt"), Bytes("x"));
  const FileHandle handle = DataFile::Open(temp.path("plain.txt").c_str());
  ASSERT_NE(handle, 0u);
  const FileHandle slot = handle & 0x0FFFFFFFu;
  // In turn: zero, the slot without a tag, the slot with a wrong tag, slot 512, which is one past
  // the last, and the largest slot number that fits. Refusing them must leave the open file alone,
  // as the last check shows.
  for (FileHandle bad : {FileHandle{0}, slot, slot | 0x70000000u, 0xF0000000u | 512u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Stream::Tell(bad), -1) << bad;
    EXPECT_EQ(Stream::Seek(bad, 0, 0), -1) << bad;
    EXPECT_EQ(Stream::IsEof(bad), -1) << bad;
    EXPECT_EQ(Stream::Close(bad), -1) << bad;
  }
  EXPECT_EQ(DataFile::Close(handle), 0);
}

TEST_F(ArchiveLayerTest, EntryStreamsSeekClampReadAndEnd) {
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "stored");
    const std::string folder = compress ? "c" : "s";
    ArchiveWriteOptions options;
    options.compress = compress;
    std::vector<std::uint8_t> data(1000);
    std::iota(data.begin(), data.end(), std::uint8_t{0});
    Pack(folder + "/data.dat", Folder("", {File("a", data), File("zero", {})}), options);
    const FileHandle handle = DataFile::Open(temp.path(folder + "/data/a").c_str());
    ASSERT_NE(handle, 0u);
    // A position is held between 0 and the file's length: -5 from the start gives 0, and 5 past
    // the end of 1000 bytes gives 1000.
    EXPECT_EQ(Stream::Seek(handle, -5, 0), 0);
    EXPECT_EQ(Stream::Tell(handle), 0);
    EXPECT_EQ(Stream::Seek(handle, 5, 2), 0);
    EXPECT_EQ(Stream::Tell(handle), 1000);
    EXPECT_EQ(Stream::Seek(handle, 990, 0), 0);
    std::uint32_t words[4] = {};
    // Ten bytes left: two whole 4-byte elements, then none and the end flag.
    EXPECT_EQ(Stream::Read(words, 4, 4, handle), 2u);
    EXPECT_EQ(Stream::Tell(handle), 998);
    EXPECT_EQ(Stream::IsEof(handle), 0);
    // Two bytes are left, less than one element, so the read returns 0 and sets the end flag but
    // does not move from 998.
    EXPECT_EQ(Stream::Read(words, 4, 1, handle), 0u);
    EXPECT_EQ(Stream::IsEof(handle), -1);
    EXPECT_EQ(Stream::Read(words, 0, 5, handle), 0u);
    // Seeking clears the end flag. From 998 it goes back to 988, where the byte is 988 - 3 x 256 =
    // 220.
    EXPECT_EQ(Stream::Seek(handle, -10, 1), 0);
    EXPECT_EQ(Stream::IsEof(handle), 0);
    std::uint8_t bytes[3];
    EXPECT_EQ(Stream::Read(bytes, 1, 3, handle), 3u);
    EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(988 % 256));
    EXPECT_EQ(DataFile::Close(handle), 0);

    const FileHandle zero = DataFile::Open(temp.path(folder + "/data/zero").c_str());
    ASSERT_NE(zero, 0u);
    EXPECT_EQ(Stream::Read(bytes, 1, 3, zero), 0u);
    EXPECT_EQ(Stream::IsEof(zero), -1);
    EXPECT_EQ(DataFile::Close(zero), 0);
  }
}

TEST_F(ArchiveLayerTest, ArchivesStayOpenUntilClosedWhenUnused) {
  Pack("data.dat", Folder("", {File("a", Bytes("abc"))}));
  // Archives of earlier tests may still be open, so the first counts are compared with this one.
  const int before = Archive::OpenArchiveCount();
  EXPECT_EQ(ReadAll(temp.path("data/a")), Bytes("abc"));
  EXPECT_EQ(Archive::OpenArchiveCount(), before + 1);
  const FileHandle handle = DataFile::Open(temp.path("data/a").c_str());
  Archive::CloseAll();  // in use: stays
  EXPECT_EQ(Archive::OpenArchiveCount(), before + 1);
  DataFile::Close(handle);
  Archive::CloseAll();
  EXPECT_EQ(Archive::OpenArchiveCount(), 0);
}

TEST_F(ArchiveLayerTest, TheExtensionNamesTheArchives) {
  Pack("data.ARC", Folder("", {File("a", Bytes("arc"))}));
  Pack("data.pak", Folder("", {File("a", Bytes("pak"))}));
  Archive::SetExtension(nullptr);
  EXPECT_EQ(ReadAll(temp.path("data/a")), Bytes("arc"));
  // Both archives cover data/, so the first is closed before the extension changes and the second
  // read has to open data.pak.
  Archive::CloseAll();
  Archive::SetExtension("pak");
  EXPECT_EQ(ReadAll(temp.path("data/a")), Bytes("pak"));
  Archive::SetExtension(std::string(64, 'x').c_str());  // too long: back to "ARC"
}

TEST_F(ArchiveLayerTest, SearchesListAnArchivesFolder) {
  Pack("data.dat", SampleTree());
  std::vector<std::string> names;
  FindData found;
  const StreamFunctions& functions = Stream::Functions();
  SearchHandle search = functions.findFirst(temp.path("data/sub/*").c_str(), &found);
  ASSERT_NE(search, -1);
  // findFirst has already filled in the first entry, hence the do loop. findNext returns 0 for a
  // further entry and -1 at the end.
  do {
    names.push_back(found.name + (found.isDirectory ? "/" : ""));
  } while (functions.findNext(search, &found) == 0);
  EXPECT_EQ(functions.findClose(search), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "b.wav", "deeper/", "void/"}));

  search = functions.findFirst(temp.path("data/*.bmp").c_str(), &found);
  ASSERT_NE(search, -1);
  EXPECT_EQ(found.name, "a.bmp");
  EXPECT_EQ(found.sizeLow, 5000u);
  EXPECT_EQ(functions.findNext(search, &found), -1);
  functions.findClose(search);
  EXPECT_EQ(functions.findFirst(temp.path("data/*.none").c_str(), &found), -1);
}

TEST_F(ArchiveLayerTest, TwoThreadsReadTheSameArchiveAtOnce) {
  // The sound thread streams music while the game thread loads other data.
  const ArchiveNode tree = SampleTree();
  Pack("data.dat", tree);
  std::vector<int> failures(2, 0);
  auto reader = [&](int which, const std::string& relative, const std::vector<std::uint8_t>& expected) {
    for (int round = 0; round < 30; ++round) {
      const FileHandle handle = DataFile::Open(temp.path("data/" + relative).c_str());
      std::vector<std::uint8_t> data(expected.size());
      std::size_t at = 0;
      // Small pieces make the two threads' reads mix within a file: b.wav takes 71 reads, 70 x 997
      // = 69790 bytes and then the last 210.
      for (std::size_t got; at < data.size() && (got = DataFile::Read(data.data() + at, 997, handle)) > 0;) at += got;
      DataFile::Close(handle);
      // Each thread counts in its own element, so no lock is needed, and the counts are compared
      // after the join.
      if (data != expected) ++failures[static_cast<std::size_t>(which)];
    }
  };
  std::thread other(reader, 0, "sub/b.wav", tree.children[3].children[0].data);
  reader(1, "a.bmp", tree.children[0].data);
  other.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
}

// The result is 0 for a match and -1 for none. A * runs to the first place where the next pattern
// character fits and tries no later one: in A.B.C with *.C it stops at the first dot, and then B
// is not C. After a literal it needs at least one character, so A* takes AB but not A, although *
// alone takes an empty name.
TEST(WildcardTest, MatchesWithoutBacktracking) {
  const struct {
    const char* name;
    const char* pattern;
    int result;
  } cases[] = {
      {"A.BMP", "*.BMP", 0}, {"A.BMP", "*", 0},     {"A", "A*", -1},        {"AB", "A*", 0},
      {"A.BMP", "?.BMP", 0}, {"AB.BMP", "?.BMP", -1}, {"A.B.C", "*.C", -1},  // stops at the first '.'
      {"", "", 0},           {"A", "", -1},         {"", "*", 0},          {"ABC", "A?C", 0},
      {"\x95\x5C", "\x95\x5C", 0}, {"\x95\x5D", "\x95\x5C", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Archive::MatchWildcard(c.name, c.pattern), c.result) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace YMB
