// The sample stages as the game reads them: a boss door lets the player
// through to the right, so one in a map's last column would let the player
// walk off the map; the sample stages close their boss rooms with a door
// and rock behind it, and end past their last rooms in a scroll stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace YMB::Testing {
namespace {

constexpr std::int32_t kBossDoorCode = 8;
constexpr std::int32_t kWallCode = 1;
constexpr std::size_t kStageHeaderBytes = 40;

// A scroll stop: an attribute code in its O_ form (hundreds digit 1).
bool IsScrollStop(std::int32_t code) { return code / 100 % 10 == 1; }

// Layer 0 of a stage file (attribute codes), with its size; empty when the
// file is not one.
struct AttributeLayer {
  int width = 0;
  int height = 0;
  std::vector<std::int32_t> cells;

  std::int32_t code(int column, int row) const { return cells[static_cast<std::size_t>(row) * width + column] % 10000; }
};

AttributeLayer ReadAttributeLayer(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::int32_t header[10] = {};
  AttributeLayer layer;
  if (!file.read(reinterpret_cast<char*>(header), kStageHeaderBytes) || header[0] <= 0 || header[1] <= 0) return layer;
  std::vector<std::int32_t> cells(static_cast<std::size_t>(header[0]) * static_cast<std::size_t>(header[1]));
  if (!file.read(reinterpret_cast<char*>(cells.data()), static_cast<std::streamsize>(cells.size() * 4))) return layer;
  layer.width = header[0];
  layer.height = header[1];
  layer.cells = std::move(cells);
  return layer;
}

TEST(SimSampleStages, NoBossDoorStandsInAMapsLastColumn) {
  int stages = 0;
  int doors = 0;
  for (const char* folder : {"data/common/stage", "data/stage", "data/stage_p"}) {
    const std::filesystem::path root = std::filesystem::path(YMB_SAMPLE_PLAIN_DIR) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("stage", 0) != 0 || entry.path().extension() != ".dat") continue;
      const AttributeLayer layer = ReadAttributeLayer(entry.path());
      ASSERT_GT(layer.width, 0) << entry.path();
      ++stages;
      for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
          if (layer.code(column, row) != kBossDoorCode) continue;
          ++doors;
          ASSERT_LT(column, layer.width - 1) << folder << "/" << name << " row " << row;
        }
      }
    }
  }
  EXPECT_GE(stages, 16);
  EXPECT_GT(doors, 0);
}

// A player steps right into a door column but not back out of it, nor up or
// down through it (a door stops a fall without landing): with rock behind,
// a player who walks into the door is held there for good.
TEST(SimSampleStages, NoBossDoorHasRockBehindIt) {
  int stages = 0;
  for (const char* folder : {"data/common/stage", "data/stage", "data/stage_p"}) {
    const std::filesystem::path root = std::filesystem::path(YMB_SAMPLE_PLAIN_DIR) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("stage", 0) != 0 || entry.path().extension() != ".dat") continue;
      const AttributeLayer layer = ReadAttributeLayer(entry.path());
      ASSERT_GT(layer.width, 0) << entry.path();
      ++stages;
      for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column + 1 < layer.width; ++column) {
          EXPECT_FALSE(layer.code(column, row) == kBossDoorCode && layer.code(column + 1, row) == kWallCode)
              << folder << "/" << name << " column " << column << " row " << row;
        }
      }
    }
  }
  EXPECT_GE(stages, 16);
}

// The view follows the player until a scroll stop lies just beyond the
// screen's edge, and a map's edge is none: each stage of the game ends in a
// column of rock past its last room, holding that room's far stop in the row
// the view reads for the room (the top row for the top band, else the row
// above the room), so the view stops at the room's end and the player cannot
// walk a boss out of view.
TEST(SimSampleStages, EveryStagesLastColumnHoldsAScrollStop) {
  constexpr int kBandRows = 16;
  constexpr int kScreenColumns = 20;
  int stages = 0;
  for (const char* folder : {"data/common/stage", "data/stage", "data/stage_p"}) {
    for (int stage = 1; stage <= 17; ++stage) {
      char name[32];
      std::snprintf(name, sizeof name, "stage%03d.dat", stage);
      const AttributeLayer layer = ReadAttributeLayer(std::filesystem::path(YMB_SAMPLE_PLAIN_DIR) / folder / name);
      ASSERT_GT(layer.width, kScreenColumns) << folder << "/" << name;
      ++stages;
      const int last = layer.width - 1;
      for (int row = 0; row < layer.height; ++row) {
        const std::int32_t code = layer.code(last, row);
        EXPECT_TRUE(code == kWallCode || IsScrollStop(code)) << folder << "/" << name << " row " << row;
      }
      // Each band whose rooms reach the map's last screen. A shaft a start
      // point's player falls through is no room: a room holds hundreds of
      // open cells, the boss room's entry shaft a few dozen.
      constexpr int kRoomOpenCells = 40;
      for (int band = 0; band * kBandRows < layer.height; ++band) {
        int open = 0;
        for (int row = band * kBandRows; row < (band + 1) * kBandRows && row < layer.height; ++row)
          for (int column = last - kScreenColumns; column < last; ++column) open += layer.code(column, row) == 0;
        if (open < kRoomOpenCells) continue;
        const int stopRow = band == 0 ? 0 : band * kBandRows - 1;
        EXPECT_TRUE(IsScrollStop(layer.code(last, stopRow))) << folder << "/" << name << " band " << band;
      }
    }
  }
  EXPECT_EQ(stages, 3 * 17);
}

}  // namespace
}  // namespace YMB::Testing
