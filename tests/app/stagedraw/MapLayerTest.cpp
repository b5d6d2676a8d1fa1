/*
 * Compares the recorded kit calls with what a background layer should draw at a given scroll, room
 * transition, boss or flicker state. A test fills the fake world and the global State(), then runs
 * AdvanceMapLayer for the step or MapLayer for the draw. The step moves the cross-fade and the
 * flicker, and the draw only reads them. Recorded calls pile up until clearCalls, so a test that
 * compares two draws has to clear between them.
 */
#include "app/stagedraw/MapLayer.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Draw::LayerKind;

class MapLayerTest : public Testing::DrawingFixture {
 protected:
  // Pictures 20, 21 and 22 differ so that a call's text tells which layer, and which of the long
  // layer's two pictures, it came from.
  MapLayerTest() {
    BackgroundLayer& middle = world.layers.middleLayer;
    middle.picture = 20;
    middle.id = 5;
    middle.width = 640;
    BackgroundLayer& longLayer = world.layers.longLayer;
    longLayer.picture = 21;
    longLayer.secondPicture = 22;
    longLayer.id = 6;
    longLayer.width = 1280;
  }

  std::vector<std::string> draws() const { return kit.callsStartingWith({"KitDrawImagePart", "KitSetDrawArea"}); }

  Testing::FakeStageDrawContext world;
};

TEST_F(MapLayerTest, RateZeroScrollsLikeRateOne) {
  State().stage.drawValues.scrollX = -100.0;
  world.layers.middleLayer.rate = 1.0f;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  const std::vector<std::string> rateOne = draws();
  kit.clearCalls();
  world.layers.middleLayer.rate = 0.0f;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  EXPECT_EQ(draws(), rateOne);
  // x = -100 < 1: columns 100..640 at 0, columns 0..100 at 540.
  EXPECT_THAT(rateOne, ElementsAre("KitDrawImagePart(0, 0, 100, 0, 540, 480, 20, 1, 0)",
                                   "KitDrawImagePart(540, 0, 0, 0, 100, 480, 20, 1, 0)"));
}

// The pieces are 502 and 10 rows high, so the picture loops after 512 rows and not after the 480
// of the screen. With y = -10 the draw starts at source row 10, and the first 10 rows follow at
// 502.
TEST_F(MapLayerTest, AVerticalLoopShowsTheLowerRowsAboveTheUpperOnes) {
  world.fields.scrollY = 1;
  State().stage.drawValues.scrollY = -10;
  State().stage.drawValues.scrollX = 0.0;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 0, 10, 640, 502, 20, 1, 0)",
                                   "KitDrawImagePart(0, 502, 0, 0, 640, 10, 20, 1, 0)"));
}

TEST_F(MapLayerTest, AMissingPictureOrIdZeroDrawsNothing) {
  world.layers.middleLayer.width = 0;
  State().stage.drawValues.scrollX = -37.0;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  world.layers.middleLayer.width = -5;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  world.layers.middleLayer.width = 640;
  world.layers.middleLayer.id = 0;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  // Nothing was cleared in between, so this one check covers width 0, width -5 and id 0 together.
  EXPECT_THAT(draws(), IsEmpty());
}

TEST_F(MapLayerTest, IdZeroIncomingShowsOnlyTheOutgoingMiddleButContinuesTheLongLayer) {
  world.scrolling = true;
  State().stage.gameMode = GameMode::TransitionLeft;
  State().stage.drawValues.scrollX = 200.0;
  State().stage.drawValues.transitionPosition = 100;
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  const auto middle = kit.callsStartingWith({"KitDrawImagePart"});
  for (const std::string& call : middle) EXPECT_NE(call.find(", 20, 1,"), std::string::npos) << call;
  // The loop above passes on an empty list, so the count is what proves that the outgoing picture
  // was drawn.
  EXPECT_EQ(middle.size(), 2u);
  kit.clearCalls();
  Draw::MapLayer(world, LayerKind::Long, 0, 0);
  // Two outgoing pieces and the continuation into the next room.
  EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart"}).size(), 3u);
}

TEST_F(MapLayerTest, AFixedPictureOnBothSidesIsDrawnOnceUnscrolled) {
  world.scrolling = true;
  world.layers.middleLayer.id = 850;
  world.layers.middleLayer.incomingId = {850, 850, 850, 850};
  // If the picture still moved with the scroll, -333 would show in the target x or the source x.
  State().stage.drawValues.scrollX = -333.0;
  for (GameMode mode : {GameMode::TransitionLeft, GameMode::TransitionRight, GameMode::TransitionUp, GameMode::TransitionDown}) {
    kit.clearCalls();
    State().stage.gameMode = mode;
    Draw::MapLayer(world, LayerKind::Middle, 0, 0);
    EXPECT_THAT(kit.callsStartingWith({"KitDrawImagePart"}),
                ElementsAre("KitDrawImagePart(0, 0, 0, 0, 640, 480, 20, 1, 0)"))
        << mode;
  }
}

TEST_F(MapLayerTest, TheLongLayerTakesItsSecondPictureInSomeBossesLastPhase) {
  world.bossAlive = true;
  State().enemy.currentBoss.kind = 10200;
  State().enemy.currentBoss.life = 3;
  // Life equal to cruelLife already counts as the last phase.
  State().enemy.currentBoss.cruelLife = 3;
  Draw::MapLayer(world, LayerKind::Long, 0, 0);
  for (const std::string& call : draws()) EXPECT_NE(call.find(", 22, 0,"), std::string::npos) << call;
  kit.clearCalls();
  State().stage.number = 16;
  Draw::MapLayer(world, LayerKind::Long, 0, 0);
  for (const std::string& call : draws()) EXPECT_NE(call.find(", 21, 0,"), std::string::npos) << call;
}

TEST_F(MapLayerTest, TheCrossFadeMovesInTheStepAndTheDrawOnlyReadsIt) {
  world.bossAlive = true;
  State().enemy.currentBoss.kind = 11500;
  State().player.record.reversedGravityF = true;
  // The steps run with the frame marked as skipped, since the fade must not depend on drawing. Ten
  // steps to 0.2 make 0.02 a step, and twenty steps back end at 0, not below it.
  State().shell.frameSkipFlag = 1;
  for (int frame = 0; frame < 10; ++frame) Draw::AdvanceMapLayer(world, LayerKind::Long);
  EXPECT_FLOAT_EQ(world.fields.crossFade, 0.2f);
  EXPECT_THAT(calls(), IsEmpty());
  State().player.record.reversedGravityF = false;
  for (int frame = 0; frame < 20; ++frame) Draw::AdvanceMapLayer(world, LayerKind::Long);
  EXPECT_FLOAT_EQ(world.fields.crossFade, 0.0f);
  // Only the long layer moves it; the draws of both layers leave it.
  world.fields.crossFade = 0.5f;
  State().shell.frameSkipFlag = 0;
  Draw::AdvanceMapLayer(world, LayerKind::Middle);
  Draw::MapLayer(world, LayerKind::Long, 0, 0);
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  EXPECT_FLOAT_EQ(world.fields.crossFade, 0.5f);
}

TEST_F(MapLayerTest, TheFlickerRestartsEveryEightCounts) {
  world.layers.middleLayer.id = 302;
  // Count 8 begins a new fall: 0.025 below 1 gives 0.975. Count 12 brings the value up to 1 again,
  // and flickerAfterMiddle keeps what the middle layer's step left.
  State().stage.drawValues.animationCounter = 8;
  Draw::AdvanceMapLayer(world, LayerKind::Middle);
  EXPECT_FLOAT_EQ(world.fields.flickerValue, 0.975f);
  State().stage.drawValues.animationCounter = 12;
  Draw::AdvanceMapLayer(world, LayerKind::Middle);
  EXPECT_FLOAT_EQ(world.fields.flickerValue, 1.0f);
  EXPECT_FLOAT_EQ(world.fields.flickerAfterMiddle, 1.0f);
}

// Each pass shows the flicker as the step left it for that pass, though the
// later layers moved it on; the draw moves it no further.
TEST_F(MapLayerTest, EachPassShowsTheFlickerItsStepLeft) {
  world.fields.flicker = 1;
  State().stage.drawValues.animationCounter = 9;  // falling: 1 at count 8, then down
  world.fields.flickerValue = 0.9f;
  Draw::AdvanceMapLayer(world, LayerKind::Long);    // the first pass of a layer other than the middle does not move it
  Draw::AdvanceMapLayer(world, LayerKind::Middle);  // 0.875
  world.fields.flickerValue = 0.5f;                 // as if a later layer had moved it
  Draw::MapLayer(world, LayerKind::Long, 0, 0);
  Draw::MapLayer(world, LayerKind::Middle, 0, 0);
  const std::vector<std::string> brights = kit.callsStartingWith({"KitSetBright"});
  // Each draw makes two brightness calls, so entries 0 and 2 are the first of each. This is an
  // ASSERT because the indexing below would run past a shorter list.
  ASSERT_EQ(brights.size(), 4u);
  // 0.9 * 255 is just under 229.5 and gives 229; 0.875 * 255 = 223.1 gives 223. Neither draw shows
  // the 0.5 set after the steps.
  EXPECT_EQ(brights[0], "KitSetBright(229, 229, 229)");
  EXPECT_EQ(brights[2], "KitSetBright(223, 223, 223)");
  EXPECT_FLOAT_EQ(world.fields.flickerValue, 0.5f);
  EXPECT_FLOAT_EQ(world.fields.flickerAfterMiddle, 0.875f);
}

TEST_F(MapLayerTest, AnimatedBackgroundsStepThroughTheirExtraFrames) {
  world.layers.extraFrames = {71, 72, 73};
  std::vector<int> frames;
  // Four frames of eight counts make a loop of 32: the graph passed in, 9, comes first, then the
  // three extra frames, and count 32 is back at 9.
  for (int counter = 0; counter < 40; counter += 8) {
    State().stage.drawValues.animationCounter = counter;
    frames.push_back(Draw::AnimatedLayerGraph(world, 94, 9));
  }
  EXPECT_THAT(frames, ElementsAre(9, 71, 72, 73, 9));
  EXPECT_EQ(Draw::AnimatedLayerGraph(world, 70, 9), 9);  // only for player kinds 1 and 2
}

}  // namespace
}  // namespace YMB
