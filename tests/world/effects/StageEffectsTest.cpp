#include <gtest/gtest.h>

#include <vector>

#include "app/state/BossPhase.h"
#include "app/sound/SoundVoice.h"
#include "enemy/ChargedShotHit.h"
#include "player/PlayerRoutines.h"
#include "world/background/Background.h"
#include "world/background/StageGimmickFixture.h"
#include "world/boss/BossSequence.h"
#include "world/effects/StageEffects.h"

namespace YMB::Testing {
namespace {

TEST(SpiralCellTest, WalksClockwiseInwardFromTheTopLeft) {
  for (int n = 0; n <= 16; ++n) EXPECT_EQ(Stage::SpiralCell(n).row, 0) << n;
  EXPECT_EQ(Stage::SpiralCell(16).column, 16);
  for (int n = 17; n <= 27; ++n) {
    EXPECT_EQ(Stage::SpiralCell(n).column, 17) << n;
    EXPECT_EQ(Stage::SpiralCell(n).row, n - 17) << n;
  }
  EXPECT_EQ(Stage::SpiralCell(28).row, 11);
  EXPECT_EQ(Stage::SpiralCell(28).column, 17);
  EXPECT_EQ(Stage::SpiralCell(44).column, 1);
  EXPECT_EQ(Stage::SpiralCell(45).column, 0);
  EXPECT_EQ(Stage::SpiralCell(45).row, 11);
  EXPECT_EQ(Stage::SpiralCell(54).row, 2);
  EXPECT_EQ(Stage::SpiralCell(55).row, 1);
  EXPECT_EQ(Stage::SpiralCell(55).column, 0);
  EXPECT_EQ(Stage::SpiralCell(216).column, -1);
}

class StageEffectsTest : public StageGimmickFixture {
 protected:
  void step(int frames = 1) {
    for (int frame = 0; frame < frames; ++frame) {
      ++world.stageData().worldFrame;
      Stage::UpdateEffects(world);
    }
  }
  // A boss of `kind` (a 64 x 64 body at full life), declared, fought and
  // shot down to its cruel life: the world's watch runs its cruel transition.
  EnemyTask* bossPastItsCruelLife(int kind) {
    EnemyTask* boss = DeclareTestBoss(world, kind, 0, 0);
    SetBossPhase(BossPhase::Battle);
    EXPECT_GT(StrikeDownTo(world, *boss, boss->fields.cLife), 0);
    world.bossSequence().updateCruelTransition();
    EXPECT_FALSE(State().enemy.cruelWatch);
    return boss;
  }
  void removeBoss(EnemyTask* boss) {
    boss->kill(world);
    world.container().sweep();
    State().enemy = {};
  }
  const Stage::EffectCounters& shownCounters() const { return State().stage.drawValues.effectCounters; }
};

TEST_F(StageEffectsTest, SpiralIsFullExactlyAfterItsWarningItsCellsAndItsPause) {
  State().player.record.life = 28;
  // The rider's cruel transition starts the spiral at its cruel life.
  bossPastItsCruelLife(10300);
  ASSERT_TRUE(gimmicks().spiral.on);
  constexpr int kFrames = 300 + 216 * 15 + 704;
  step(kFrames - 1);
  EXPECT_EQ(world.stageData().effectState.spiralFill, 215);
  EXPECT_EQ(State().player.record.life, 28);
  step();
  EXPECT_EQ(world.stageData().effectState.spiralFill, 216);
  EXPECT_EQ(gimmicks().spiral.timeline, -1);
  EXPECT_EQ(State().player.record.life, 0);
  EXPECT_EQ(State().enemy.bossBattleStep, 98);
  EXPECT_TRUE(gimmicks().spiral.closed);
}

// The spiral steps only while boss and player both live: stopped on a step
// that closes a cell, it closes no more (a beaten boss's spiral does not go
// on to crush the player who beat it, nor fill while the player lies dead).
TEST_F(StageEffectsTest, TheSpiralClosesNoCellWhileItsStepIsHeld) {
  struct Case {
    const char* name;
    bool bossBeaten;  // else the player lies dead
  };
  for (const Case c : {Case{"the boss beaten", true}, Case{"the player dead", false}}) {
    SCOPED_TRACE(c.name);
    gimmicks() = {};
    State().player.record.life = 28;
    EnemyTask* boss = bossPastItsCruelLife(10300);
    ASSERT_TRUE(gimmicks().spiral.on);
    // Up to the step that closes the fourth cell, not yet taken.
    step(300 + 4 * 15 - 1);
    ASSERT_EQ(world.stageData().effectState.spiralFill, 3);
    if (c.bossBeaten) {
      boss->kill(world);
      world.container().sweep();
    } else {
      ASSERT_EQ(Player::TakeDamage(28), 28);
    }
    step(200);
    EXPECT_EQ(world.stageData().effectState.spiralFill, 3);
    EXPECT_EQ(State().player.record.life == 0, !c.bossBeaten);
    if (!c.bossBeaten) {
      boss->kill(world);
      world.container().sweep();
    }
    State().enemy = {};
  }
}

// Bosses 10800, 10900 and 11200 set the ramp to -1 at their cruel life; the
// effects start it at 0.02, raise it by 0.02 a frame and take it back to 0
// once it reaches 1. Stage 15 holds it.
TEST_F(StageEffectsTest, ACruelTransitionStartsTheRamp) {
  struct Case {
    int kind;
    int stage;
    bool runs;
  };
  for (const Case& c : {Case{10800, 8, true}, Case{10900, 9, true}, Case{11200, 12, true}, Case{10800, 15, false}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " on stage " + std::to_string(c.stage));
    gimmicks() = {};
    State().stage.number = c.stage;
    EnemyTask* boss = bossPastItsCruelLife(c.kind);
    const float& ramp = gimmicks().defeat.ramp;
    ASSERT_EQ(ramp, -1.0f);
    step();
    if (!c.runs) {
      step(60);
      EXPECT_EQ(ramp, -1.0f);
      removeBoss(boss);
      continue;
    }
    EXPECT_FLOAT_EQ(ramp, 0.02f);
    int frames = 1;
    for (float last = ramp; ramp > 0.0f && frames < 100; ++frames) {
      step();
      if (ramp > 0.0f) {
        EXPECT_NEAR(ramp - last, 0.02f, 1e-5f);
      }
      last = ramp;
    }
    EXPECT_NEAR(frames, 50, 1) << "from 0.02 to 1 in steps of 0.02";
    step(60);
    EXPECT_EQ(ramp, 0.0f) << "until another boss sets it";
    removeBoss(boss);
  }
}

// Boss 10700's cruel transition sets the second effect counter, the cliff
// position the map effects draw, to 679; a fading blaze (code 301) counts
// it on from there.
TEST_F(StageEffectsTest, Boss10700SetsTheCliffCounter) {
  bossPastItsCruelLife(10700);
  step();
  EXPECT_EQ(shownCounters().cliffPosition, 679.0f);
  step(10);
  EXPECT_EQ(shownCounters().cliffPosition, 679.0f) << "it counts only with a fading blaze";
  Background::ApplyCommand(world, -301000, 0, Background::Layer::Long, false);
  step(3);
  EXPECT_EQ(shownCounters().cliffPosition, 682.0f);
}

// The cloud band of code 502 runs the first effect counter; boss 10500's
// cruel quake holds it still.
TEST_F(StageEffectsTest, Boss10500sCruelQuakeHoldsTheCloudBand) {
  Background::ApplyCommand(world, -502000, 0, Background::Layer::Long, false);
  step(5);
  ASSERT_EQ(shownCounters().cloudBand, 5);
  bossPastItsCruelLife(10500);
  EXPECT_TRUE(world.stageData().quake);
  step(20);
  EXPECT_EQ(shownCounters().cloudBand, 5);
}

TEST_F(StageEffectsTest, AShotMotionRunsItsFramesThenEnds) {
  struct Case {
    PlayerKind kind;
    int lastSlash;
    int frames;  // frames counted from 1 until the motion is over
  };
  for (const Case& c : {Case{PlayerKind::First, 0, 17}, Case{PlayerKind::Third, 0, 17},
                        Case{PlayerKind::Second, 20, 19}, Case{PlayerKind::Second, 40, 23}}) {
    State().player.kind = c.kind;
    PlayerRecord& record = State().player.record;
    record.lastSlash = c.lastSlash;
    record.shotMotion = 1;
    step(c.frames - 1);
    EXPECT_EQ(record.shotMotion, c.frames) << c.frames;
    step();
    EXPECT_EQ(record.shotMotion, 0) << c.frames;
    step();
    EXPECT_EQ(record.shotMotion, 0) << "an ended motion stays ended";
  }
  // A time stop holds the motion where it is.
  State().player.kind = PlayerKind::First;
  State().player.record.shotMotion = 5;
  State().stage.timeStopped = 1;
  step(30);
  EXPECT_EQ(State().player.record.shotMotion, 5);
}

TEST_F(StageEffectsTest, TheSequenceSlidesTwiceRoundAndSlowsToAStop) {
  Stage::SequenceState& sequence = gimmicks().sequence;
  sequence.on = true;
  sequence.position = 1000.0f;
  step();
  EXPECT_EQ(sequence.state, 1);
  EXPECT_FLOAT_EQ(sequence.position, 40.0f);  // 1000 mod 480
  std::vector<int> states{1};
  for (int frame = 0; frame < 400 && sequence.state != 9; ++frame) {
    step();
    if (sequence.state != states.back()) states.push_back(sequence.state);
    if (sequence.state == 18) {
      EXPECT_FALSE(sequence.mark);
    }
  }
  EXPECT_EQ(states, (std::vector<int>{1, 18, 5, 9}));
  EXPECT_TRUE(sequence.mark);
  EXPECT_FLOAT_EQ(sequence.position, 0.0f);
  EXPECT_FLOAT_EQ(sequence.speed, 0.0f);
  // Its own alpha rises to 1, holds for 100 frames and fades out.
  sequence.state = 28;
  step(100);
  EXPECT_NEAR(sequence.alpha, 1.0f, 1e-4f);
  EXPECT_EQ(sequence.state, 28);
  step(110);
  EXPECT_EQ(sequence.state, 22);
  step(110);
  EXPECT_EQ(sequence.state, 9);
  EXPECT_FLOAT_EQ(sequence.alpha, 0.0f);
}

TEST_F(StageEffectsTest, LightningStrikesOnItsClockAndItsFlashFades) {
  Stage::LightningState& lightning = gimmicks().lightning;
  lightning.on = true;
  step(199);
  EXPECT_FLOAT_EQ(lightning.flash, 0.0f);
  EXPECT_EQ(world.stageData().drawFields.lightning, 1);
  step();  // clock 200: a bolt
  EXPECT_FLOAT_EQ(lightning.flash, 1.0f);
  EXPECT_FLOAT_EQ(world.stageData().drawFields.light, 1.0f);
  EXPECT_GE(world.stageData().drawFields.bolt.width, 32);
  step(5);
  EXPECT_NEAR(lightning.flash, 0.8f, 1e-5f);
  // A time stop holds the clock and the flash.
  State().stage.timeStopped = 1;
  step(10);
  EXPECT_NEAR(lightning.flash, 0.8f, 1e-5f);
  EXPECT_EQ(world.stageData().effectState.lightningClock, 205);
  // The second flash rises while its flag is on.
  State().stage.timeStopped = 0;
  lightning.secondFlashOn = true;
  step(10);
  EXPECT_NEAR(lightning.secondFlash, 0.4f, 1e-5f);
}

TEST_F(StageEffectsTest, TimeLimitRunsOutAfterThreeHundredTimesTwentyThreeFrames) {
  gimmicks().timeLimit.on = true;
  gimmicks().timeLimit.count = 300;
  State().player.record.life = 28;
  step(300 * 23 - 1);
  EXPECT_EQ(gimmicks().timeLimit.count, 1);
  EXPECT_EQ(State().player.record.life, 28);
  EXPECT_EQ(kit.callsStartingWith({"KitSetSoundFrequency(66150"}).size(), 1u);
  step();
  EXPECT_EQ(gimmicks().timeLimit.count, 0);
  EXPECT_EQ(State().player.record.life, 0);
  // Leaving play mode takes the music back to its own frequency.
  State().stage.gameMode = GameMode::Ready;
  step();
  EXPECT_EQ(kit.callsStartingWith({"KitSetSoundFrequency(-1"}).size(), 1u);
}

TEST_F(StageEffectsTest, DropsHoldStillWhileTimeStopsAndComeBackAtTheTopAfterTheBottom) {
  Stage::StartRainField(world);
  gimmicks().rain.here = true;
  Stage::DropField& rain = world.stageData().effectState.rain;
  const Stage::Drop before = rain.groups[1][3];
  State().stage.timeStopped = 1;
  step(5);
  EXPECT_EQ(rain.groups[1][3].x, before.x);
  EXPECT_EQ(rain.groups[1][3].y, before.y);

  State().stage.timeStopped = 0;
  Stage::Drop& drop = rain.groups[0][0];
  drop.x = 300.0f;
  drop.y = 478.0f;
  drop.drift = 0.5f;
  drop.fall = 6.0f;
  step();
  EXPECT_EQ(drop.y, -32.0f);
  EXPECT_GE(drop.x, 0.0f);
  EXPECT_LT(drop.x, 640.0f);
  EXPECT_GE(drop.fall, 6.0f);
  // The drawing reads the first group's drops.
  EXPECT_EQ(world.effectTables().drops0[0].y, -32.0f);
}

TEST_F(StageEffectsTest, GaugeFillEndsAtTwentyNineOrFiftySevenInMaxMode) {
  for (const bool extended : {false, true}) {
    State().player.gaugeFlags.extended = extended ? 1 : 0;
    State().enemy.bossBattleStep = 40;
    State().enemy.bossFillCount = 0;
    State().stage.gameMode = GameMode::Ready;
    State().player.record.bossEntryF = true;
    State().player.record.hazardImmuneF = true;
    int frames = 0;
    while (CurrentBossPhase() == BossPhase::GaugeFill && frames < 1000) {
      step();
      ++frames;
    }
    EXPECT_EQ(State().enemy.bossBattleStep, 50);
    EXPECT_EQ(State().stage.gameMode, GameMode::Play);
    // The player is let go for the fight.
    EXPECT_FALSE(State().player.record.bossEntryF);
    EXPECT_FALSE(State().player.record.hazardImmuneF);
    EXPECT_EQ(frames, 1 + 3 * ((extended ? 57 : 29) - 1)) << extended;
  }
}

TEST_F(StageEffectsTest, TheMapEffectsDrawTheRainWhileItIsHereAndTheStormWhileItBlows) {
  const StageDrawFields& fields = world.stageData().drawFields;
  step();
  EXPECT_EQ(fields.rainDrops, 0);
  EXPECT_EQ(fields.rainStrip, 0);

  Stage::StartRainField(world);
  gimmicks().rain.here = true;
  step();
  EXPECT_EQ(fields.rainDrops, 1);
  gimmicks().rain.here = false;
  step();
  EXPECT_EQ(fields.rainDrops, 0);

  gimmicks().storm.asRain = true;
  Stage::StartRain(world);
  step();
  EXPECT_EQ(fields.rainStrip, 1);
  EXPECT_EQ(fields.rainInFront, 1);
  const Stage::Drop& near = world.stageData().effectState.storm.groups[1][20];
  EXPECT_EQ(world.effectTables().stripsLarge[20].x, static_cast<int>(near.x));
  EXPECT_EQ(world.effectTables().stripsLarge[20].y, static_cast<int>(near.y));
  Stage::StopRain(world);
  step();
  EXPECT_EQ(fields.rainStrip, 0);
  EXPECT_EQ(fields.rainInFront, 0);
}

TEST_F(StageEffectsTest, OnlyStageTwosBossGreetsTheFirstCharacterAtTheTenthTick) {
  struct Case {
    int stage;
    PlayerKind kind;
    std::size_t greetings;
  };
  constexpr int kGreeting = 4242;
  for (const Case& c : {Case{2, PlayerKind::First, 1}, Case{2, PlayerKind::Second, 0}, Case{3, PlayerKind::First, 0}}) {
    kit.clearCalls();
    Sound::VoiceGroup(2)[4] = kGreeting;
    State().stage.number = c.stage;
    State().player.kind = c.kind;
    State().enemy.bossBattleStep = 40;
    State().enemy.bossFillCount = 0;
    // The voice comes with the tenth tick: the first frame's and nine more, three frames apart.
    step(1 + 3 * 8);
    EXPECT_EQ(kit.callsStartingWith({"KitPlaySound(" + std::to_string(kGreeting) + ","}).size(), 0u);
    step(3);
    EXPECT_EQ(State().enemy.bossFillCount, 10);
    EXPECT_EQ(kit.callsStartingWith({"KitPlaySound(" + std::to_string(kGreeting) + ","}).size(), c.greetings)
        << c.stage << " " << ToInt(c.kind);
    while (CurrentBossPhase() == BossPhase::GaugeFill) step();
  }
}

TEST_F(StageEffectsTest, SlidingDustStartsOnceAndFadesOut) {
  State().player.record.x = 100;
  State().player.record.way = 0;
  State().player.record.width = 96;
  Stage::StartSlidingEffect();
  Player::SlideDust& dust = State().player.effectState.dust;
  EXPECT_FALSE(dust.hidden);
  EXPECT_EQ(dust.x, 100 + 64);
  State().player.record.x = 300;
  Stage::StartSlidingEffect();
  EXPECT_EQ(dust.x, 100 + 64) << "a running effect ignores a new start";
  for (int frame = 0; frame < 20; ++frame) Stage::UpdateSimpleEffects(world);
  EXPECT_TRUE(dust.hidden);
  EXPECT_EQ(dust.frame, 2);
}

TEST_F(StageEffectsTest, SweatBesideAPlayerAtTheIntLimitWrapsAsAnInt) {
  // A script may put the player at any int; the offset wraps, as ints do.
  State().player.record.x = -2147483647.0 - 1.0;
  State().player.record.way = 1;
  State().player.record.width = 0;
  Stage::StartSweatEffect();
  const Player::Sweat& sweat = State().player.effectState.sweat;
  EXPECT_FALSE(sweat.hidden);
  EXPECT_EQ(sweat.x, 2147483647 - 23);
}

}  // namespace
}  // namespace YMB::Testing
