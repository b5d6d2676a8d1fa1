// The sample game's finish as a new player meets it: no black holes in a
// backdrop, no flame hanging in the air, no view that looks past the map's
// foot, the opening's double drawn as the hero, water where a room holds
// water, music in every room, and replays that carry the stages they played
// and the day they were written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SamplePicture.h"
#include "SimFixture.h"
#include "app/replay/ReplayHeader.h"
#include "platform/HostClock.h"
#include "world/background/BackgroundCommand.h"
#include "world/map/StageFile.h"

namespace YMB::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kCell = 32;
// The view hides the first 16 pixels of its top row.
constexpr int kHiddenRows = 16;

struct SampleMap {
  StageFile::Header header{};
  std::vector<std::uint8_t> bytes;

  std::int32_t at(int layer, int column, int row) const {
    const std::size_t offset = StageFile::kHeaderBytes +
                               4 * (static_cast<std::size_t>(layer) * header.width * header.height +
                                    static_cast<std::size_t>(row) * header.width + column);
    return static_cast<std::int32_t>(LittleEndian(bytes, offset, 4));
  }
  bool contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < header.width && row < header.height;
  }
};

SampleMap ReadMap(const fs::path& path) {
  SampleMap map;
  map.bytes = ReadSampleBytes(path);
  if (map.bytes.size() >= static_cast<std::size_t>(StageFile::kHeaderBytes))
    map.header = StageFile::DecodeHeader(map.bytes.data());
  return map;
}

// Every stage file of the sample, by number.
std::map<int, SampleMap> SampleMaps() {
  std::map<int, SampleMap> maps;
  for (const auto& entry : fs::directory_iterator(SamplePath("data/common/stage"))) {
    const std::string name = entry.path().filename().string();
    int number = 0;
    if (std::sscanf(name.c_str(), "stage%03d.dat", &number) == 1 && entry.path().extension() == ".dat")
      maps[number] = ReadMap(entry.path());
  }
  return maps;
}

fs::path BackgroundPath(int graphic) {
  char name[48];
  std::snprintf(name, sizeof name, "data/common/graphic/bg/bg%03d.bmp", graphic);
  return SamplePath(name);
}

fs::path ChipSheetPath(int chipSet) {
  char name[64];
  std::snprintf(name, sizeof name, "data/common/graphic/mapchip/mapchip%03d.bmp", chipSet);
  return SamplePath(name);
}

// The widest run of the kit's transparent colour along a row.
int WidestBlackRun(const SamplePicture& picture, int y) {
  int widest = 0, run = 0;
  for (int x = 0; x < picture.width; ++x) {
    run = picture.at(x, y) == kSampleTransparent ? run + 1 : 0;
    widest = std::max(widest, run);
  }
  return widest;
}

// The far pictures are drawn opaque behind everything: a run of pure black
// in one shows the screen's black through the place. Every far picture a
// stage names anywhere in its map covers the whole screen height, so no
// scroll the stage reaches shows a hole above its floor.
TEST(SimSampleFinishTest, EveryFarPictureCoversTheScreenWithoutBlackHoles) {
  constexpr int kFewPixels = 4;
  std::set<int> graphics;
  for (const auto& [number, map] : SampleMaps()) {
    ASSERT_GT(map.header.width, 0) << number;
    for (int row = 0; row < map.header.height; ++row)
      for (int column = 0; column < map.header.width; ++column) {
        const Background::Command command = Background::Decode(map.at(5, column, row));
        if (map.at(5, column, row) < 0 && command.graphic > 0) graphics.insert(command.graphic);
      }
  }
  ASSERT_GE(graphics.size(), 17u);
  for (const int graphic : graphics) {
    const SamplePicture picture = ReadSamplePicture(BackgroundPath(graphic));
    if (picture.width == 0) continue;  // named but drawn by no step: the art test's concern
    SCOPED_TRACE("bg" + std::to_string(graphic));
    ASSERT_GE(picture.height, 480);
    int worst = 0, worstRow = -1;
    for (int y = 0; y < 480; ++y)
      if (const int run = WidestBlackRun(picture, y); run > worst) worst = run, worstRow = y;
    EXPECT_LE(worst, kFewPixels) << "row " << worstRow;
  }
}

// A light that moves with the world (map values 4990 to 5019) centres on its
// cell's top-left corner and its flames burn about 36 pixels below it: the
// back chips there draw something for the flames to stand on.
TEST(SimSampleFinishTest, EveryWallTorchBurnsInAHolderTheChipsDraw) {
  int torches = 0;
  for (const auto& [number, map] : SampleMaps()) {
    const SamplePicture sheet = ReadSamplePicture(ChipSheetPath(map.header.chipSet));
    for (int row = 0; row + 1 < map.header.height; ++row)
      for (int column = 1; column < map.header.width; ++column) {
        const std::int32_t value = map.at(3, column, row);
        if (value < 4990 || value > 5019) continue;
        ++torches;
        SCOPED_TRACE("stage " + std::to_string(number) + " torch at " + std::to_string(column) + "," + std::to_string(row));
        ASSERT_GT(sheet.width, 0);
        // Under the flames' base: a few pixels either side of the corner line,
        // 8 to 12 rows into the cells below.
        int drawn = 0, looked = 0;
        for (int x = column * kCell - 6; x < column * kCell + 6; ++x)
          for (int y = row * kCell + kCell + 8; y < row * kCell + kCell + 12; ++y) {
            const std::int32_t chip = map.at(1, x / kCell, y / kCell);
            ++looked;
            if (chip <= 0) continue;
            const int sheetX = chip % 10000 * kCell + x % kCell, sheetY = chip / 10000 * kCell + y % kCell;
            if (sheetX < sheet.width && sheetY < sheet.height && sheet.at(sheetX, sheetY) != kSampleTransparent) ++drawn;
          }
        EXPECT_EQ(drawn, looked) << "the flames hang in the air";
      }
  }
  EXPECT_GE(torches, 8);
}

// A light drifting at the far layer's rate (map values 5020 to 5039) sits
// wherever the view met it, so what it stands on must run across the whole
// far picture: the picture row under its flames is one ledge, one colour
// from edge to edge.
TEST(SimSampleFinishTest, EveryFarLightRestsOnALedgeAcrossItsFarPicture) {
  int lights = 0;
  for (const auto& [number, map] : SampleMaps()) {
    for (int row = 0; row < map.header.height; ++row)
      for (int column = 0; column < map.header.width; ++column) {
        const std::int32_t value = map.at(3, column, row);
        if (value < 5020 || value > 5039) continue;
        ++lights;
        SCOPED_TRACE("stage " + std::to_string(number) + " light at " + std::to_string(column) + "," + std::to_string(row));
        const Background::Command command = Background::Decode(map.at(5, column, row));
        const SamplePicture far = ReadSamplePicture(BackgroundPath(command.graphic));
        ASSERT_GT(far.width, 0) << "bg" << command.graphic;
        // The flames' base on the screen, a few rows down into the ledge.
        const int y = row * kCell + 36 - kHiddenRows + 14;
        ASSERT_LT(y, far.height);
        const std::uint32_t first = far.at(0, y);
        int other = 0;
        for (int x = 0; x < far.width; ++x) other += far.at(x, y) != first;
        EXPECT_NE(first, kSampleTransparent);
        EXPECT_EQ(other, 0) << "bg" << command.graphic << " row " << y << " is no ledge across the picture";
      }
  }
  EXPECT_GE(lights, 9);
}

// The rows of a start point's view: its first row is the point's y plus one,
// and the view shows 15 rows and the 16 pixels of one more. None of them
// lies past the map's foot, where nothing but the backdrop would show.
TEST(SimSampleFinishTest, NoStartPointsViewLooksPastTheMapsFoot) {
  std::ifstream file(SamplePath("data/common/stage/stage_point.csv"));
  std::string line;
  std::getline(file, line);  // the header
  const std::map<int, SampleMap> maps = SampleMaps();
  int points = 0;
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 10u) << line;
    const int stage = std::stoi(fields[0]);
    const auto map = maps.find(stage);
    ASSERT_NE(map, maps.end()) << line;
    for (int point = 0; point < 4; ++point) {
      const int y = std::stoi(fields[static_cast<std::size_t>(3 + 2 * point)]);
      if (y < 0) continue;  // where the stage file starts
      ++points;
      const int lastRow = y + 1 + 15;
      EXPECT_LT(lastRow, map->second.header.height) << "stage " << stage << " point " << point << ": " << line;
    }
  }
  EXPECT_GE(points, 2);
}

// The opening stage's double stands in for the hero before the hero walks
// in: it is the kind's own sheet, cell for cell, the player's size. The
// second and third kinds read the edition folder first, which holds the
// third kind's (the second kind's story opening has no double).
TEST(SimSampleFinishTest, TheOpeningsDoubleIsTheHerosOwnSheet) {
  const struct {
    const char* doubleSheet;
    const char* playerSheet;
  } kinds[] = {
      {"data/common/graphic/op/e990.bmp", "data/common/graphic/player/player00.bmp"},
      {"data/graphic/op/e990.bmp", "data/graphic/player/player00.bmp"},
  };
  for (const auto& kind : kinds) {
    const SamplePicture stand = ReadSamplePicture(SamplePath(kind.doubleSheet));
    const SamplePicture hero = ReadSamplePicture(SamplePath(kind.playerSheet));
    ASSERT_GT(hero.width, 0) << kind.playerSheet;
    EXPECT_EQ(stand.width, hero.width) << kind.doubleSheet;
    EXPECT_EQ(stand.height, hero.height) << kind.doubleSheet;
    EXPECT_TRUE(stand.pixels == hero.pixels) << kind.doubleSheet << " is not " << kind.playerSheet;
  }
}

// The final boss's orb (the deadly orb its figure throws at the hero in the
// opening, and its rings) is round: each 64-pixel cell is lit at its centre
// and leaves its corners to what lies behind, where a filled block would
// read as a stand-in square.
TEST(SimSampleFinishTest, TheFinalBosssOrbIsRoundNotABlock) {
  const SamplePicture orb = ReadSamplePicture(SamplePath("data/common/graphic/shot/s2150.bmp"));
  ASSERT_EQ(orb.width, 128);
  ASSERT_EQ(orb.height, 64);
  for (int left : {0, 64}) {
    EXPECT_NE(orb.at(left + 32, 32), kSampleTransparent) << "cell at " << left;
    for (int x : {left + 4, left + 59})
      for (int y : {4, 59}) EXPECT_EQ(orb.at(x, y), kSampleTransparent) << "corner " << x << ", " << y;
  }
}

// A cell of water (code 9, its surface 23) shows water: an animated water
// chip or a chip of its own on one of the chip layers.
TEST(SimSampleFinishTest, EveryWaterCellIsDrawnAsWater) {
  for (const auto& [number, map] : SampleMaps()) {
    int bare = 0;
    std::string first;
    for (int row = 0; row < map.header.height; ++row)
      for (int column = 0; column < map.header.width; ++column) {
        const std::int32_t code = map.at(0, column, row) % 10000 % 100;
        if (code != 9 && code != 23) continue;
        if (map.at(1, column, row) != 0 || map.at(2, column, row) != 0 || map.at(4, column, row) != 0) continue;
        if (bare++ == 0) first = std::to_string(column) + "," + std::to_string(row);
      }
    EXPECT_EQ(bare, 0) << "stage " << number << ", first at " << first;
  }
}

// A circling platform turns its frame, the picture's column, every 20
// frames: its pictures hold two cells side by side, or every other moment it
// would show nothing but a black box.
TEST(SimSampleFinishTest, EveryCirclingPlatformsPictureHoldsBothFrames) {
  const struct {
    const char* path;
    int cell;
  } pictures[] = {
      {"data/common/graphic/mapchip/block_4x4.bmp", 128},
      {"data/common/graphic/mapchip/floor_large.bmp", 256},
      {"data/common/graphic/mapchip/floor_001_large.bmp", 256},
  };
  for (const auto& picture : pictures) {
    const SamplePicture read = ReadSamplePicture(SamplePath(picture.path));
    EXPECT_GE(read.width, 2 * picture.cell) << picture.path;
    EXPECT_GE(read.height, picture.cell) << picture.path;
    // Drawn through and through, but for a cell's corner or so.
    int black = 0;
    for (const std::uint32_t pixel : read.pixels) black += pixel == kSampleTransparent;
    EXPECT_LE(black, 8) << picture.path;
  }
}

// Every room the sample has plays a piece of music: READY starts
// "data/bgm/stageNNN.ogg" after the stage's number.
TEST(SimSampleFinishTest, EveryStagePlaysItsOwnMusicFile) {
  for (const auto& [number, map] : SampleMaps()) {
    char name[32];
    std::snprintf(name, sizeof name, "data/bgm/stage%03d.ogg", number);
    EXPECT_TRUE(fs::exists(SamplePath(name))) << name;
  }
}

Replay::Header ReadReplayHeader(const fs::path& path) {
  const std::vector<std::uint8_t> packed = ReadSampleBytes(path);
  std::vector<std::uint8_t> plain(Replay::kHeaderSize);
  uLongf size = static_cast<uLongf>(plain.size());
  Replay::Header header;
  header.frames = -1;
  // Only the header is wanted: a partial inflate fills it and stops.
  z_stream stream{};
  if (packed.empty() || inflateInit(&stream) != Z_OK) return header;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = plain.data();
  stream.avail_out = static_cast<uInt>(size);
  inflate(&stream, Z_SYNC_FLUSH);
  const bool whole = stream.avail_out == 0;
  inflateEnd(&stream);
  if (whole) Replay::DecodeHeader(plain.data(), header);
  return header;
}

int DateOf(const KitDateTime& day) { return day.year * 100000 + day.month * 1000 + day.day * 10; }

// The day before `day`'s, as a replay written just before midnight holds it.
int DayBefore(const KitDateTime& day) {
  std::tm local{};
  local.tm_year = day.year - 1900, local.tm_mon = day.month - 1, local.tm_mday = day.day - 1, local.tm_hour = 12;
  std::mktime(&local);
  return DateOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0, 0});
}

// The replay list's sample replay holds the stages its game played: a
// record for each stage start, each later than the one before, and the day
// the build wrote it.
TEST(SimSampleFinishTest, TheSampleReplayHoldsItsStagesAndTheDayItWasWritten) {
  const fs::path path = fs::path(YMB_SAMPLE_RUN_DIR) / "replay" / "stage1.rpy";
  const Replay::Header header = ReadReplayHeader(path);
  ASSERT_GT(header.frames, 0);
  ASSERT_GE(header.stageCount, 1);
  for (int stage = 1; stage <= header.stageCount; ++stage) {
    const auto& record = header.stages[static_cast<std::size_t>(stage)];
    const auto& before = header.stages[static_cast<std::size_t>(stage - 1)];
    EXPECT_GT(record.frameIndex, before.frameIndex) << stage;
    EXPECT_GT(record.seed, before.seed) << stage;
  }
  // The file's own day, as the host tells it.
  const auto age = fs::file_time_type::clock::now() - fs::last_write_time(path);
  const auto written = std::chrono::system_clock::now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(age);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(written);
  std::tm local{};
  localtime_r(&seconds, &local);
  const KitDateTime day{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0, 0};
  EXPECT_TRUE(header.date == DateOf(day) || header.date == DayBefore(day)) << header.date;
}

using SimRecordedDateTest = SimFixture;

// A replay ymb-sim writes carries the day it was written, as one the game
// saves does.
TEST_F(SimRecordedDateTest, AReplayTheSimulatorWritesCarriesTodaysDate) {
  Sim::Options given = sampleStart(Sim::StartScene::Title, "title-to-stage1-kind0.txt");
  given.recordFile = path("today.rpy");
  const KitDateTime before = HostLocalDateTime();
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  const KitDateTime after = HostLocalDateTime();
  const Replay::Header header = ReadReplayHeader(path("today.rpy"));
  ASSERT_GT(header.frames, 0);
  EXPECT_TRUE(header.date == DateOf(before) || header.date == DateOf(after)) << header.date;
  EXPECT_EQ(header.playerKind, 0);
}

}  // namespace
}  // namespace YMB::Testing
