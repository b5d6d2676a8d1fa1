#include "app/stagedraw/MapEffectSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MapEffectSurfaceTest : public Testing::DrawingFixture {
 protected:
  MapEffectSurfaceTest() {
    world.pictures.waterChips = 50;
    world.pictures.magmaChips = 51;
    world.pictures.cloudChips = 52;
  }
  std::vector<std::string> draws() const {
    return kit.callsStartingWith({"KitDrawImagePart", "KitDrawImagePartStretched"});
  }
  Testing::FakeStageDrawContext world;
};

TEST(MapEffectCountersTest, CloudFramesAndTheTriangleWaves) {
  std::vector<int> frames;
  for (int counter = 0; counter < 72; counter += 12) frames.push_back(Draw::CloudFrame(counter));
  EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3, 2, 1));
  EXPECT_DOUBLE_EQ(Draw::Tri100(50), 0.25);
  EXPECT_DOUBLE_EQ(Draw::Tri100(75), 0.125);
  EXPECT_DOUBLE_EQ(Draw::Tri100(100), 0.0);
  EXPECT_DOUBLE_EQ(Draw::Tri200(100), 0.25);
}

TEST_F(MapEffectSurfaceTest, AStageWithoutAnimatedChipsDrawsNothing) {
  for (int pass = 0; pass < 4; ++pass) Draw::MapEffectSurface(world, pass, 0, 0);
  EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(MapEffectSurfaceTest, NoWaterBodyAtLevelZeroAndABodyDownToANegativeLevel) {
  world.fields.chipGroups.water = true;
  world.setChip(Draw::ChipLayer::Over, 1, 1, -90002);  // water row 9, frame offset 2
  Draw::MapEffectSurface(world, 3, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(32, 32, 64, 0, 32, 32, 50, 1, 0)"));
  kit.clearCalls();
  world.fields.waterLevel = -100;
  Draw::MapEffectSurface(world, 3, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(32, 32, 64, 0, 32, 32, 50, 1, 0)",
                                   "KitDrawImagePartStretched(0, 0, 640, 100, 0, 32, 32, 32, 50, 1)"));
}

// The body reaches from the screen's top down to the level line, wherever
// the view stands: with the view 64 pixels down the map, a level of -300
// ends 236 pixels down the screen.
TEST_F(MapEffectSurfaceTest, ABodyForANegativeLevelEndsAtTheLevelLineWhereverTheViewStands) {
  world.fields.chipGroups.water = true;
  world.setChip(Draw::ChipLayer::Over, 1, 3, -90000);
  world.fields.waterLevel = -300;
  State().stage.drawValues.scrollY = -64;
  Draw::MapEffectSurface(world, 3, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(32, 32, 0, 0, 32, 32, 50, 1, 0)",
                                   "KitDrawImagePartStretched(0, 0, 640, 236, 0, 32, 32, 32, 50, 1)"));
}

// A water chip's frame offset above 3 takes its cell two rows down the
// picture and four columns back: the second half of each row's frames.
TEST_F(MapEffectSurfaceTest, WaterChipsPastFrameOffsetThreeTakeTheRowsBelow) {
  world.fields.chipGroups.water = true;
  State().stage.drawValues.animationCounter = 8;  // frame 1
  const struct {
    int code;
    const char* drawn;  // at column c, row 1: its source cell
  } cells[] = {
      {-90003, "KitDrawImagePart(32, 32, 128, 0, 32, 32, 50, 1, 0)"},  // offset 3: column 4, its own row
      {-90004, "KitDrawImagePart(64, 32, 32, 64, 32, 32, 50, 1, 0)"},  // offset 4: column 1, row 2
      {-100005, "KitDrawImagePart(96, 32, 64, 96, 32, 32, 50, 1, 0)"},  // row 10, offset 5: column 2, row 3
      {-100000, "KitDrawImagePart(128, 32, 32, 32, 32, 32, 50, 1, 0)"},  // row 10, offset 0: column 1, row 1
  };
  std::vector<std::string> expected;
  for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
    world.setChip(Draw::ChipLayer::Over, c + 1, 1, cells[c].code);
    expected.push_back(cells[c].drawn);
  }
  Draw::MapEffectSurface(world, 3, 0, 0);
  EXPECT_EQ(draws(), expected);
}

// A cell the stones marked (water attribute 1009) draws the marked water's
// picture where the stage loaded one, and the stage's own water where not.
TEST_F(MapEffectSurfaceTest, MarkedWaterDrawsItsOwnPictureOrTheStagesWater) {
  world.fields.chipGroups.water = true;
  world.setChip(Draw::ChipLayer::Over, 1, 1, -90002);
  world.water[Testing::FakeStageDrawContext::kWidth + 1] = 1009;  // column 1, row 1
  for (const auto& [alternative, drawn] : {std::pair{-1, 50}, std::pair{53, 53}}) {
    kit.clearCalls();
    world.pictures.waterAlternative = alternative;
    Draw::MapEffectSurface(world, 3, 0, 0);
    EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(32, 32, 64, 0, 32, 32, " + std::to_string(drawn) + ", 1, 0)"));
  }
}

TEST_F(MapEffectSurfaceTest, AWaterBodyFarOffTheScreenDrawsNothingAndOverflowsNothing) {
  world.fields.chipGroups.water = true;
  world.fields.waterLevel = 5;
  State().stage.drawValues.scrollY = 2'000'000'000;
  State().stage.drawValues.scrollX = -2'000'000'000.0;
  Draw::MapEffectSurface(world, 3, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());
  // Near the top the body's columns still line up with the chips.
  State().stage.drawValues.scrollY = -100;
  State().stage.drawValues.scrollX = -40.0;
  Draw::MapEffectSurface(world, 3, 0, 0);
  ASSERT_FALSE(draws().empty());
  EXPECT_EQ(draws().front(), "KitDrawImagePart(-8, -131, 0, 0, 32, 32, 50, 1, 0)");
}

TEST_F(MapEffectSurfaceTest, MagmaSparksOnEvenCountsOnlyAndNotWhileTimeStands) {
  world.fields.chipGroups.magma = true;
  world.setChip(Draw::ChipLayer::Back, 2, 3, -190001);
  for (int counter = 0; counter < 4; ++counter) {
    State().stage.drawValues.animationCounter = counter;
    Draw::MagmaSparks(world, true);
  }
  ASSERT_EQ(world.effects.size(), 2u);
  for (const std::string& effect : world.effects) EXPECT_EQ(effect.rfind("63 80 ", 0), 0u) << effect;
  State().stage.timeStopped = 1;
  State().stage.drawValues.animationCounter = 4;
  Draw::MagmaSparks(world, true);
  EXPECT_EQ(world.effects.size(), 2u);
  State().enemy.bossBattleStep = 50;  // a boss battle lets them run
  Draw::MagmaSparks(world, true);
  EXPECT_EQ(world.effects.size(), 3u);
}

TEST_F(MapEffectSurfaceTest, MagmaSparksComeFromTheShownLayersAndNotFromTheDrawing) {
  world.fields.chipGroups.magma = true;
  world.setChip(Draw::ChipLayer::Back, 2, 3, -190001);
  world.setChip(Draw::ChipLayer::Over, 4, 3, -190001);
  for (int pass = 0; pass < 3; ++pass) Draw::MapEffectSurface(world, pass, 0, 0);
  EXPECT_TRUE(world.effects.empty());
  // With the main chip layer hidden only the over layer throws.
  Draw::MagmaSparks(world, false);
  EXPECT_EQ(world.effects.size(), 1u);
  Draw::MagmaSparks(world, true);
  EXPECT_EQ(world.effects.size(), 3u);
  world.fields.skipOverChipSurface = 1;
  Draw::MagmaSparks(world, true);
  EXPECT_EQ(world.effects.size(), 4u);
}

TEST_F(MapEffectSurfaceTest, TheBackLayerLeavesACellToAnAnimatedFrontChip) {
  world.fields.chipGroups.cloud = true;
  world.setChip(Draw::ChipLayer::Back, 0, 0, -10001);
  world.setChip(Draw::ChipLayer::Front, 0, 0, -10002);
  Draw::MapEffectSurface(world, 0, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());
  Draw::MapEffectSurface(world, 1, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 64, 0, 32, 32, 52, 1, 0)"));
}

}  // namespace
}  // namespace YMB
