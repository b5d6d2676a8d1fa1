// What the stage drawing routines read of the world through its drawing face:
// the map view over the stage map, the stage's drawing fields, the background
// scroll and the player's after-image trail.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "WorldFixture.h"
#include "support/TestWorkingFolder.h"
#include "world/camera/Camera.h"

namespace YMB::Testing {
namespace {

class WorldDrawViewTest : public WorldFixture {
 protected:
  Draw::StageDrawContext& view() { return world; }

  // A 4 x 3 map held by the world's stage map.
  void loadSmallMap() {
    world.stageData().header.width = 4;
    world.stageData().header.height = 3;
    world.stageMap().memory().allocateMapMemory(3, 4);
    ASSERT_TRUE(world.stageMap().memory().valid());
  }
};

TEST_F(WorldDrawViewTest, MapViewReadsTheStageMapWithinTheStageSize) {
  EXPECT_FALSE(view().mapLoaded());
  EXPECT_EQ(view().attribute(0, 0), 0);
  view().setAttribute(0, 0, 1);  // no map: nothing happens
  loadSmallMap();
  EXPECT_TRUE(view().mapLoaded());
  EXPECT_EQ(view().mapWidth(), 4);
  EXPECT_EQ(view().mapHeight(), 3);

  view().setAttribute(2, 1, 1009);
  EXPECT_EQ(view().attribute(2, 1), 1009);
  EXPECT_EQ(world.stageMap().attributeAt(world.stageData().header, 2, 1), 1009);
  view().setAttribute(4, 1, 5);  // outside: nothing
  EXPECT_EQ(view().attribute(4, 1), 0);
  EXPECT_EQ(view().attribute(-1, 0), 0);

  world.stageMap().memory().cell(static_cast<int>(MapLayer::BackChip), 1, 2) = 10003;
  world.stageMap().memory().cell(static_cast<int>(MapLayer::FrontChip), 1, 2) = 20004;
  const Draw::MapCells cells = view().mapCells();
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 1, 2), 10003);
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Front, 1, 2), 20004);
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Over, 1, 2), 0);
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 1, 3), 0);
}

// The drawing loops read many cells through one view of the map: every cell,
// inside and around the map, must read what the stage map holds there. In the
// map's own terms: the raw cell (0 outside the stage or its memory); a chip
// only when the transparent-chip table, if there is one, has its sheet row
// and column (a chip value is sheet row x 10000 + sheet column; animated
// groups, negative, always pass); an opaque front chip where the table's flag
// of a positive chip is 0.
void ExpectViewReadsTheMap(TaskSystem::Impl& world, const char* label) {
  SCOPED_TRACE(label);
  const StageMap::Impl& map = world.stageMap();
  const StageFile::Header& header = world.stageData().header;
  const TransChipTable& table = map.transChips();
  const auto sheetChip = [&table](int code) {
    if (table.columns() < 1) return code;
    return code / 10000 < table.rows() && code % 10000 < table.columns() ? code : 0;
  };
  const auto opaque = [&table](int code) {
    const int row = code / 10000;
    const int column = code % 10000;
    return table.columns() > 0 && code > 0 && row < TransChipTable::kSide && column < TransChipTable::kSide &&
           table.flags()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 0;
  };
  const std::pair<Draw::ChipLayer, MapLayer> chipLayers[] = {{Draw::ChipLayer::Back, MapLayer::BackChip},
                                                             {Draw::ChipLayer::Front, MapLayer::FrontChip},
                                                             {Draw::ChipLayer::Over, MapLayer::ThirdChip}};
  const Draw::MapCells cells = world.mapCells();
  for (int row = -2; row < 9; ++row) {
    for (int column = -2; column < 10; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      for (const auto& [drawLayer, mapLayer] : chipLayers) {
        EXPECT_EQ(cells.chip(drawLayer, column, row), sheetChip(map.cellAt(header, mapLayer, column, row)));
      }
      EXPECT_EQ(cells.isOpaqueFrontChip(column, row),
                opaque(sheetChip(map.cellAt(header, MapLayer::FrontChip, column, row))));
      EXPECT_EQ(cells.attribute(column, row), map.attributeAt(header, column, row));
    }
  }
}

// The transparent-chip table of chip set 7: 3 sheet columns and 2 rows, flags
// column by column, 0 for an opaque sheet cell.
void WriteThreeByTwoTable(const Testing::TestWorkingFolder& folder) {
  std::string bytes;
  for (const std::int32_t word : {3, 2, 0, 1, 1, 0, 0, 0}) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift));
  }
  folder.write("data/graphic/mapchip/transchip007.dat", bytes);
}

TEST_F(WorldDrawViewTest, TheMapCellsViewReadsEveryCellOfTheMap) {
  ExpectViewReadsTheMap(world, "no map");
  // Memory of 6 x 5 cells; codes in and past the sheet, animated groups,
  // opaque and transparent front chips.
  world.stageMap().memory().allocateMapMemory(5, 6);
  ASSERT_TRUE(world.stageMap().memory().valid());
  static constexpr int kCodes[] = {0, 1, 2, 3, 10000, 10001, 10002, 20001, 5, -10003, -210001, 10100};
  int k = 0;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column, ++k) {
      StageMapMemory& memory = world.stageMap().memory();
      memory.cell(static_cast<int>(MapLayer::Attribute), column, row) = 1000 + k;
      memory.cell(static_cast<int>(MapLayer::BackChip), column, row) = kCodes[k % 12];
      memory.cell(static_cast<int>(MapLayer::FrontChip), column, row) = kCodes[(k * 5 + 1) % 12];
      memory.cell(static_cast<int>(MapLayer::ThirdChip), column, row) = kCodes[(k * 7 + 3) % 12];
    }
  }
  struct Size {
    int width;
    int height;
    const char* label;
  };
  static constexpr Size kSizes[] = {{6, 5, "the memory's size"}, {4, 3, "a stage smaller than its memory"},
                                    {9, 8, "a stage larger than its memory"}, {0, 5, "no columns"}};
  for (const Size& size : kSizes) {
    world.stageData().header.width = size.width;
    world.stageData().header.height = size.height;
    ExpectViewReadsTheMap(world, size.label);
  }
  world.stageData().header.width = 6;
  world.stageData().header.height = 5;
  const Testing::TestWorkingFolder folder{"ymb_draw_view"};
  WriteThreeByTwoTable(folder);
  world.stageMap().loadTransChip(7);
  const TransChipTable& table = world.stageMap().transChips();
  ASSERT_EQ(table.columns(), 3);
  ASSERT_EQ(table.flags()[0][2], 0);  // chip 2 is opaque
  ASSERT_EQ(table.flags()[1][0], 1);  // chip 10000 is not
  ExpectViewReadsTheMap(world, "with a transparent-chip table");
  // A few cells in plain numbers.
  const Draw::MapCells cells = view().mapCells();
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 4, 0), 10000);
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 3, 0), 0);       // 3: the sheet has columns 0 to 2
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 1, 1), 0);       // 20001: and rows 0 and 1
  EXPECT_EQ(cells.chip(Draw::ChipLayer::Back, 3, 1), -10003);  // an animated group
  EXPECT_TRUE(cells.isOpaqueFrontChip(5, 0));                  // front chip 2
  EXPECT_FALSE(cells.isOpaqueFrontChip(3, 0));                 // front chip 10000

  // The view reads the map as it stands, including writes made through it.
  view().setAttribute(2, 2, 16);
  EXPECT_EQ(cells.attribute(2, 2), 16);
}

TEST_F(WorldDrawViewTest, DrawingFieldsAreTheStageRecords) {
  view().stageFields().fog = 1;
  EXPECT_EQ(world.stageData().drawFields.fog, 1);
  world.stageData().setVerticalSection(true);
  EXPECT_EQ(view().stageFields().scrollY, 1);
  EXPECT_EQ(&view().backgroundLayers(), &world.backgroundLayers());
}

TEST_F(WorldDrawViewTest, BackgroundScrollFollowsTheOriginOrTheTransition) {
  State().stage.drawValues.backgroundOrigin = {-32, -96};
  State().stage.drawValues.scrollX = -700.6;
  State().stage.drawValues.scrollY = -200;
  const Draw::ScrollOffset offset = view().backgroundScroll();
  EXPECT_EQ(offset.x, -668);
  EXPECT_EQ(offset.y, -104);
  State().stage.gameMode = GameMode::TransitionLeft;
  State().stage.transition.startScrollX = -640.0;
  EXPECT_EQ(view().backgroundScroll().x, -60);
  EXPECT_TRUE(view().isScrolling());
}

TEST_F(WorldDrawViewTest, TheBackgroundScrollIsAReadingOfTheCamera) {
  State().stage.drawValues.backgroundOrigin = {-32, -96};
  State().stage.drawValues.scrollX = -700.6;
  State().stage.drawValues.scrollY = -200;
  // The layers ask for it while they draw: it must keep nothing.
  const Camera camera;
  int x = 0;
  int y = 0;
  camera.backgroundScroll(&x, &y);
  EXPECT_EQ(x, -668);
  EXPECT_EQ(y, -104);
  camera.backgroundScroll(nullptr, &y);
  EXPECT_EQ(y, -104);
}

TEST_F(WorldDrawViewTest, SharedOperationsAnswerAlikeThroughEveryFace) {
  world.setQuakeOffsets(3, -2);
  ICtxDraw& draw = world;
  EXPECT_EQ(draw.quakeOffsetX(), 3);
  EXPECT_EQ(view().quakeOffsetY(), -2);
  EXPECT_FALSE(view().isBossAlive());
  auto boss = add("boss", 22);
  State().enemy.bossTask = boss;
  EXPECT_TRUE(draw.isBossAlive());
  EXPECT_TRUE(view().isBossAlive());
}

}  // namespace
}  // namespace YMB::Testing
