// Boss 10300, the wall leaper: its dash in from above between the walls,
// the jump the player's SHOT button sets off, the silent first ground blast
// and the wall leap that sounds only from the left half.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/BossPhase.h"
#include "BossFightFixture.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Sound.h"
#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyFire.h"
#include "scene/talk/TalkDriver.h"
#include "world/StageData.h"
#include "world/effects/StageEffects.h"
#include "app/stagedraw/PlayerPose.h"
#include "../world/BossRoomEvent.h"

namespace YMB {
namespace {

constexpr int kLeaper = 10300;

class Boss10300Test : public Testing::BossFightFixture {
 protected:
  void TearDown() override {
    State().input.buttons.fill(Input::KEY_FREE);
    BossFightFixture::TearDown();
  }
  // The boss in its fight on the floor at x; met in the boss room (where it
  // drops in) or on its stage (where it dashes in), its entry cut short.
  EnemyStatic& fightingBoss(int x = 400, bool inBossRoom = true) {
    if (inBossRoom) Testing::EnterBossRoom(*world);
    EnemyStatic& boss = addBoss(kLeaper, x, kFloorY - 96);
    frame();
    boss.c_status = 301;
    boss.c_count = 0;
    boss.c_flyF = false;
    boss.c_jump = false;
    boss.c_vx = 0.0;
    boss.c_vy = 0.0;
    boss.setPosition(x, kFloorY - 95);
    State().enemy.bossBattleStep = 50;
    return boss;
  }
  int quake() const { return world->stageData().quakeCounter; }
  // The stage effects count the quake down to its end.
  void quakeRunsOut() {
    for (int i = 0; i < 100 && quake() > 0; ++i) Stage::UpdateEffects(*world);
  }
};

TEST_F(Boss10300Test, TheEntryDashesFromWallToWallAndShakesTheScreenAtEachAndOnLanding) {
  EnemyStatic& boss = addBoss(kLeaper, 400, 300);
  EXPECT_EQ(boss.sprite.y, -96) << "it waits above the screen";
  ASSERT_TRUE(runUntilStep(boss, 312, 200));
  EXPECT_EQ(boss.c_vx, -22.0);
  frames(3);
  EXPECT_EQ(boss.c_status, 312);
  boss.c_vx = 0.0;  // the left wall
  frame();
  EXPECT_EQ(boss.c_status, 313);
  EXPECT_EQ(quake(), 2);
  EXPECT_EQ(boss.sprite.way, 1);
  quakeRunsOut();
  boss.c_vx = 0.0;  // the right wall
  frame();
  EXPECT_EQ(boss.c_status, 314);
  EXPECT_EQ(quake(), 2);
  quakeRunsOut();
  boss.c_vy = 0.0;  // the floor
  frame();
  EXPECT_EQ(boss.c_status, 315);
  EXPECT_EQ(quake(), 8);
  EXPECT_DOUBLE_EQ(boss.c_vy, -8.0 + boss.c_gravity) << "the bounce, and the frame's gravity";
  boss.c_vy = 0.0;
  frame();
  EXPECT_EQ(boss.c_status, 316);
  ASSERT_TRUE(runUntilStep(boss, 6, 40));
  ASSERT_TRUE(runUntilStep(boss, 301, 300));
  EXPECT_EQ(boss.fields.count2, -1);
  EXPECT_EQ(State().enemy.bossBattleStep, 30);
}

TEST_F(Boss10300Test, TheSettledRoomsEntryLineComesAtTheLeadOfItsChoice) {
  Testing::EnterBossRoom(*world);
  EnemyStatic& boss = addBoss(kLeaper, 400, kFloorY - 96);
  EXPECT_EQ(boss.c_status, 800);
  ASSERT_TRUE(runUntilStep(boss, 301, 600));
  EXPECT_EQ(anyVoicePlays(kLeaper), 1);
}

TEST_F(Boss10300Test, TheShotButtonSetsOffAJumpOnlyWhileItWalks) {
  EnemyStatic& boss = fightingBoss();
  State().input.buttons[Input::kShot] = Input::KEY_PUSH;
  boss.c_status = 304;
  boss.c_count = 1;
  frame();
  EXPECT_EQ(boss.c_status, 304);
  boss.c_status = 302;
  boss.c_count = 1;
  Enemy::FacePlayer(boss);
  frame();
  EXPECT_EQ(boss.c_status, 303);
  EXPECT_DOUBLE_EQ(boss.c_vy, -17.0 + boss.c_gravity);
  State().input.buttons[Input::kShot] = Input::KEY_FREE;
  boss.c_status = 302;
  boss.c_count = 1;
  frame();
  EXPECT_EQ(boss.c_status, 302);
}

TEST_F(Boss10300Test, TheFirstGroundBlastIsSilentAndLaterOnesSpeak) {
  EnemyStatic& boss = fightingBoss();
  boss.fields.count2 = -1;
  boss.c_status = 304;
  boss.c_count = 0;
  frame();
  EXPECT_EQ(anyVoicePlays(kLeaper), 0);
  EXPECT_EQ(boss.fields.count2, 0);
  frames(90);
  boss.c_status = 304;
  boss.c_count = 0;
  frame();
  int spoken = 0;
  for (int n = 11; n <= 17; ++n) spoken += voicePlays(kLeaper, n);
  EXPECT_EQ(spoken, 1);
  EXPECT_EQ(anyVoicePlays(kLeaper), 1);
}

TEST_F(Boss10300Test, TheWallLeapSoundsOnlyFromTheLeftHalf) {
  struct LeapCase {
    int x;
    int sounds;
    int way;
  };
  for (const LeapCase& c : {LeapCase{100, 1, 1}, LeapCase{450, 0, 0}}) {
    SCOPED_TRACE(c.x);
    kit.clearCalls();
    State().enemy = {};
    EnemyStatic& boss = fightingBoss(c.x);
    boss.c_status = 306;
    boss.c_count = 0;
    frame();
    EXPECT_EQ(boss.c_status, 307);
    EXPECT_EQ(boss.sprite.way, c.way);
    EXPECT_EQ(soundPlays("e10300_dash.wav"), c.sounds);
    EXPECT_TRUE(c.way == 1 ? boss.c_vx <= -1.0 : boss.c_vx >= 1.0);
    Enemy::KillTask(*world, &boss);
    frame();
  }
}

TEST_F(Boss10300Test, InTheStoryTheBeatenBossTalksOnceThePlayerStandsWithTheLineOfTheWeaponsOwned) {
  struct Case {
    bool ownsStage4Weapon;
    int talk;
  };
  constexpr Case kCases[] = {{false, 1030}, {true, 2030}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.talk);
    State().enemy = {};
    State().shell.progressFlags.storyMode = 1;
    State().player.weaponRecords[3].owned = c.ownsStage4Weapon ? 1 : 0;
    Talk::RequestTalk(-1);
    player().controlStop = 0;  // the last case's talk held the player
    EnemyStatic& boss = fightingBoss(400, false);  // fought on the stage, not in the boss room
    player().moveState = Player::MoveState::Airborne;
    boss.c_life = 1;
    hit(boss, 4);
    frames(5);
    EXPECT_EQ(Talk::CurrentTalk(), -1) << "it waits for the player to stand";
    player().moveState = Player::MoveState::Ground;
    for (int i = 0; i < 10 && Talk::CurrentTalk() == -1; ++i) frame();
    EXPECT_EQ(Talk::CurrentTalk(), c.talk);
    EXPECT_EQ(world->stageData().bossRush[1], 1);
    Talk::RequestTalk(-1);
    for (int i = 0; i < 400 && CurrentBossPhase() != BossPhase::RunOut; ++i) frame();
    EXPECT_EQ(State().enemy.bossBattleStep, 100) << "it warps out";
    EXPECT_EQ(particles(12), 0) << "a boss that warps out leaves no burst";
    Enemy::KillTask(*world, &boss);
    frame();
  }
  State().player.weaponRecords[3].owned = 0;
  State().shell.progressFlags.storyMode = 0;
}

TEST_F(Boss10300Test, ShotDownOutsideTheStoryItPosesAndBurstsFiftyOneFramesLater) {
  int* dead = Start::CommonSoundVariable(Start::CommonSound::Dead);
  Sound::LoadEffect("data/common/sound/dead.wav", dead);
  EnemyStatic& boss = fightingBoss();
  frames(3);
  boss.c_life = 1;
  hit(boss, 4);
  frame();
  ASSERT_LE(boss.c_life, 0);
  EXPECT_EQ(CurrentBossPhase(), BossPhase::Defeated) << "the last hit starts the defeat";
  // Its defeat pose, then the wait in step 9.
  ASSERT_TRUE(runUntilStep(boss, 9, 3));
  EXPECT_EQ(world->stageData().bossRush[1], 1);
  EXPECT_EQ(boss.sprite.graphic, 3);
  EXPECT_EQ(boss.sprite.anime, 0);
  int waited = 0;
  while (CurrentBossPhase() != BossPhase::RunOut && waited < 200) {
    EXPECT_EQ(playsOf(*dead), 0);
    frame();
    ++waited;
  }
  EXPECT_EQ(waited, 51);
  EXPECT_EQ(playsOf(*dead), 1);
  EXPECT_EQ(particles(12), 16) << "the death burst";
  EXPECT_EQ(boss.sprite.notDraw, 1);
  EXPECT_EQ(Talk::CurrentTalk(), -1) << "no talk outside the story";
  *dead = -1;
}

// The defeat lines follow the 21 fight lines in the boss's list: a beaten
// boss never speaks an entry or fight line.
TEST_F(Boss10300Test, ShotDownItSpeaksOneOfItsDefeatLinesAfterItsFightLines) {
  struct Case {
    PlayerKind kind;
    int lastLine;
  };
  constexpr Case kCases[] = {{PlayerKind::First, 22}, {PlayerKind::Second, 22}, {PlayerKind::Third, 23}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToInt(c.kind));
    State().player.kind = c.kind;
    for (std::uint32_t draw = 0; draw < 6; ++draw) {
      KitSeedRandom(draw);
      EnemyStatic& boss = fightingBoss();
      frames(3);
      kit.clearCalls();
      boss.c_life = 1;
      hit(boss, 40);  // lethal whatever the player kind's guard factors
      frame();
      ASSERT_TRUE(runUntilStep(boss, 9, 3));
      int defeatLines = 0;
      for (int n = 21; n <= c.lastLine; ++n) defeatLines += voicePlays(kLeaper, n);
      EXPECT_EQ(defeatLines, 1);
      EXPECT_EQ(anyVoicePlays(kLeaper), 1) << "no other line";
      Enemy::KillTask(*world, &boss);
      frame();
    }
  }
  State().player.kind = PlayerKind::First;
}

TEST_F(Boss10300Test, ThePlayersDefeatEndsTheFightInItsVictoryPose) {
  EnemyStatic& boss = fightingBoss();
  player().life = 0;
  frames(62);
  EXPECT_EQ(boss.c_status, 8);
  EXPECT_TRUE(boss.fields.win);
  EXPECT_EQ(boss.sprite.graphic, 0);
  EXPECT_EQ(boss.sprite.anime, 2);
}

// Its landing quakes the stage: while the quake runs the player keeps the
// pose it had and is drawn shaken with the screen (kinds 0 and 2 take the
// screen's offset as their shift, kind 1 adds it to its own); once the quake
// has run out the pose follows the player again, drawn where it stands.
TEST_F(Boss10300Test, ItsLandingShakesThePlayerWithTheScreen) {
  struct Case {
    PlayerKind kind;
    int sheet;
  };
  constexpr int kQuakeX = 3;
  constexpr int kQuakeY = -2;
  State().graphics.playerSheetBuffer = 30;
  State().graphics.playerKind1Sheet = 31;
  // The player turns to the boss as it comes in: the sheet is mirrored for
  // the way it faces when drawn.
  const auto flip = [&] { return std::string(player().way == 1 ? "1" : "0"); };
  for (const Case& c : {Case{PlayerKind::First, 30}, Case{PlayerKind::Second, 31}}) {
    SCOPED_TRACE(ToInt(c.kind));
    State().enemy = {};
    State().player.kind = c.kind;
    player().way = 0;
    player().walking = false;
    player().walkAnime = 0;
    EnemyStatic& boss = addBoss(kLeaper, 400, 300);
    // Standing still before the boss lands: the pose (0, 0) is stored.
    ASSERT_TRUE(runUntilStep(boss, 312, 200));
    Draw::AdvancePlayerPose(*world, 0, 0);
    // Its dash meets the walls and it falls to the floor (as the entry's test).
    frames(3);
    boss.c_vx = 0.0;
    frame();
    boss.c_vx = 0.0;
    frame();
    boss.c_vy = 0.0;
    frame();
    ASSERT_EQ(quake(), 8) << "the landing quakes the stage";
    EXPECT_EQ(boss.c_status, 315);
    // The stage effects count it down and hold the switch scripts see.
    Stage::UpdateEffects(*world);
    EXPECT_EQ(quake(), 7);
    EXPECT_TRUE(world->stageData().quake);
    // The player starts walking in the quake: the stored pose stays.
    player().walking = true;
    player().walkAnime = 16;
    Draw::AdvancePlayerPose(*world, kQuakeX, kQuakeY);
    EXPECT_EQ(player().lastRow, 0);
    EXPECT_EQ(player().lastFrame, 0);
    kit.clearCalls();
    Draw::PlayerSprite(*world, kQuakeX, kQuakeY);
    const int x = static_cast<int>(player().x);
    const int y = static_cast<int>(player().y);
    EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart("}),
              std::vector<std::string>{"KitDrawImagePart(" + std::to_string(x + kQuakeX) + ", " +
                                       std::to_string(y + kQuakeY) + ", 0, 0, 96, 96, " + std::to_string(c.sheet) +
                                       ", 1, " + flip() + ")"});
    quakeRunsOut();
    EXPECT_FALSE(world->stageData().quake);
    Draw::AdvancePlayerPose(*world, 0, 0);
    EXPECT_EQ(player().lastRow, 1) << "walking";
    EXPECT_EQ(player().lastFrame, 2);
    kit.clearCalls();
    Draw::PlayerSprite(*world, kQuakeX, kQuakeY);
    EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart("}),
              std::vector<std::string>{"KitDrawImagePart(" + std::to_string(x) + ", " + std::to_string(y) +
                                       ", 192, 96, 96, 96, " + std::to_string(c.sheet) + ", 1, " + flip() + ")"});
    Enemy::KillTask(*world, &boss);
    frame();
  }
}

}  // namespace
}  // namespace YMB
