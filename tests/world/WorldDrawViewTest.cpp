// What the stage drawing routines read of the world through its drawing face:
// the map view over the stage map, the stage's drawing fields, the background
// scroll and the player's after-image trail.
#include <gtest/gtest.h>

#include "WorldFixture.h"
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
  EXPECT_EQ(view().chip(Draw::ChipLayer::Back, 1, 2), 10003);
  EXPECT_EQ(view().chip(Draw::ChipLayer::Front, 1, 2), 20004);
  EXPECT_EQ(view().chip(Draw::ChipLayer::Over, 1, 2), 0);
  EXPECT_EQ(view().chip(Draw::ChipLayer::Back, 1, 3), 0);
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
