// Boss 10600, the sword fighter: its two entries, the hub's choices, the
// cruel super jump, the wall kicks, the player's defeat and the story's
// defeat scene with a figure no code knows.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/state/BossPhase.h"
#include "BossFightFixture.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "scene/talk/TalkDriver.h"
#include "world/StageData.h"
#include "../world/BossRoomEvent.h"

namespace YMB {
namespace {

// Runs boss 10600 frame by frame through its numbered steps and checks the order of the steps, its
// flags, speeds, sounds and shots. The entry tests let it walk its own way to hub step 301; the
// others mostly take it from fightingBoss and write c_status and c_count themselves, so that one
// behaviour starts at a known frame. The enemy state is shared and outlives a boss, so the loops
// over seeds reset it, then kill their boss and run a frame before the next one is added.
constexpr int kSwordBoss = 10600;
// Placed so that, after its set-up, the boss stands on the floor at x 400.
constexpr int kSwordX = 416;
constexpr int kSwordY = 320;

class Boss10600Test : public Testing::BossFightFixture {
 protected:
  // Gives each test a companion that shifts after a known time, so the boss's wait in step 6 can
  // end. A test that needs another companion writes the same script again before it adds the boss.
  void SetUp() override {
    BossFightFixture::SetUp();
    // The companion fades in and has shifted half a cell after 20 frames.
    writeScript("/enemy/Enemy_s40650",
                probeSource("me.c_count = me.c_count + 1; if (me.c_count > 20) { me.c_half_shift = 1 }; return 0", "",
                            "me.set_c_sizes(32, 32); me.c_flyF = true"));
  }

  EnemyStatic& addSwordBoss() { return addBoss(kSwordBoss, kSwordX, kSwordY); }

  // The steps the boss goes through until it reaches `last` (each once, in order).
  std::vector<int> stepsUntil(EnemyStatic& boss, int last, int limit = 3000) {
    // The list opens with the step the boss is in now, so an expected list has to begin with its
    // start step.
    std::vector<int> steps{boss.c_status};
    // Reaching the limit is no failure here: the list then simply lacks `last`, and the caller's
    // comparison shows it.
    for (int i = 0; i < limit && boss.c_status != last; ++i) {
      frame();
      // Compared with the latest entry alone: a step that lasts many frames gives one entry, while
      // a return to an earlier step is listed again. A step entered and left within one frame is
      // not seen.
      if (boss.c_status != steps.back()) steps.push_back(boss.c_status);
    }
    return steps;
  }

  // The boss in its hub, the battle begun.
  EnemyStatic& fightingBoss() {
    EnemyStatic& boss = addSwordBoss();
    frame();  // the room settles
    // Written after the settling frame, this skips the whole entry. What the entry would have done
    // by now is set by hand below: the count starts anew, the sprite that began at alpha 0 is
    // opaque, and the battle step is 30.
    boss.c_status = 301;
    boss.c_count = 0;
    boss.sprite.alpha = 1.0f;
    State().enemy.bossBattleStep = 30;
    return boss;
  }
};

TEST_F(Boss10600Test, OutsideTheBossRoomItFadesInBesideItsCompanionTalksAndSpeaksItsEntryLine) {
  EnemyStatic& boss = addSwordBoss();
  EXPECT_EQ(boss.c_status, 36);
  EXPECT_EQ(boss.sprite.x, 400);
  EXPECT_EQ(boss.sprite.y, 289);
  EXPECT_EQ(boss.sprite.alpha, 0.0f);
  EXPECT_TRUE(boss.fields.bossF);

  // A value other than 0, so that the check for 0 after the loop shows that the entry cleared it.
  State().player.record.overlayFade = 0.3f;
  int voiceCount = -1;
  int phaseOnEntry = -1;
  std::vector<int> steps{boss.c_status};
  for (int i = 0; i < 1000 && boss.c_status != 301; ++i) {
    const int before = anyVoicePlays(kSwordBoss);
    frame();
    // The frame has already advanced c_count when it is read here, so one is taken off to get the
    // count at which the voice began.
    if (anyVoicePlays(kSwordBoss) != before) voiceCount = boss.c_count - 1;
    if (boss.c_status != steps.back()) steps.push_back(boss.c_status);
    // Read in the very frame that reaches the hub: the battle has to be on by then, not a frame
    // later.
    if (boss.c_status == 301) phaseOnEntry = State().enemy.bossBattleStep;
  }
  EXPECT_EQ(steps, (std::vector<int>{36, 10, 11, 6, 400, 401, 301}));
  EXPECT_EQ(State().player.record.overlayFade, 0.0f);
  EXPECT_EQ(phaseOnEntry, 30);
  EXPECT_EQ(soundPlays("clear_warp.wav"), 1);
  EXPECT_EQ(enemies(40650), 1);

  const int choice = State().enemy.builtInBoss.entryChoice;
  // How many counts before 150 each line starts: choice 0 is heard at 150 - 120 = 30, choice 1 at
  // 110 and choice 2 at 50.
  constexpr int kLeads[] = {120, 40, 100};
  // Both bounds are asserted, not just expected, because the choice indexes kLeads below.
  ASSERT_GE(choice, 0);
  ASSERT_LE(choice, 2);
  EXPECT_EQ(voiceCount, 150 - kLeads[choice]);
  EXPECT_EQ(voicePlays(kSwordBoss, choice), 1);
}

TEST_F(Boss10600Test, TheEntryChoiceCoversAllThreeLinesOverSeeds) {
  std::vector<bool> seen(3, false);
  for (std::uint32_t s = 1; s <= 20; ++s) {
    KitSeedRandom(s);
    State().enemy = {};
    EnemyStatic& boss = addSwordBoss();
    frame();
    // The choice is drawn in the single frame run above, so one frame for each seed is enough to
    // mark its slot.
    seen[static_cast<std::size_t>(State().enemy.builtInBoss.entryChoice)] = true;
    Enemy::KillTask(*world, &boss);
    frame();
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

TEST_F(Boss10600Test, InTheBossRoomItDropsInAndFightsAtOnce) {
  // The room has to be entered before the boss is added, since its start step is already 800 when
  // addSwordBoss returns.
  Testing::EnterBossRoom(*world);
  folder.write("data/bgm/boss_zerla_n.ogg", "music");
  EnemyStatic& boss = addSwordBoss();
  EXPECT_EQ(boss.c_status, 800);
  EXPECT_EQ(stepsUntil(boss, 301), (std::vector<int>{800, 801, 802, 301}));
  EXPECT_EQ(musicLoads("boss_zerla_n"), 1);
  EXPECT_EQ(State().enemy.bossBattleStep, 30);
  EXPECT_EQ(enemies(40650), 0) << "no companion in the boss room";
}

TEST_F(Boss10600Test, ACompanionThatIsRemovedCountsAsArrived) {
  // This companion never shifts.
  writeScript("/enemy/Enemy_s40650", probeSource("return 0", "", "me.set_c_sizes(32, 32); me.c_flyF = true"));
  EnemyStatic& boss = addSwordBoss();
  ASSERT_TRUE(runUntilStep(boss, 6));
  // The boss is held in step 6, undrawn, for as long as this companion neither shifts nor goes
  // away.
  frames(5);
  EXPECT_EQ(boss.c_status, 6) << "it waits for its companion";
  EXPECT_EQ(boss.sprite.notDraw, 1);
  ASSERT_FALSE(boss.children().empty());
  // The boss keeps weak links to its children, so the companion is locked to get the task that is
  // to be killed.
  Enemy::KillTask(*world, boss.children().front().lock().get());
  frames(2);
  EXPECT_EQ(boss.sprite.notDraw, 0);
  EXPECT_NE(boss.c_status, 6);
}

TEST_F(Boss10600Test, AtLifeFourteenTheNextSwordThrowEndsInTheSuperJump) {
  for (std::uint32_t s : {3u, 9u, 27u}) {
    SCOPED_TRACE(s);
    KitSeedRandom(s);
    State().enemy = {};
    EnemyStatic& boss = fightingBoss();
    // Above the cruel life a throw never leads to the super jump.
    boss.c_status = 307;
    while (boss.c_status == 307) frame();
    EXPECT_NE(boss.c_status, 4);

    // The life falls to 14 late in a throw (past its repeat): it ends as before.
    boss.c_status = 307;
    // At count 41 the step's first frame is long past, so the lowered life cannot set the cruel
    // mark during this throw.
    boss.c_count = 41;
    boss.c_life = 14;
    while (boss.c_status == 307) frame();
    EXPECT_FALSE(boss.fields.cruel) << "marked only on the first frame of a step";
    EXPECT_NE(boss.c_status, 4);

    boss.c_status = 307;
    // From count 0 the throw has its first frame with the life already at 14: the mark is set, and
    // the same throw ends in step 4.
    boss.c_count = 0;
    while (boss.c_status == 307) frame();
    EXPECT_TRUE(boss.fields.cruel);
    EXPECT_EQ(boss.c_status, 4);
    Enemy::KillTask(*world, &boss);
    frame();
  }
}

TEST_F(Boss10600Test, TheSuperJumpRainsBladesAndReturnsToTheHubOnLanding) {
  EnemyStatic& boss = fightingBoss();
  // Set by hand, because the boss still has its full life and would not be marked by itself.
  boss.fields.cruel = true;
  boss.c_status = 4;
  boss.c_count = 0;
  frame();
  EXPECT_DOUBLE_EQ(boss.c_vy, -20.0 + boss.c_gravity) << "it leaps (and the frame's gravity acts)";
  // Rising until its speed falls below 4, then it hangs in the air.
  boss.c_vy = -3.0;
  frame();
  EXPECT_EQ(boss.c_count, 2);
  EXPECT_TRUE(boss.c_flyF);
  // The rise was cut short by the speed written above, so the boss is marked as airborne by hand;
  // its landing then shows as c_jump turning false.
  boss.c_jump = true;
  while (boss.c_count <= 20) frame();
  EXPECT_FALSE(boss.c_flyF) << "it falls again after its throw";
  EXPECT_EQ(soundPlays("s002.wav"), 1) << "the first blade falls";
  // It falls to the floor; landed, it goes back to the hub.
  for (int i = 0; i < 60 && boss.c_status == 4; ++i) frame();
  EXPECT_FALSE(boss.c_jump);
  EXPECT_EQ(boss.c_status, 301);
}

TEST_F(Boss10600Test, TheThirdWallKickAlwaysLeadsToTheDive) {
  bool dived = false;
  // What follows a kick varies with the seed, so several seeds are needed to meet both ways out of
  // step 309.
  for (std::uint32_t s = 1; s <= 12; ++s) {
    SCOPED_TRACE(s);
    KitSeedRandom(s);
    State().enemy = {};
    EnemyStatic& boss = fightingBoss();
    boss.c_status = 308;
    boss.c_count = 0;
    frame();
    // No wall stands here: a horizontal speed of 0 is what the boss takes for one.
    boss.c_vx = 0.0;  // a wall stops the leap
    frame();
    ASSERT_EQ(boss.c_status, 309);
    int kicks = 0;
    while (boss.c_status == 309 && kicks < 5) {
      // Three frames let the kick get under way before the next wall is feigned.
      frames(3);
      boss.c_vx = 0.0;  // the kick meets the wall again
      frame();
      ++kicks;
    }
    // After the second kick the boss may leave for step 311. If it stays in 309, the third has to
    // end in 310, so no other count of kicks is accepted.
    if (kicks == 2) {
      EXPECT_EQ(boss.c_status, 311);
    } else {
      EXPECT_EQ(kicks, 3);
      EXPECT_EQ(boss.c_status, 310);
      dived = true;
    }
    Enemy::KillTask(*world, &boss);
    frame();
  }
  // Without this the test could pass with seeds that all left after two kicks, and the third would
  // go unchecked.
  EXPECT_TRUE(dived);
}

TEST_F(Boss10600Test, TheDiveHoversInvincibleThenStrikesAtThePlayer) {
  EnemyStatic& boss = fightingBoss();
  boss.setPosition(boss.sprite.x, 100);  // high over the floor
  boss.c_status = 310;
  boss.c_count = 0;
  frame();
  EXPECT_DOUBLE_EQ(boss.c_vy, -12.0 + boss.c_gravity);
  // Skips the rest of the rise: the hover begins once the boss moves downward.
  boss.c_vy = 1.0;  // falling
  frame();
  EXPECT_TRUE(boss.c_flyF);
  EXPECT_TRUE(boss.fields.notAttackF);
  // Kept from the hover, to be compared with the defence after it.
  const auto hovering = boss.fields.defence;
  frames(34);
  EXPECT_FALSE(boss.fields.notAttackF);
  EXPECT_NE(boss.fields.defence, hovering) << "its defence comes back";
  EXPECT_NE(boss.c_vx, 0.0) << "it strikes toward the player";
  EXPECT_GT(boss.c_vy, 0.0);
  ASSERT_TRUE(runUntilStep(boss, 312, 100));
  EXPECT_FALSE(boss.c_flyF);
  EXPECT_FALSE(State().player.record.dashF);
}

TEST_F(Boss10600Test, TheDashFiresItsAfterImagesAndStopsNearThePlayer) {
  EnemyStatic& boss = fightingBoss();
  boss.c_status = 304;
  boss.c_count = 0;
  frame();
  EXPECT_TRUE(State().player.record.dashF);
  // Just the sum is fixed: three after-images in the dash's first frame, whatever their mix of the
  // three kinds.
  EXPECT_EQ(shots(670) + shots(671) + shots(672), 3);
  ASSERT_TRUE(runUntilStep(boss, 305, 40));
  EXPECT_FALSE(State().player.record.dashF);
  EXPECT_EQ(boss.c_vx, 0.0);
  ASSERT_TRUE(runUntilStep(boss, 306, 10));
  frames(80);
  EXPECT_EQ(boss.c_status, 301);
}

TEST_F(Boss10600Test, ThePlayersDefeatSendsTheBossToItsVictoryStep) {
  EnemyStatic& boss = fightingBoss();
  frames(5);
  player().life = 0;
  frame();
  EXPECT_EQ(boss.c_status, 8);
  EXPECT_TRUE(boss.fields.win);
  EXPECT_EQ(boss.c_vx, 0.0);
  frames(70);
  EXPECT_EQ(boss.c_status, 8);
  EXPECT_EQ(boss.sprite.graphic, 4);
  EXPECT_EQ(boss.sprite.anime, 1);
}

TEST_F(Boss10600Test, ShotDownOutsideTheStoryItBurstsAndEndsTheBattleFiftyOneFramesLater) {
  // This handle is a shared variable that outlives the test. It is loaded here so that its plays
  // can be counted, and set back to -1 at the end.
  int* dead = Start::CommonSoundVariable(Start::CommonSound::Dead);
  Sound::LoadEffect("data/common/sound/dead.wav", dead);
  EnemyStatic& boss = fightingBoss();
  State().enemy.bossBattleStep = 50;
  frames(3);
  boss.c_life = 1;
  hit(boss, 4);
  frame();
  ASSERT_LE(boss.c_life, 0);
  EXPECT_EQ(State().enemy.bossBattleStep, 98) << "the last hit starts the defeat";
  // The rush entry is still 0 when the defeat starts; it turns 1 by the time the boss waits in
  // step 9.
  EXPECT_EQ(world->stageData().bossRush[4], 0);
  // Its defeat pose and voice, then it waits in step 9.
  ASSERT_TRUE(runUntilStep(boss, 9, 3));
  EXPECT_EQ(world->stageData().bossRush[4], 1);
  int frames = 0;
  while (CurrentBossPhase() != BossPhase::RunOut && frames < 200) {
    // Checked before each frame, and once more after the loop, this ties the sound to the same
    // frame that brings RunOut, the 51st.
    EXPECT_EQ(playsOf(*dead), 0);
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(playsOf(*dead), 1);
  EXPECT_EQ(particles(12), 16) << "the death burst";
  EXPECT_EQ(boss.sprite.notDraw, 1);
  EXPECT_EQ(Talk::CurrentTalk(), -1) << "no talk outside the story";
  *dead = -1;
}

TEST_F(Boss10600Test, TheStoryDefeatSceneFliesOutWithoutTheUnknownFigureAndThenStaysSilent) {
  State().shell.progressFlags.storyMode = 1;
  EnemyStatic& boss = fightingBoss();
  // As the defeat sequence hands the boss back.
  boss.c_life = 0;
  boss.fields.noLifeActive = 2;
  State().enemy.bossBattleStep = 20;
  boss.c_status = 412;
  boss.c_count = 0;
  frame();
  EXPECT_EQ(boss.c_status, 413);
  EXPECT_EQ(Talk::CurrentTalk(), 1060);
  frames(5);
  EXPECT_EQ(boss.c_status, 413) << "it waits for the talk";
  // Ends the talk by hand, which is what step 413 waits for.
  Talk::RequestTalk(-1);
  std::vector<int> steps{boss.c_status};
  for (int i = 0; i < 200 && boss.c_status != 418; ++i) {
    frame();
    if (boss.c_status != steps.back()) steps.push_back(boss.c_status);
  }
  EXPECT_EQ(steps, (std::vector<int>{413, 414, 415, 416, 417, 418}));
  EXPECT_TRUE(world->stageData().events.bossFlownOutF);
  EXPECT_EQ(logCount("10650"), 0) << "the figure has no body, and that is no fault to tell";
  EXPECT_EQ(State().enemy.bossBattleStep, 100);
  EXPECT_EQ(boss.sprite.notDraw, 1);

  const std::size_t plays = kit.callsStartingWith({"KitPlaySound("}).size();
  std::set<const ITask*> before;
  // Remembers the tasks alive once the scene is over, so that any later one can be told from them.
  world->forEachTask([&](ITask& task) { before.insert(&task); }, nullptr);
  int created = 0;
  for (int i = 0; i < 300; ++i) {
    frame();
    // Looks after each of the 300 frames, so a task that lived only briefly between two of them
    // would still be counted.
    world->forEachTask([&](ITask& task) { created += before.contains(&task) ? 0 : 1; }, nullptr);
  }
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound("}).size(), plays);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(boss.c_status, 418);
}

}  // namespace
}  // namespace YMB
