// The area map: the routes' shape, the way travelled drawn at once, the step
// by step drawing and the way on to stage play.
#include <gtest/gtest.h>

#include "SceneDriver.h"
#include "scene/map/MapRoute.h"
#include "scene/StageJump.h"
#include "scene/map/MapScene.h"

namespace YMB {
namespace {

int TilesIn(const MapRoute::Grid& grid) {
  int tiles = 0;
  for (int row = 0; row < MapRoute::kRows; ++row)
    for (int column = 0; column < MapRoute::kColumns; ++column) tiles += grid.at(column, row) != MapRoute::kNoTile ? 1 : 0;
  return tiles;
}

bool Inside(MapRoute::Cell cell) {
  return cell.column >= 0 && cell.column < MapRoute::kColumns && cell.row >= 0 && cell.row < MapRoute::kRows;
}

TEST(MapRouteTest, EveryRouteAndBranchStaysOnTheGrid) {
  for (int stage : {10, 14}) {
    const MapRoute::Route route = MapRoute::RouteOfStage(stage);
    MapRoute::Cell main = route.start, branch = route.start;
    int segmentEnds = 0;
    for (int step = 0; step < MapRoute::kSteps; ++step) {
      const auto at = static_cast<std::size_t>(step);
      if (route.directions[at] == MapRoute::Direction::None) break;
      main = MapRoute::Moved(main, route.directions[at]);
      if (route.tiles[at] == MapRoute::kNoTile) {
        ++segmentEnds;
        branch = main;
        continue;
      }
      const MapRoute::Direction own = route.branchDirections[at];
      branch = MapRoute::Moved(branch, own == MapRoute::Direction::None ? route.directions[at] : own);
      EXPECT_TRUE(Inside(main)) << "stage " << stage << " step " << step;
      EXPECT_TRUE(Inside(branch)) << "stage " << stage << " step " << step;
    }
    EXPECT_EQ(segmentEnds, 4) << stage;
  }
}

TEST(MapRouteTest, TheGridRefusesCellsOutsideIt) {
  MapRoute::Grid grid;
  EXPECT_FALSE(grid.set({-1, 0}, 3));
  EXPECT_FALSE(grid.set({0, MapRoute::kRows}, 3));
  EXPECT_FALSE(grid.set({MapRoute::kColumns, 0}, 3));
  EXPECT_TRUE(grid.set({39, 29}, 3));
  EXPECT_EQ(grid.at(39, 29), 3);
  EXPECT_EQ(grid.at(40, 29), MapRoute::kNoTile);
  EXPECT_EQ(TilesIn(grid), 1);
}

TEST(MapRouteTest, OnlyStagesTenToSeventeenHaveARoute) {
  for (int stage : {-3, 0, 1, 9, 18, 40}) {
    EXPECT_FALSE(MapRoute::HasRoute(stage)) << stage;
    EXPECT_EQ(MapRoute::SegmentsBefore(stage), 0) << stage;
    EXPECT_EQ(MapRoute::RouteOfStage(stage).tiles[0], MapRoute::kNoTile) << stage;
  }
  EXPECT_EQ(MapRoute::SegmentsBefore(13), 3);
  EXPECT_EQ(MapRoute::SegmentsBefore(14), 0);
}

class MapSceneTest : public Testing::SceneDriver {
 protected:
  MapScene::Impl& map() { return topAs<MapScene::Impl>(); }
  // Parts of width x height drawn in one frame (tiles 16, markers 64).
  int partsDrawn(int size) {
    kit.clearCalls();
    run(1);
    const std::string sized = ", " + std::to_string(size) + ", " + std::to_string(size) + ", ";
    int count = 0;
    for (const std::string& call : kit.callsStartingWith({"KitDrawImagePart("}))
      count += call.find(sized) != std::string::npos ? 1 : 0;
    return count;
  }
  int blinking() {
    int count = 0;
    for (const auto& marker : map().markers) count += marker.active != -1 && marker.mode == 2 ? 1 : 0;
    return count;
  }
};

TEST_F(MapSceneTest, StageThirteenShowsTheThreeEarlierSegmentsAtOnceAndTheBranchWithItsOwn) {
  State().stage.number = 13;
  start(SceneId::MapScene);
  EXPECT_EQ(TilesIn(map().grid), 13 + 17 + 17);
  EXPECT_EQ(map().routeIndex, 50);
  // Nothing of stage 13's way before the route picture has stood 50 frames.
  run(MapScene::Impl::kStartDelay + 50);
  EXPECT_EQ(TilesIn(map().grid), 47);
  run(150);
  // 31 steps of its own and 11 of the branch.
  EXPECT_EQ(TilesIn(map().grid), 47 + 31 + 11);
  EXPECT_TRUE(map().routeEnded);
}

TEST_F(MapSceneTest, StageTenHasItsThunderFirstAndNoWayTravelled) {
  State().stage.number = 10;
  start(SceneId::MapScene);
  EXPECT_EQ(map().counter, -81);
  EXPECT_EQ(TilesIn(map().grid), 0);
  EXPECT_EQ(blinking(), 2);  // the stage's marker and the castle's
  run(3);
  EXPECT_TRUE(map().thunderFlash);
}

TEST_F(MapSceneTest, TheStageFollows81FramesAfterTheRouteEnds) {
  State().stage.number = 11;
  start(SceneId::MapScene);
  int ended = -1;
  for (int frame = 1; frame < 2000 && topId() == SceneId::MapScene; ++frame) {
    run(1);
    if (ended < 0 && topId() == SceneId::MapScene && map().routeEnded) ended = frame;
    if (topId() != SceneId::MapScene) {
      // The scene's 81st frame counting the one the route ended in.
      EXPECT_EQ(frame - ended + 1, 81);
      break;
    }
  }
  EXPECT_EQ(topId(), SceneId::MainScene);
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().stage.loadTimes.minimumLoadMs, 500u);
}

TEST_F(MapSceneTest, AStageWithoutARouteDrawsNoneAndStillLeadsOn) {
  State().stage.number = 5;
  start(SceneId::MapScene);
  EXPECT_EQ(blinking(), 0);
  EXPECT_EQ(runUntilChange(1000), MapScene::Impl::kStartDelay + 51 + 81 + 1);
  EXPECT_EQ(TilesIn(MapRoute::Grid{}), 0);
  EXPECT_EQ(topId(), SceneId::MainScene);
}

TEST_F(MapSceneTest, TheSecondMapHoldsItsWavesPhaseOverTheRoute) {
  State().stage.number = 15;
  State().stage.timeStopped = 0;
  start(SceneId::MapScene);
  EXPECT_EQ(TilesIn(map().grid), 13);
  EXPECT_EQ(map().wave.enabled, 1);
  EXPECT_EQ(blinking(), 2);  // marker 2 and marker 3
  run(MapScene::Impl::kStartDelay + 3);
  EXPECT_EQ(State().stage.timeStopped, 1);
}

// The first map (stages 10 to 13), which no route of the flow asks for: its
// pictures are loaded, the first stands over the whole screen, and the
// route picture then carries the way's tiles and the markers.
TEST_F(MapSceneTest, TheFirstMapDrawsItsPictureThenTheWayAndTheMarkers) {
  State().stage.number = 11;
  kit.clearCalls();
  start(SceneId::MapScene);
  for (const char* name : {"kolvenar_map.bmp", "kolvenar_map2.bmp", "kolvenar_line.bmp", "kolvenar_point.bmp"})
    EXPECT_EQ(countCalls(std::string("KitLoadImage(\"data/common/graphic/map/") + name + "\""), 1) << name;
  run(1);  // the noise transition in
  kit.clearCalls();
  run(1);
  EXPECT_EQ(countCalls("KitDrawImagePart(0, 0, 0, 0, 640, 480, "), 1);
  EXPECT_EQ(countCalls("KitDrawImagePart("), 1);
  run(MapScene::Impl::kStartDelay + 100);
  ASSERT_TRUE(map().routeStarted);
  EXPECT_GT(partsDrawn(16), 0);
  EXPECT_EQ(countCalls("KitDrawImagePart(0, 0, 0, 0, 640, 480, "), 1);
  EXPECT_GT(partsDrawn(64), 0);
}

// A jump from the title's stage-jump page straight to stage 15: the first
// picture stands alone for its eight seconds; the route picture then shows
// stage 14's way at once with the four markers, and stage 15's way step by
// step.
TEST_F(MapSceneTest, AJumpToStage15ShowsTheWayTravelledAndTheMarkersWithTheRoutePicture) {
  ASSERT_EQ(StageJump::Begin(15), SceneId::MapScene);
  start(SceneId::MapScene);
  run(MapScene::Impl::kStartDelay - 1);
  EXPECT_EQ(partsDrawn(16), 0);
  EXPECT_EQ(partsDrawn(64), 0);
  EXPECT_FALSE(map().routeStarted);
  run(1);
  EXPECT_TRUE(map().routeStarted);
  EXPECT_EQ(partsDrawn(16), 13);
  EXPECT_EQ(partsDrawn(64), 4);
  run(100);
  EXPECT_TRUE(map().routeEnded);
  EXPECT_EQ(partsDrawn(16), 13 + 12);
  EXPECT_EQ(partsDrawn(64), 4);
}

}  // namespace
}  // namespace YMB
