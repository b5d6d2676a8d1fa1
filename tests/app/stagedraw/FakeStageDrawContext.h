/*
 * Lets a test set up the world through public members, run a drawing routine and read the outcome
 * from those same members. The interface's accessors only pass these members on, so whatever a
 * routine writes stays visible to the test. Cells outside the map read as 0, and writes to them
 * through the interface are dropped. The map view is put together anew on each request from the
 * arrays and the list of transparent codes.
 */
#pragma once
// A stage world for the drawing routines: a 30 x 20 map held in plain arrays,
// handed out as the map view the world hands out (chips read through the
// transparent-chip rule), and a log of the effects and trails the routines
// asked for.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Testing {

class FakeStageDrawContext : public Draw::StageDrawContext {
 public:
  static constexpr int kWidth = 30;
  static constexpr int kHeight = 20;

  // Returned by reference, as are the three below: the routines keep their progress in these
  // records from one frame to the next.
  StageDrawFields& stageFields() override { return fields; }
  BackgroundLayerRecord& backgroundLayers() override { return layers; }
  StageEffectTables& effectTables() override { return tables; }
  StagePictures& stagePictures() override { return pictures; }

  bool mapLoaded() const override { return loaded; }
  int mapWidth() const override { return kWidth; }
  int mapHeight() const override { return kHeight; }
  int attribute(int column, int row) const override {
    return inside(column, row) ? attributes[index(column, row)] : 0;
  }
  // Writes outside the map are ignored, so a routine may touch neighbours of an edge cell without
  // checking.
  void setAttribute(int column, int row, int code) override {
    if (inside(column, row)) attributes[index(column, row)] = code;
  }
  int waterChip(int column, int row) const override {
    return inside(column, row) ? water[index(column, row)] : 0;
  }
  // The arrays, and a table of tableColumns x tableRows sheet cells, opaque
  // but for the transparent codes.
  Draw::MapCells mapCells() const override {
    // The table outlives the call, so it is emptied first. Otherwise a code taken off the list
    // would stay transparent.
    for (auto& sheetRow : opacity_) sheetRow.fill(0);
    for (const int code : transparentCodes) {
      const int sheetRow = code / Draw::kChipRowFactor;
      const int sheetColumn = code % Draw::kChipRowFactor;
      // The sheet row is the code divided by the row factor and the column is the remainder.
      // Negative codes do occur in the map and would turn into huge indexes in the casts below, so
      // they are kept out along with cells beyond the table.
      if (code > 0 && sheetRow < Draw::kChipTableSide && sheetColumn < Draw::kChipTableSide) {
        opacity_[static_cast<std::size_t>(sheetRow)][static_cast<std::size_t>(sheetColumn)] = 1;
      }
    }
    // Built from pointers into this object, which must therefore outlive the view. The fourth
    // layer has no array here, and water is handed out only through waterChip.
    return Draw::MapCells({.layers = {attributes.data(), back.data(), front.data(), nullptr, over.data()},
                           .stride = kWidth,
                           .columns = kWidth,
                           .rows = kHeight,
                           .tableColumns = tableColumns,
                           .tableRows = tableRows,
                           .opacity = &opacity_});
  }

  bool isScrolling() const override { return scrolling; }
  bool isBossAlive() const override { return bossAlive; }
  // Kept apart from bossAlive: a test can have a living boss without giving it a box.
  std::optional<Draw::TaskBox> currentBossBox() const override { return boss; }
  int quakeOffsetX() const override { return quakeX; }
  int quakeOffsetY() const override { return quakeY; }
  bool quakeRuns() const override { return quaking; }
  Draw::ScrollOffset backgroundScroll() const override { return background; }

  // Written as kind, parameter, x, y, so kind 5 with parameter 3 is logged with "5 3 " in front of
  // the position. The parameter comes before the place, unlike in the argument list.
  void fireEffects(int kind, Point at, int parameter) override {
    effects.push_back(std::to_string(kind) + " " + std::to_string(parameter) + " " + std::to_string(at.x) + " " +
                      std::to_string(at.y));
  }
  void recordShotTrail(int shiftX, int shiftY) override {
    trails.push_back(std::to_string(shiftX) + " " + std::to_string(shiftY));
  }

  // For setting up tests only and without a range check, so the cell must lie on the map. Column
  // 30 of row 0 would give index 30, which is the first cell of row 1.
  void setChip(Draw::ChipLayer layer, int column, int row, int code) { cells(layer)[index(column, row)] = code; }

  StageDrawFields fields;
  BackgroundLayerRecord layers;
  StageEffectTables tables;
  StagePictures pictures;
  bool loaded = true;
  // A full sheet unless a test narrows it.
  int tableColumns = Draw::kChipTableSide;
  int tableRows = Draw::kChipTableSide;
  std::vector<int> transparentCodes;  // front codes whose transparent-chip flag is 1
  std::array<int, kWidth * kHeight> back{};
  std::array<int, kWidth * kHeight> front{};
  std::array<int, kWidth * kHeight> over{};
  std::array<int, kWidth * kHeight> attributes{};
  std::array<int, kWidth * kHeight> water{};
  bool scrolling = false;
  bool bossAlive = false;
  std::optional<Draw::TaskBox> boss;
  int quakeX = 0;
  int quakeY = 0;
  bool quaking = false;
  Draw::ScrollOffset background;
  std::vector<std::string> effects;
  std::vector<std::string> trails;

 private:
  static bool inside(int column, int row) { return column >= 0 && column < kWidth && row >= 0 && row < kHeight; }
  // Row by row: cell (3, 4) is 4 * 30 + 3 = 123, and the last one, (29, 19), is 599. It matches
  // the stride given to the map view.
  static std::size_t index(int column, int row) { return static_cast<std::size_t>(row * kWidth + column); }
  // Every layer other than Back and Front ends up in the over array.
  std::array<int, kWidth * kHeight>& cells(Draw::ChipLayer layer) {
    return layer == Draw::ChipLayer::Back ? back : layer == Draw::ChipLayer::Front ? front : over;
  }
  // Mutable because mapCells is const but has to rebuild the table, and a member because the view
  // is given its address.
  mutable Draw::ChipOpacityFlags opacity_{};
};

}  // namespace YMB::Testing
