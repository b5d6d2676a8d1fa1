#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/stagedraw/MapEffect.h"

#include "world/background/StageGimmickFixture.h"
#include "world/effects/StageEffects.h"
#include "world/events/StageEvents.h"

namespace YMB::Testing {
namespace {

class MapEventTest : public StageGimmickFixture {
 protected:
  void SetUp() override {
    view(0, 0);
    PlayerRecord& record = State().player.record;
    record.width = 96;
    record.height = 96;
    record.hitLeft = 34;
    record.hitRight = 62;
    record.hitTop = 50;
    record.hitBottom = 95;
    record.life = 28;
  }
  // The player's hit box over the cell's centre: the upright box (y + 50 to
  // y + 95), or upside down its mirror (y + 1 to y + 46).
  void standOn(int column, int row) {
    PlayerRecord& record = State().player.record;
    record.x = column * 32 + 16 - 48;
    record.y = row * 32 + 16 - (record.reversedGravityF ? 24 : 70);
  }
  void event(int code, int column = 5, int row = 5) { Stage::HandleEventCell(world, code, column, row); }
};

TEST_F(MapEventTest, EventSoundStartsOnceAndStopsOnlyWhenOn) {
  event(211);
  EXPECT_FALSE(world.stageData().events.eventSoundOn);
  EXPECT_EQ(kit.countOf("KitPlaySound"), 0);
  event(210);
  event(210);
  EXPECT_EQ(kit.countOf("KitPlaySound"), 1);
  EXPECT_TRUE(world.stageData().events.eventSoundOn);
  event(211);
  EXPECT_FALSE(world.stageData().events.eventSoundOn);
}

TEST_F(MapEventTest, GravityFlipMovesThePlayerAndKeepsItsBoxInTheUprightPose) {
  standOn(5, 5);
  const double y = State().player.record.y;
  event(300);
  PlayerRecord& record = State().player.record;
  EXPECT_TRUE(record.reversedGravityF);
  EXPECT_EQ(record.y, y + 49);
  // The record keeps the upright box; mirrored from the gravity flag, it
  // stands where it stood before the flip (y + 50 to y + 95).
  EXPECT_EQ(record.hitTop, 50);
  EXPECT_EQ(record.hitBottom, 95);
  EXPECT_EQ(record.y + record.height - record.hitBottom, y + 50);
  // Flipped back by its cell, the player stands where it was.
  event(301);
  EXPECT_FALSE(record.reversedGravityF);
  EXPECT_EQ(record.y, y);
  EXPECT_EQ(record.hitTop, 50);
}

TEST_F(MapEventTest, FlipUnderReversedGravityFiresOnlyTheTouchParticles) {
  State().player.record.reversedGravityF = true;
  standOn(5, 5);
  const double y = State().player.record.y;
  event(300);
  EXPECT_EQ(State().player.record.y, y);
  const std::vector<Made> made = particles();
  ASSERT_EQ(made.size(), 10u);
  for (const Made& particle : made) EXPECT_EQ(particle.kind, 53);
  // Once a frame.
  event(300);
  EXPECT_EQ(particles().size(), 10u);
}

TEST_F(MapEventTest, RainStartsOnceWithFortyTwentyOneAndElevenDrops) {
  event(150);
  EXPECT_TRUE(gimmicks().rain.on);
  const auto& groups = world.stageData().effectState.rain.groups;
  for (std::size_t group = 0; group < 3; ++group) {
    const int count = Stage::kDropGroups[group];
    for (int n = 0; n < count; ++n) {
      const Stage::Drop& drop = groups[group][static_cast<std::size_t>(n)];
      EXPECT_GE(drop.fall, 6.0f + 6.0f * group);
      EXPECT_LT(drop.fall, 9.0f + 6.0f * group);
      EXPECT_GE(drop.drift, 0.5f);
    }
    if (count < 40) {
      EXPECT_EQ(groups[group][static_cast<std::size_t>(count)].fall, 0.0f);
    }
  }
  const float first = groups[0][0].x;
  event(150);
  EXPECT_EQ(groups[0][0].x, first);
  // The drop picture, which only the rain's own chip set preloads, is loaded once.
  EXPECT_EQ(kit.callsStartingWith({"KitLoadImage(\"data/common/graphic/effect/rain_blood.bmp\""}).size(), 1u);
  EXPECT_NE(world.stagePictures().rainDrop, -1);
  event(101);
  EXPECT_TRUE(gimmicks().rain.here);
  event(102);
  EXPECT_FALSE(gimmicks().rain.here);
}

TEST_F(MapEventTest, SwitchCellsRaiseTheirFlagsOnlyAtTheCentre) {
  standOn(5, 5);
  event(401);
  EXPECT_TRUE(world.stageData().events.flag401);
  State().player.record.reversedGravityF = true;
  event(400);
  EXPECT_FALSE(world.stageData().events.flag400);
  State().player.record.x += 200;
  event(401, 5, 5);
  world.stageData().events.flag401 = false;
  event(401, 5, 5);
  EXPECT_FALSE(world.stageData().events.flag401);
}

// Events 107 and 220 raise the player's overlay fade to its screen x / 500,
// never lower it, stop just under 1 and wait out a transition.
TEST_F(MapEventTest, OverlayFadeCellsRaiseThePlayersFadeByItsScreenX) {
  PlayerRecord& player = State().player.record;
  State().stage.drawValues.scrollX = 0.0;
  player.overlayFade = 0.0f;
  player.x = 250.0;
  event(220);
  EXPECT_FLOAT_EQ(player.overlayFade, 0.5f);
  player.x = 100.0;
  event(107);
  EXPECT_FLOAT_EQ(player.overlayFade, 0.5f);
  player.x = 900.0;
  State().stage.gameMode = GameMode::TransitionRight;
  event(107);
  EXPECT_FLOAT_EQ(player.overlayFade, 0.5f);
  State().stage.gameMode = GameMode::Play;
  event(107);
  EXPECT_FLOAT_EQ(player.overlayFade, 0.999999f);
}

// The darkness cells raise is the level the stage view draws: the fade
// picture over the map at that level, and at a full fade the lower layers
// are held back.
TEST_F(MapEventTest, DarknessCellsDarkenWhatTheStageDraws) {
  State().graphics.fadePanel = 11;
  State().stage.drawValues.scrollX = 0.0;
  State().player.record.overlayFade = 0.0f;
  State().player.record.x = 250.0;
  event(107);
  kit.clearCalls();
  Draw::MapEffect(world, Draw::MapEffectLayer::Chip, 0, 0, 0, 0);
  EXPECT_THAT(kit.calls(), testing::Contains("KitSetBlendMode(1, 127)"));
  EXPECT_THAT(kit.calls(), testing::Contains("KitDrawImageStretched(0, 0, 640, 480, 11, 1)"));
}

// The ignition cell lights the fire once and flashes the screen white: the
// flash the map effects draw, fading by 0.05 a frame while time runs.
TEST_F(MapEventTest, IgnitionFlashesTheScreenWhiteAndTheFlashFades) {
  State().graphics.whitePicture = 12;
  event(500);  // the player is elsewhere: nothing happens
  EXPECT_FALSE(gimmicks().fire.lit);
  EXPECT_FLOAT_EQ(world.stageData().drawFields.whiteFlash, 0.0f);
  standOn(5, 5);
  event(500);
  EXPECT_TRUE(gimmicks().fire.lit);
  EXPECT_TRUE(gimmicks().fire.burning.here);
  EXPECT_FLOAT_EQ(world.stageData().drawFields.whiteFlash, 1.0f);
  for (int frame = 0; frame < 10; ++frame) Stage::UpdateEffects(world);
  EXPECT_NEAR(world.stageData().drawFields.whiteFlash, 0.5f, 1e-5f);
  // Once lit, the cell flashes no more; a time stop holds the flash.
  event(500);
  EXPECT_NEAR(world.stageData().drawFields.whiteFlash, 0.5f, 1e-5f);
  State().stage.timeStopped = 1;
  Stage::UpdateEffects(world);
  EXPECT_NEAR(world.stageData().drawFields.whiteFlash, 0.5f, 1e-5f);
  kit.clearCalls();
  Draw::MapEffect(world, Draw::MapEffectLayer::Chip, 0, 0, 0, 0);
  EXPECT_THAT(kit.calls(), testing::Contains("KitSetBlendMode(1, 127)"));
  EXPECT_THAT(kit.calls(), testing::Contains("KitDrawImageStretched(0, 0, 640, 480, 12, 1)"));
  State().stage.timeStopped = 0;
  for (int frame = 0; frame < 10; ++frame) Stage::UpdateEffects(world);
  EXPECT_FLOAT_EQ(world.stageData().drawFields.whiteFlash, 0.0f);
  kit.clearCalls();
  Draw::MapEffect(world, Draw::MapEffectLayer::Chip, 0, 0, 0, 0);
  EXPECT_THAT(kit.calls(), testing::Not(testing::Contains("KitDrawImageStretched(0, 0, 640, 480, 12, 1)")));
}

TEST_F(MapEventTest, ShortLayerLockHidesTheShortPictureOutsideTransitions) {
  layers().shortLayer.id = 40;
  layers().shortLayer.incomingId.fill(40);
  State().stage.gameMode = GameMode::TransitionRight;
  event(108);
  EXPECT_EQ(layers().shortLayer.id, 40);
  State().stage.gameMode = GameMode::Play;
  event(108);
  EXPECT_EQ(layers().shortLayer.id, 0);
  EXPECT_EQ(layers().shortLayer.incomingId, (std::array<int, 4>{}));
  EXPECT_EQ(gimmicks().mapSwitches.shortLock, 5);
}

}  // namespace
}  // namespace YMB::Testing
