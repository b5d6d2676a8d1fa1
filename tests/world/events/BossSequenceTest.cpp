#include <gtest/gtest.h>

#include <string>

#include "world/background/StageGimmickFixture.h"
#include "support/TestWorkingFolder.h"
#include "world/effects/StageSounds.h"
#include "world/events/StageEvents.h"
#include "app/sound/SoundVoice.h"
#include "app/state/BossPhase.h"
#include "enemy/BossState.h"
#include "enemy/ChargedShotHit.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyScriptFields.h"
#include "player/PlayerRoutines.h"

namespace YMB::Testing {
namespace {

class BossSequenceTest : public StageGimmickFixture {
 protected:
  void SetUp() override { boss = declare(10400); }
  // An enemy the world takes as its boss, as a boss's set-up declares it:
  // a 64 x 64 body at full life.
  EnemyTask* declare(int kind) {
    return DeclareTestBoss(world, kind, 300, 100);
  }
  // The gauge is full: the boss can be hit.
  static void fightOn() { SetBossPhase(BossPhase::Battle); }
  // Charged shots (3 each) until the boss's life is at or below `life`.
  void strikeDownTo(int life) { ASSERT_GT(StrikeDownTo(world, *boss, life), 0); }
  int cruelEffects() {
    int found = 0;
    for (const Made& made : particles()) found += made.kind == 13 ? 1 : 0;
    return found;
  }
  bool watching() const { return State().enemy.cruelWatch; }
  int& bossState() { return State().enemy.bossBattleStep; }
  EnemyTask* boss = nullptr;
};

TEST_F(BossSequenceTest, CruelTransitionWaitsForTheCruelLifeAndFiresOnce) {
  fightOn();
  ASSERT_TRUE(watching());
  strikeDownTo(16);
  ASSERT_EQ(boss->c_life, 16);
  world.bossSequence().updateCruelTransition();
  EXPECT_TRUE(watching());
  EXPECT_FALSE(State().stage.flashRequest);

  ASSERT_EQ(StrikeWithChargedShot(world, *boss), 3);  // 13: past the cruel life of 14
  world.bossSequence().updateCruelTransition();
  EXPECT_FALSE(watching());
  EXPECT_TRUE(State().stage.flashRequest);
  EXPECT_EQ(cruelEffects(), 1);

  State().stage.flashRequest = false;
  ASSERT_EQ(StrikeWithChargedShot(world, *boss), 3);
  world.bossSequence().updateCruelTransition();
  EXPECT_FALSE(State().stage.flashRequest) << "once per boss";
  EXPECT_EQ(cruelEffects(), 1);
}

// What each boss's cruel phase switches in its stage; the last stage's
// rematches switch nothing.
TEST_F(BossSequenceTest, TheCruelTransitionChangesTheStageByTheBossesKind) {
  struct Case {
    int kind;
    int stage;
    bool (*changed)(const StageData&);
  };
  const auto untouched = [](const StageData& s) {
    const StageGimmicks& g = s.gimmicks;
    return !g.fire.putOut && !g.spiral.on && !s.quake && !g.scrolls.fogReversed && !g.rain.heavy &&
           g.defeat.ramp == 0.0f && !g.bossRoomFall.fallF && !g.scrolls.cloudBandStopped &&
           s.effectState.counterB == 0.0f;
  };
  const Case cases[] = {
      {10200, 1, [](const StageData& s) { return s.gimmicks.fire.putOut && !s.gimmicks.fire.lit; }},
      {10300, 1, [](const StageData& s) { return s.gimmicks.spiral.on && s.gimmicks.spiral.timeline == 0; }},
      {40300, 1, [](const StageData& s) { return s.gimmicks.spiral.on && s.gimmicks.spiral.timeline == 0; }},
      {10500, 1, [](const StageData& s) { return s.quake && s.gimmicks.scrolls.cloudBandStopped; }},
      {10600, 1, [](const StageData& s) { return s.gimmicks.scrolls.fogReversed && s.drawFields.fog == 0; }},
      {12600, 1, [](const StageData& s) { return s.gimmicks.scrolls.fogReversed && s.drawFields.fog == 0; }},
      {10700, 1,
       [](const StageData& s) {
         return s.gimmicks.rain.heavy && s.gimmicks.sky.flagA && s.effectState.counterB == 679.0f;
       }},
      {10800, 1, [](const StageData& s) { return s.gimmicks.defeat.ramp == -1.0f; }},
      {10900, 1, [](const StageData& s) { return s.gimmicks.defeat.ramp == -1.0f; }},
      {11100, 1, [](const StageData& s) { return s.gimmicks.bossRoomFall.fallF && s.quake; }},
      {11200, 1, [](const StageData& s) { return s.gimmicks.defeat.ramp == -1.0f; }},
      {10400, 1, untouched},
      {10600, 16, untouched},
      {10300, 16, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " on stage " + std::to_string(c.stage));
    boss->kill(world);
    world.container().sweep();
    Stage::ResetStageEffects(world);
    world.stageData().drawFields.fog = 1;
    State().stage.number = c.stage;
    boss = declare(c.kind);
    fightOn();
    strikeDownTo(14);
    world.bossSequence().updateCruelTransition();
    ASSERT_FALSE(watching());
    EXPECT_TRUE(c.changed(world.stageData()));
  }
}

TEST_F(BossSequenceTest, ASweptBossReadsAsNone) {
  fightOn();
  strikeDownTo(14);
  boss->kill(world);
  world.container().sweep();
  world.bossSequence().updateCruelTransition();
  EXPECT_FALSE(State().stage.flashRequest);
}

TEST_F(BossSequenceTest, EntryStartsTheTuneAndOpensTheGaugeAfterFiftyFrames) {
  TestWorkingFolder folder("boss_entry");
  folder.write("data/bgm/boss_normal.ogg", "x");
  State().player.kind = PlayerKind::Second;
  State().stage.number = 4;
  bossState() = 30;
  world.bossSequence().updateEntry(0);
  EXPECT_EQ(bossState(), 35);
  EXPECT_EQ(State().sound.voiceBlocked, 1);
  int frames = 0;
  while (bossState() == 35 && frames < 100) {
    world.bossSequence().updateEntry(0);
    ++frames;
  }
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(bossState(), 40);
  EXPECT_EQ(State().sound.voiceBlocked, 0);
  EXPECT_EQ(kit.callsStartingWith({"KitLoadSoundBuffered(\"data/bgm/boss_normal.ogg\""}).size(), 1u);
  EXPECT_TRUE(State().player.record.hazardImmuneF);
}

TEST_F(BossSequenceTest, RunOutReachesTwoSixtyThenClearsOnceGrounded) {
  bossState() = 100;
  State().player.record.moveState = Player::MoveState::Airborne;
  for (int frame = 0; frame < 200; ++frame) world.bossSequence().updateEntry(0);
  EXPECT_EQ(bossState(), 260);
  EXPECT_NE(State().stage.gameMode, GameMode::StageClear);
  State().player.record.moveState = Player::MoveState::Ground;
  world.bossSequence().updateEntry(0);
  EXPECT_EQ(State().stage.gameMode, GameMode::StageClear);
}

TEST_F(BossSequenceTest, TurnOnlyFacesTheBossAndFreezesAGroundedPlayer) {
  State().player.record.x = 0;
  State().player.record.width = 96;
  State().player.record.moveState = Player::MoveState::Ground;
  world.bossSequence().updateEntry(1);
  EXPECT_EQ(State().player.record.way, 1);
  EXPECT_EQ(State().player.record.controlStop, 1);
  State().player.record.x = 600;
  world.bossSequence().updateEntry(1);
  EXPECT_EQ(State().player.record.way, 0);
}

// A boss such as 10600 ends its own entry at phase 30 and fights at once,
// while the room still starts its tune and fills the gauge: the player it
// holds through that cannot be hurt, and is free again once the gauge is full.
TEST_F(BossSequenceTest, TheHeldPlayerCannotBeHurtWhileTheTuneStartsAndTheGaugeFills) {
  PlayerRecord& player = State().player.record;
  player.moveState = Player::MoveState::Ground;
  player.life = 28;
  player.bossEntryF = true;
  for (const int phase : {20, 30, 35, 40}) {
    SCOPED_TRACE(phase);
    bossState() = phase;
    player.hazardImmuneF = false;
    world.bossSequence().updateEntry(1);  // the turn toward the boss, early in the player's frame
    EXPECT_EQ(player.controlStop, 1);
    EXPECT_TRUE(player.noShotF);
    EXPECT_EQ(Player::TakeDamage(5), -1);
    EXPECT_EQ(player.life, 28);
    EXPECT_EQ(player.damageCount, 0);
    world.bossSequence().updateEntry(0);  // the entry's own step, late in the frame
    EXPECT_EQ(player.controlStop, 0) << "held again only by the next frame's turn";
    EXPECT_TRUE(player.hazardImmuneF);
  }
  // The gauge is full: the fight is the player's too.
  bossState() = 50;
  player.bossEntryF = false;
  player.hazardImmuneF = false;
  EXPECT_NE(Player::TakeDamage(5), -1);
  EXPECT_EQ(player.life, 23);
}

TEST_F(BossSequenceTest, CruelVoiceSpeaksAsTheBossAndMutesItsOtherLines) {
  constexpr int kLine = 4343;
  Sound::VoiceGroup(3)[0] = kLine;
  Sound::VoiceGroup(3)[1] = kLine;
  fightOn();
  strikeDownTo(14);
  kit.setAnswer("KitGetSoundLength", 1500);
  world.bossSequence().updateCruelTransition();
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound(" + std::to_string(kLine) + ","}).size(), 1u);
  const Enemy::ScriptFields* fields = Enemy::FieldsOf(boss);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->noVoice, 1);
  EXPECT_EQ(State().enemy.cruelVoice.lengthMs, 1500);
  EXPECT_EQ(State().enemy.cruelVoice.boss.lock().get(), boss);
}

// Boss 11100's cruel transition drops its room: the floor's offset to 0, the
// fall raised, the quake on and the room's sound once. Its run-out brings the
// offset up to 0 (it is there already), sounds the room once more while the
// offset is above -18 and ends the quake.
TEST_F(BossSequenceTest, Boss11100SoundsItsRoomAtItsCruelLifeAndOnceMoreInItsRunOut) {
  TestWorkingFolder folder("boss_room_sound");
  folder.write("data/common/sound/boss_room.wav", "x");
  boss->kill(world);
  world.container().sweep();
  boss = declare(11100);
  fightOn();
  strikeDownTo(14);
  const auto roomSounds = [&] {
    const int handle = Stage::SoundHandle("data/common/sound/boss_room.wav");
    return handle == -1 ? 0u : kit.callsStartingWith({"KitPlaySound(" + std::to_string(handle) + ","}).size();
  };
  world.bossSequence().updateCruelTransition();
  const Stage::BossRoomFall& fall = gimmicks().bossRoomFall;
  EXPECT_EQ(roomSounds(), 1u);
  EXPECT_TRUE(fall.fallF);
  EXPECT_EQ(fall.fallState, 5);
  EXPECT_EQ(fall.fallCounter, 1);
  EXPECT_EQ(fall.offset, 0.0f);
  EXPECT_TRUE(world.stageData().quake);

  bossState() = 100;
  State().player.record.moveState = Player::MoveState::Airborne;
  world.bossSequence().updateEntry(0);
  EXPECT_EQ(roomSounds(), 2u);
  EXPECT_FALSE(world.stageData().quake);
  for (int frame = 0; frame < 100; ++frame) world.bossSequence().updateEntry(0);
  EXPECT_EQ(roomSounds(), 2u) << "once in the run-out";
  EXPECT_EQ(fall.offset, 0.0f) << "capped at the floor's place";
}

TEST_F(BossSequenceTest, TheRainStopsAboveTheCurrentBossBoxUntilItIsSwept) {
  auto* drawable = static_cast<ITaskDrawable*>(boss);
  drawable->sprite.sizeX = 64;
  drawable->sprite.sizeY = 48;
  const std::optional<Draw::TaskBox> box = world.currentBossBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->x, drawable->left());
  EXPECT_EQ(box->y, drawable->top());
  EXPECT_EQ(box->width, 64);
  EXPECT_EQ(box->height, 48);
  boss->kill(world);
  EXPECT_FALSE(world.currentBossBox().has_value());
  world.container().sweep();
  EXPECT_FALSE(world.currentBossBox().has_value());
}

TEST_F(BossSequenceTest, DefeatFlashesTwice) {
  bossState() = 98;
  world.bossSequence().updateEntry(0);
  EXPECT_EQ(bossState(), 99);
  EXPECT_TRUE(State().stage.flashRequest);
  State().stage.flashRequest = false;
  for (int frame = 0; frame < 10; ++frame) world.bossSequence().updateEntry(0);
  EXPECT_FALSE(State().stage.flashRequest);
  world.bossSequence().updateEntry(0);
  EXPECT_TRUE(State().stage.flashRequest);
}

// The defeat flash and the second form end a hit the player is taking the way
// the player's own recovery does: the blink, the held shot and the knock-back
// slide go too, not only the counters.
TEST_F(BossSequenceTest, DefeatAndSecondFormEndThePlayersWholeDamageState) {
  for (int step : {98, 1200}) {
    SCOPED_TRACE(step);
    PlayerRecord& record = State().player.record;
    record.damageCount = 12;
    record.knockbackCount = 7;
    record.blinkCount = 5;
    record.shotHeldDuringHitF = true;
    record.knockSlideF = true;
    bossState() = step;
    world.bossSequence().updateEntry(0);
    EXPECT_EQ(record.damageCount, 0);
    EXPECT_EQ(record.knockbackCount, 0);
    EXPECT_EQ(record.blinkCount, 0);
    EXPECT_FALSE(record.shotHeldDuringHitF);
    EXPECT_FALSE(record.knockSlideF);
    EXPECT_TRUE(record.hazardImmuneF);
  }
}

}  // namespace
}  // namespace YMB::Testing
