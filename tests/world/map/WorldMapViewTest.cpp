/*
 * Asks the world's map queries about a few cells of a map 30 columns wide and 15 rows high, and
 * checks that the answers follow the world's own stage header, map memory, scroll and screen lock.
 * The fixture sizes header and memory alike; the tests then write single cell codes and query
 * them. In the rectangle checks a pixel position is the cell times 32, so 128 is column 4.
 */
#include <gtest/gtest.h>

#include "world/GameConstants.h"
#include "world/WorldFixture.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB {
namespace {

// The map queries reached through the world object.
class WorldMapViewTest : public Testing::WorldFixture {
 protected:
  WorldMapViewTest() {
    world.stageData().header.width = 30;
    world.stageData().header.height = 15;
    // Rows come first here, while set() takes the column first. Both sizes have to match the
    // header above.
    world.stageMap().memory().allocateMapMemory(15, 30);
  }
  void set(int column, int row, int code) { world.stageMap().setAttribute(world.stageData().header, column, row, code); }
};

TEST_F(WorldMapViewTest, CheckMapRectAnswersFromTheWorldsMap) {
  auto probe = add("probe", Const::PRIORITY_NONE);
  set(3, 3, Const::WALL);
  set(4, 3, Const::SAND);
  EXPECT_EQ(world.checkMapRect(probe.get(), 96, 96, 0, 32, 0, 32, 0, 0), 1);
  EXPECT_EQ(world.checkMapRect(probe.get(), 128, 96, 0, 32, 0, 32, 0, 0), 1);  // sand is a wall to it
  probe->c_sandWall = false;
  EXPECT_EQ(world.checkMapRect(probe.get(), 128, 96, 0, 32, 0, 32, 0, 0), Const::SAND);
  EXPECT_EQ(world.checkMapRect(nullptr, 160, 96, 0, 32, 0, 32, 0, 0), 0);
}

TEST_F(WorldMapViewTest, TheStageRecordAndTheScrollSteerTheTest) {
  auto probe = add("probe", Const::PRIORITY_NONE);
  set(20, 2, Const::WALL);
  EXPECT_EQ(world.checkMapRect(probe.get(), 640, 64, 0, 32, 0, 32, 0, Const::MAPCHECK_OUT_SCREEN_SPACE), 1);
  State().stage.drawValues.scrollX = 1.0;
  EXPECT_EQ(world.checkMapRect(probe.get(), 640, 64, 0, 32, 0, 32, 0, Const::MAPCHECK_OUT_SCREEN_SPACE), 0);
  world.stageData().screenLock = true;
  // The map ends at 15 * 32 = 480 pixels, so a box of 32 pixels from 470 reaches past its floor,
  // to 502.
  EXPECT_EQ(world.checkMapRect(probe.get(), 64, 470, 0, 32, 0, 32, 0, 0), Const::FALL_P);
}

TEST_F(WorldMapViewTest, TheChipDrawingSeesEWaterAndSurfaces) {
  set(2, 2, Const::E_O_WATER);
  set(3, 2, Const::WATER_UP);
  const StageMap::Impl& map = world.stageMap();
  EXPECT_EQ(MapCheck::WaterChipForDrawing(map, world.stageData().header, 2, 2), Const::E_WATER);
  EXPECT_EQ(MapCheck::WaterChipForDrawing(map, world.stageData().header, 3, 2), Const::WATER);
  EXPECT_EQ(MapCheck::WaterChipForDrawing(map, world.stageData().header, 5, 2), 0);
}

}  // namespace
}  // namespace YMB
