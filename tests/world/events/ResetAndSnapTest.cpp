/*
 * Exercises the stage resets and the two scroll aligners through the shared State(): a test writes
 * values, calls one function and reads the same State() back. Fields are dirtied beforehand so
 * that a value the function left alone cannot pass for a reset one. Some tests check the opposite,
 * that a value survives in a given mode, stage or character. The last test goes through the world
 * of a stage fixture instead, because the stage effects are reached from there.
 */
#include <gtest/gtest.h>

#include "world/background/StageGimmickFixture.h"
#include "world/events/StageEvents.h"

namespace YMB::Testing {
namespace {

TEST(ScrollSnapTest, XSnapsToTheNearestMultipleOf32TiesAwayFromZero) {
  struct Case {
    double from;
    double to;
  };
  // The tie is -48, halfway between -32 and -64, and it goes to -64. On either side of it, -47
  // goes up to -32 and -50 down to -64. The positive 40 comes back unchanged although 32 is the
  // nearest multiple, so positive scroll is not snapped.
  for (const Case& c : {Case{-40, -32}, Case{-48, -64}, Case{-50, -64}, Case{-32, -32}, Case{-47, -32}, Case{40, 40}}) {
    State().stage.drawValues.scrollX = c.from;
    Stage::AlignScrollX();
    EXPECT_EQ(State().stage.drawValues.scrollX, c.to) << c.from;
  }
}

TEST(ScrollSnapTest, YSnapsToTheGridSixteenAboveTheRow) {
  struct Case {
    int from;
    int to;
  };
  // The targets lie 16 below a multiple of 32: -192 - 16 = -208 and -224 - 16 = -240. The switch
  // between them falls at -224, so -220 still goes to -208 while -226 goes to -240. A value
  // already on the grid, -208, stays.
  for (const Case& c : {Case{-192, -208}, Case{-208, -208}, Case{-200, -208}, Case{-220, -208}, Case{-226, -240}}) {
    State().stage.drawValues.scrollY = c.from;
    Stage::AlignScrollY();
    EXPECT_EQ(State().stage.drawValues.scrollY, c.to) << c.from;
  }
}

TEST(ResetTest, NewStageResetsThePlayerRecordAndScroll) {
  State().player.record.life = 3;
  State().player.record.hitTop = 1;
  State().player.weaponRecords[4].energy = 1.0;
  // Stage 5 takes the full refill, so weapon 4 must rise from 1.0 to 28.0; stage 14 behaves
  // differently in a later test.
  State().stage.number = 5;
  Stage::ResetPlayerState();
  const PlayerRecord& record = State().player.record;
  // The hit box is centred on the 96 pixel width: 48 - 14 = 34 and 48 + 14 = 62.
  EXPECT_EQ(record.hitLeft, 34);
  EXPECT_EQ(record.hitRight, 62);
  EXPECT_EQ(record.hitTop, 50);
  EXPECT_EQ(record.hitBottom, 95);
  EXPECT_EQ(record.width, 96);
  EXPECT_EQ(record.height, 96);
  EXPECT_EQ(record.life, 28);
  EXPECT_EQ(record.vy, 18.0);
  EXPECT_EQ(record.moveState, Player::MoveState::Airborne);
  EXPECT_EQ(State().stage.drawValues.scrollX, -32.0);
  EXPECT_EQ(State().stage.drawValues.scrollY, -192);
  EXPECT_EQ(State().player.weaponRecords[4].energy, 28.0);
}

TEST(ResetTest, NewStageClearsWhatAStageLeftInThePlayerRecord) {
  PlayerRecord& record = State().player.record;
  record.shotMotion = 1;
  record.inJumpF = true;
  // This is the one flag in the test whose reset value is true, so it has to be dirtied with
  // false.
  record.landSilentF = false;
  record.blinkCount = 9;
  record.knockSlideF = true;
  record.modeCount2 = 7;
  record.clearStep = 3;
  record.entryFallF = true;
  record.bossEntryF = true;
  record.overlayFade = 0.5f;
  record.overlayFadeActiveF = true;
  record.overlayFadeInF = true;
  State().stage.drawValues.stopWord = 1;
  State().stage.drawValues.shutter = {.step = 3, .timer = 88, .active = true, .onScreen = true};
  State().talk.active = true;
  State().talk.pageRendered = true;
  Stage::ResetPlayerState();
  EXPECT_EQ(record.shotMotion, 0);
  EXPECT_FALSE(record.inJumpF);
  EXPECT_TRUE(record.landSilentF);
  EXPECT_EQ(record.blinkCount, 0);
  EXPECT_FALSE(record.knockSlideF);
  EXPECT_EQ(record.modeCount2, 0);
  EXPECT_EQ(record.clearStep, 0);
  EXPECT_FALSE(record.entryFallF);
  EXPECT_FALSE(record.bossEntryF);
  EXPECT_EQ(record.overlayFade, 0.0f);
  EXPECT_FALSE(record.overlayFadeActiveF);
  EXPECT_FALSE(record.overlayFadeInF);
  EXPECT_EQ(State().stage.drawValues.stopWord, 0);
  // A hatch passage of the last stage leaves this stage's hatches closed and ready.
  EXPECT_FALSE(State().stage.drawValues.shutter.active);
  EXPECT_EQ(State().stage.drawValues.shutter.timer, 0);
  EXPECT_FALSE(State().talk.active);
  EXPECT_FALSE(State().talk.pageRendered);
}

TEST(ResetTest, FromStageFourteenOnANewStageRefillsOnlyWeaponZero) {
  for (auto& weapon : State().player.weaponRecords) weapon.energy = 2.0;
  // At stage 14 the used-up energy carries over: slot 0 goes back to 28.0, while slots 1 and 11,
  // the samples read here, keep their 2.0.
  State().stage.number = 14;
  Stage::ResetPlayerState();
  EXPECT_EQ(State().player.weaponRecords[0].energy, 28.0);
  EXPECT_EQ(State().player.weaponRecords[1].energy, 2.0);
  EXPECT_EQ(State().player.weaponRecords[11].energy, 2.0);
}

TEST(ResetTest, NewGameResetsProgressButAPlayedReplayKeepsItsStageRecords) {
  State().player.lives = 7;
  // With the states zeroed first, the 2 read from entry 16 must have been written by the reset.
  State().stage.progress.stageStates.fill(0);
  State().replay.stageCount = 4;
  Stage::ResetGameState();
  EXPECT_EQ(State().player.lives, 2);
  EXPECT_EQ(State().stage.progress.stageStates[16], 2);
  EXPECT_EQ(State().stage.progress.savedEnergy[3][10], 28.0);
  EXPECT_EQ(State().replay.stageCount, 0);

  // In playback the stage count belongs to the recording being played, so the same reset that
  // cleared it above must leave the 4 in place.
  State().replay.mode = Replay::kPlayback;
  State().replay.stageCount = 4;
  Stage::ResetGameState();
  EXPECT_EQ(State().replay.stageCount, 4);
}

TEST(ResetTest, NewGameWeaponsKeepCharacterTwosOwnFirstWeapon) {
  State().player.kind = PlayerKind::Third;
  State().player.weaponRecords[0].chargeFrames = 5;
  State().player.weaponRecords[3].owned = 1;
  Stage::ResetWeapons();
  EXPECT_EQ(State().player.weaponRecords[0].chargeFrames, 5);
  EXPECT_EQ(State().player.weaponRecords[0].owned, 1);
  EXPECT_EQ(State().player.weaponRecords[3].owned, 0);
  // The records are not restored between the two calls, so the step from 5 to 81 shows that the
  // kind alone decides whether slot 0 is rewritten.
  State().player.kind = PlayerKind::First;
  Stage::ResetWeapons();
  EXPECT_EQ(State().player.weaponRecords[0].chargeFrames, 81);
  EXPECT_EQ(State().player.weaponRecords[0].maxblid, 3);
}

class StageEffectResetTest : public StageGimmickFixture {};

TEST_F(StageEffectResetTest, StageEffectsStartOverWithTheirMarkers) {
  gimmicks().fixedSets.candles = true;
  gimmicks().sky.value = 4;
  gimmicks().levels.code760 = 0.0f;
  world.stageData().drawFields.darkAlpha = 0.5f;
  Stage::ResetStageEffects(world);
  EXPECT_FALSE(gimmicks().fixedSets.candles);
  // The start values -1 and 2.0 are not zero, so clearing the structures to zero would not be a
  // correct reset.
  EXPECT_EQ(gimmicks().sky.value, -1);
  EXPECT_EQ(gimmicks().levels.code760, 2.0f);
  EXPECT_EQ(world.stageData().drawFields.darkAlpha, 0.0f);
}

}  // namespace
}  // namespace YMB::Testing
