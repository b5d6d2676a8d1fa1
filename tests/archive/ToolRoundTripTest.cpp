// Trees packed by the archive tool read back through the game's data layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ArchiveTestSupport.h"
#include "archive/DataFile.h"
#include "archive/ScrambleKey.h"

namespace YMB {
namespace {

using Testing::Bytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// Packs a small tree with the command-line tool and reads it back through DataFile, so the tool's
// writer and the game's reader are checked against each other. A path such as v2c/data/a.bmp names
// no real folder: it is answered from the archive v2c/data.dat. The tool runs as its own process,
// so the reader needs its key set separately through SetKey. Extension and key outlive a test,
// which is why TearDown resets both.
const std::string kTool = std::string(YMB_BINARY_DIR) + "/tools/ymb-archive/ymb-archive";

// Gives the status of std::system, where 0 means success. The tool's error output is dropped,
// since some runs are meant to fail.
int RunTool(const std::string& arguments) { return std::system((kTool + " " + arguments + " 2>/dev/null").c_str()); }

// Keeps a path with spaces as one shell argument; the text must not hold a single quote itself.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Failures come back as two marker bytes that match no file of the tree, so a plain comparison
// shows them: BA D0 for a negative size, BA D1 for a short read.
std::vector<std::uint8_t> ReadThroughDataLayer(const std::string& path) {
  const std::int64_t size = DataFile::Size(path.c_str());
  if (size < 0) return {0xBA, 0xD0};
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  const DataFile::Handle handle = DataFile::Open(path.c_str());
  const std::size_t got = DataFile::Read(data.data(), data.size(), handle);
  DataFile::Close(handle);
  return got == data.size() ? data : std::vector<std::uint8_t>{0xBA, 0xD1};
}

std::vector<std::uint8_t> ReadPlain(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ToolRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "ymb-archive is not built";
    Archive::SetExtension("dat");
    const std::string sjis = "\x83\x5C\x83\x74\x83\x67";  // its second byte is '\'
    files = {
        {"a.bmp", std::vector<std::uint8_t>(30000, 0x11)},
        {"empty.txt", {}},
        {"nested/deeper/deepest/c.txt", Bytes("deep\r\n")},
        {sjis + "/" + sjis + ".wav", Bytes("shift-jis")},
        {"nested/mixed.bin", {}},
    };
    // Index 4 is nested/mixed.bin, so the order of the list matters. The bytes run 0, 1, 4, 9 and
    // on to 225, then 256 % 253 = 3, unlike the constant run in a.bmp.
    for (std::size_t i = 0; i < 5000; ++i) files[4].second.push_back(static_cast<std::uint8_t>(i * i % 253));
    for (const auto& [relative, data] : files) WriteBytes(temp.path("tree/" + relative), data);
    // No file leads to this folder, so only the check after extract can tell whether the archive
    // kept it.
    std::filesystem::create_directories(temp.path("tree/empty-folder"));
  }
  void TearDown() override {
    Archive::SetExtension(nullptr);
    Archive::SetKey(nullptr);
  }

  void expectTreeReadsBack(const std::string& folder) {
    for (const auto& [relative, data] : files)
      EXPECT_EQ(ReadThroughDataLayer(temp.path(folder + "/data/" + relative)), data) << relative;
  }

  TempFolder temp;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
};

TEST_F(ToolRoundTripTest, EveryVersionStoredAndCompressed) {
  // The pack calls below name no key, so the reader gets the built-in one.
  Archive::SetKey(Archive::BuiltInKeyString());
  for (int version = 0; version <= 4; ++version) {
    for (bool compress : {false, true}) {
      if (compress && version < 2) {
        // Compression starts with version 2; for 0 and 1 the tool must refuse the option.
        EXPECT_NE(RunTool("pack " + Quote(temp.path("tree")) + " x.dat --compress --version " + std::to_string(version)), 0);
        continue;
      }
      const std::string folder = "v" + std::to_string(version) + (compress ? "c" : "s");
      std::filesystem::create_directories(temp.path(folder));
      ASSERT_EQ(0, RunTool("pack " + Quote(temp.path("tree")) + " " + Quote(temp.path(folder + "/data.dat")) +
                           " --version " + std::to_string(version) + (compress ? " --compress" : "")));
      SCOPED_TRACE(folder);
      expectTreeReadsBack(folder);
      ASSERT_EQ(0, RunTool("extract " + Quote(temp.path(folder + "/data.dat")) + " " + Quote(temp.path(folder + "/out"))));
      for (const auto& [relative, data] : files) EXPECT_EQ(ReadPlain(temp.path(folder + "/out/" + relative)), data);
      EXPECT_TRUE(std::filesystem::is_directory(temp.path(folder + "/out/empty-folder")));
    }
  }
  EXPECT_EQ(temp.log(), "");
}

TEST_F(ToolRoundTripTest, KeysFromTextOrBytes) {
  // Unlike the version folders, k is not created beforehand, so the tool has to make it.
  ASSERT_EQ(0, RunTool("pack " + Quote(temp.path("tree")) + " " + Quote(temp.path("k/data.dat")) + " --key abcde"));
  Archive::SetKey("abcde");
  expectTreeReadsBack("k");
  Archive::CloseAll();
  const Archive::ScrambleKey key = Archive::ExpandKey(std::string_view("abcde"));
  std::string hex;
  for (std::uint8_t byte : key) {
    char pair[3];
    // Two digits with a leading zero for each byte; the third char of the buffer holds the
    // terminator.
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  // The expanded bytes must open the same archive as the text they were made from.
  EXPECT_EQ(0, RunTool("list " + Quote(temp.path("k/data.dat")) + " --key-bytes " + hex + " >/dev/null"));
  EXPECT_NE(0, RunTool("list " + Quote(temp.path("k/data.dat")) + " --key other >/dev/null"));
  EXPECT_NE(0, RunTool("list " + Quote(temp.path("k/data.dat")) + " --key-bytes 00 >/dev/null"));
}

}  // namespace
}  // namespace YMB
