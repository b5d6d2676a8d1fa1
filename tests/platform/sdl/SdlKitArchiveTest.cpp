// The kit's archive operations reach the data layer, whose messages land in
// the kit's log.
#include <gtest/gtest.h>

#include "archive/ArchiveLayer.h"
#include "archive/ArchiveTestSupport.h"
#include "archive/ArchiveWriter.h"
#include "archive/DataFile.h"
#include "platform/sdl/SdlKitArchiveFixture.h"

namespace YMB {
namespace {

using Testing::WriteBytes;

// Asks for the size first because the text must have its full length before Read fills it in
// place. A negative size becomes "<missing>", so a failed lookup shows up as an ordinary string
// mismatch and no handle is opened.
std::string ReadData(const char* path) {
  const std::int64_t size = DataFile::Size(path);
  if (size < 0) return "<missing>";
  std::string text(static_cast<std::size_t>(size), '\0');
  const DataFile::Handle handle = DataFile::Open(path);
  DataFile::Read(text.data(), text.size(), handle);
  DataFile::Close(handle);
  return text;
}

TEST_F(SdlKitArchiveTest, TheGamesSettingsServeItsArchives) {
  // The archive and the loose file hold the same path with different text, so the text read back
  // tells which of the two served it.
  ArchiveNode root{"", true, {}, 0, 0, {ArchiveNode{"a.txt", false, {'d', 'a', 't'}, 0, 0, {}}}};
  WriteBytes(folder() / "data.dat", BuildArchive(root, ArchiveWriteOptions{}));
  WriteBytes(folder() / "data/a.txt", {'p', 'l', 'a', 'i', 'n'});
  EXPECT_EQ(ReadData("data/a.txt"), "plain");  // the default extension is "ARC"

  EXPECT_EQ(KitEnableArchive(1), 0);
  EXPECT_EQ(KitSetArchiveExtension("dat"), 0);
  EXPECT_EQ(KitSetArchiveKey(Archive::BuiltInKeyString()), 0);
  EXPECT_EQ(ReadData("data/a.txt"), "dat");
  KitEnableArchive(0);
  EXPECT_EQ(ReadData("data/a.txt"), "plain");
}

TEST_F(SdlKitArchiveTest, DataLayerMessagesGoToTheKitLog) {
  std::vector<std::uint8_t> damaged = BuildArchive(ArchiveNode{"", true, {}, 0, 0, {}}, ArchiveWriteOptions{});
  // Cutting the archive to 30 bytes makes it damaged while the file still exists, so the data
  // layer finds it and has something to complain about.
  damaged.resize(30);
  WriteBytes(folder() / "data.dat", damaged);
  KitEnableArchive(1);
  KitSetArchiveExtension("dat");
  KitSetArchiveKey(Archive::BuiltInKeyString());
  EXPECT_EQ(ReadData("data/a.txt"), "<missing>");
  // The kit ends before the log is read, and TearDown then calls KitEnd a second time, so ending
  // twice has to work.
  KitEnd();
  EXPECT_NE(logTextAsUtf8().find("アーカイブファイルが壊れています"), std::string::npos) << logTextAsUtf8();
}

}  // namespace
}  // namespace YMB
