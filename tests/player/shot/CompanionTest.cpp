// The weapon-11 companion (11) at work, its enemy-kept look-alike (13) and
// the companion of the player's scripted sequences (14): where they fly,
// what they attack, what they cost and when they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuiltinShotFixture.h"
#include "support/TaskGone.h"
#include "StillEnemy.h"

namespace YMB {
namespace {

using Testing::BuiltinShotFixture;
using Testing::Gone;
using Testing::StillEnemy;

// The distance runs between centres, not sprite corners, so each limit the tests set is a radius
// around a point.
double CentreDistance(const PlayerShotStatic& shot, int x, int y) {
  return std::hypot(static_cast<double>(shot.centerX() - x), static_cast<double>(shot.centerY() - y));
}

class CompanionTest : public BuiltinShotFixture {
 protected:
  // Weapon 11 is selected and has energy, so a companion of kind 11 has no reason to leave at
  // once. Both maxblid values start at 3, so a 4 seen later on weapon 11 can only have been
  // written by a companion.
  CompanionTest() {
    State().player.currentWeapon = 11;
    weapon(0).maxblid = 3;
    weapon(11).maxblid = 3;
    weapon(11).energy = 28.0;
  }
  std::shared_ptr<StillEnemy> addEnemy(int x, int y) {
    auto enemy = std::make_shared<StillEnemy>(x, y);
    world.add(enemy);
    return enemy;
  }
  // This creates the shot through the world like fire(), but it can pass a parent and it returns
  // shared ownership. The test can therefore still read the companion's fields after the world has
  // dropped it. The result of createPlayerShot is dereferenced unchecked, so the kind must be one
  // the world can create.
  std::shared_ptr<PlayerShotStatic> summon(int kind, const TaskParent& parent = {}) {
    ITask* made = world.createPlayerShot(kind, {static_cast<int>(player().x), static_cast<int>(player().y)},
                                         FacingOf(player().way), Const::PRIORITY_NONE, parent);
    return std::dynamic_pointer_cast<PlayerShotStatic>(made->self().lock());
  }
  // Runs until the companion is in `step`; false when it never gets there.
  bool runUntilStep(PlayerShotStatic& shot, int step, int most = 300) {
    // The step is looked at before the frame runs, so a companion already in the wanted step uses
    // no frame. A test can thus ask for several steps in a row without skipping a short one.
    for (int n = 0; n < most && !shot.isDead(); ++n) {
      if (shot.c_status == step) return true;
      frame();
    }
    // One last look covers a step reached by the final frame, or by the frame in which the shot
    // died.
    return shot.c_status == step;
  }
};

TEST_F(CompanionTest, ItFliesAtTheNearestEnemyAndCirclesIt) {
  // The farther enemy is added first, so a search that simply took the first enemy found would
  // fail here.
  auto far = addEnemy(560, 120);
  auto near = addEnemy(400, 120);
  auto companion = summon(11);
  ASSERT_TRUE(runUntilStep(*companion, 2));
  ASSERT_FALSE(companion->children().empty());
  EXPECT_EQ(companion->children()[0].lock(), near);

  // The approach speeds up by 0.2 a frame and never passes 10.
  double speed = companion->c_org_v;
  int approach = 0;
  // The frame limit keeps a companion that never makes contact from hanging the test; the
  // assertion after the loop then reports it.
  while (!companion->companion.touching && approach < 200) {
    frame();
    ++approach;
    // The frame that makes contact is left out of the speed check, because from contact on the
    // speed is the circling one and not the last speed plus 0.2.
    if (companion->companion.touching) break;
    EXPECT_NEAR(companion->c_org_v, std::min(speed + 0.2, 10.0), 1e-9);
    speed = companion->c_org_v;
  }
  ASSERT_TRUE(companion->companion.touching);

  // Touching, it circles the enemy at 6 a frame: on every side of its
  // centre, never far from it.
  const int tx = near->centerX();
  const int ty = near->centerY();
  bool left = false, right = false, above = false, below = false;
  // At 6 pixels a frame, 48 frames cover 288 pixels, enough for one full turn on a circle with a
  // radius of up to about 45 pixels. That is what lets all four side flags become true.
  for (int n = 0; n < 48; ++n) {
    frame();
    ASSERT_EQ(companion->c_status, 2);
    const int dx = companion->centerX() - tx;
    const int dy = companion->centerY() - ty;
    left |= dx < -8;
    right |= dx > 8;
    above |= dy < -8;
    below |= dy > 8;
    EXPECT_LE(CentreDistance(*companion, tx, ty), 48.0);
    // A frame may carry the companion out of contact for a moment, so the fixed speed of 6 is
    // asked for only in frames that end touching.
    if (companion->companion.touching) {
      EXPECT_DOUBLE_EQ(companion->c_org_v, 6.0);
    }
    // While it acts it holds weapon 11 one slot above weapon 0.
    EXPECT_EQ(weapon(11).maxblid, 4);
  }
  EXPECT_TRUE(left && right && above && below);
  EXPECT_FALSE(far->isDead());
}

TEST_F(CompanionTest, ALostTargetSendsItBackToThePlayer) {
  auto enemy = addEnemy(400, 120);
  auto companion = summon(11);
  ASSERT_TRUE(runUntilStep(*companion, 2));
  frames(5);
  // The enemy dies between two frames, so the very next frame of the companion has to notice the
  // loss and switch to step 5.
  enemy->kill(world);
  frame();
  EXPECT_EQ(companion->c_status, 5);
  // Back at the anchor (48 behind the player's centre) it brakes, then hovers.
  ASSERT_TRUE(runUntilStep(*companion, 7));
  // Steps 7 and 1 are awaited one after the other. Waiting for 1 alone would also pass if the
  // braking step were left out.
  ASSERT_TRUE(runUntilStep(*companion, 1));
  EXPECT_LT(CentreDistance(*companion, 200, 148), 32.0);
  // All 28 units from the constructor are still there, so neither the approach nor the way back
  // has cost energy.
  EXPECT_DOUBLE_EQ(weapon(11).energy, 28.0);
}

TEST_F(CompanionTest, ItLeavesWhenTheWeaponIsPutAwayOrTheStageClears) {
  struct Case {
    const char* what;
    int weapon;
    GameMode gameMode;
  };
  // Each case changes one condition and leaves the other as it was: weapon 0 during play, or
  // weapon 11 with the stage cleared. Either one alone must send the companion to step 9.
  for (const Case& c : {Case{"weapon put away", 0, GameMode::Play}, Case{"stage clear", 11, GameMode::StageClear}}) {
    SCOPED_TRACE(c.what);
    auto companion = summon(11);
    frame();
    State().player.currentWeapon = c.weapon;
    State().stage.gameMode = c.gameMode;
    frame();
    EXPECT_EQ(companion->c_status, 9);
    std::weak_ptr<ITask> held = companion;
    // The test's own shared pointer has to go first. While it is held, the weak pointer could not
    // expire even after the world had let go of the companion.
    companion.reset();
    frames(200);
    EXPECT_TRUE(Gone(held));
    // Both conditions are put back, or the companion of the next case would leave for the reason
    // tested in this one.
    State().player.currentWeapon = 11;
    State().stage.gameMode = GameMode::Play;
  }
}

TEST_F(CompanionTest, TheLookAlikeIsHarmlessAndLeavesWhileTheCompanionIsNotMet) {
  State().shell.progressFlags.prologue = 1;
  weapon(11).energy = 0.0;
  auto first = summon(13);
  auto second = summon(13);
  // Neither the energy nor another companion keeps it away.
  ASSERT_FALSE(first->isDead());
  ASSERT_FALSE(second->isDead());
  EXPECT_EQ(first->c_attack, 0);
  EXPECT_EQ(first->c_priority, Const::PRIORITY_NONE);
  EXPECT_FALSE(first->c_StrongF);
  EXPECT_EQ(first->sprite.blend, 2);
  // It hovers with half the companion's bob and leaves weapon 11 alone.
  ASSERT_TRUE(runUntilStep(*first, 1));
  frame();
  // The frame just run may already have moved it out of the hover step, so the bob speed is
  // checked only if it is still there.
  if (first->c_status == 1) {
    EXPECT_DOUBLE_EQ(std::fabs(first->c_vy), 0.125);
  }
  EXPECT_EQ(weapon(11).maxblid, 3);
  // The flag set to 1 at the start is what let both stay. Clearing it sends both away on the next
  // frame.
  State().shell.progressFlags.prologue = 0;
  frame();
  EXPECT_EQ(first->c_status, 9);
  EXPECT_EQ(second->c_status, 9);
}

TEST_F(CompanionTest, TheSequenceCompanionFliesToThePointTheSequenceChooses) {
  struct Case {
    const char* what;
    int bossPhase;
    int x, y;
  };
  // The player stands at (200, 100) facing right: centre (248, 148).
  const Case cases[] = {
      {"behind the player", 0, 200, 148},
      {"the screen's centre", 2000, 320, 148},
      {"the screen's centre (2001)", 2001, 320, 148},
      {"left of the player", 2008, 152, 148},
  };
  // The expected points follow from the centre x of 248: 48 behind it is 200, and 96 to its left
  // is 152. For 2000 and 2001 the x is 320 whatever the player's place. The allowance of 32 pixels
  // leaves room for hovering around the point.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State().enemy.bossBattleStep = c.bossPhase;
    auto companion = summon(14);
    EXPECT_EQ(companion->c_priority, Const::PRIORITY_UNIQUE_WIBBE_PS);
    EXPECT_EQ(companion->c_attack, 8);
    frames(240);
    EXPECT_LT(CentreDistance(*companion, c.x, c.y), 32.0) << companion->centerX() << "," << companion->centerY();
    EXPECT_EQ(weapon(11).maxblid, 4);
    world.killAllTasks();
    frame();
    // The value goes back to 3 so that the 4 expected in the next case must come from that case's
    // own companion.
    weapon(11).maxblid = 3;
  }
  State().enemy.bossBattleStep = 2007;
  auto leaving = summon(14);
  frame();
  EXPECT_EQ(leaving->c_status, 9);
  State().enemy.bossBattleStep = 0;
}

TEST_F(CompanionTest, OnStage0ItsDirectorInState9SendsItFarUpLeft) {
  struct Case {
    const char* what;
    int stage;
    int directorState;
    bool sentAway;
  };
  const Case cases[] = {
      {"stage 0, director in state 9", 0, 9, true},
      {"stage 0, director in state 1", 0, 1, false},
      {"stage 1, director in state 9", 1, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State().stage.number = c.stage;
    auto director = addEnemy(600, 400);
    director->c_status = c.directorState;
    director->c_attack = 0;  // not a target
    // The director is handed over as the parent, which is how the companion gets at its state. The
    // second and third cases each differ from the first in one value, so they show that stage 0
    // and state 9 are both needed.
    auto companion = summon(14, director);
    frames(60);
    if (c.sentAway) {
      // On its way to (-1920, -2880): up and to the left, ever further.
      EXPECT_LT(companion->c_vx, 0.0);
      EXPECT_LT(companion->c_vy, 0.0);
      EXPECT_GT(CentreDistance(*companion, 200, 148), 100.0);
    } else {
      EXPECT_LT(CentreDistance(*companion, 200, 148), 48.0);
    }
    world.killAllTasks();
    frame();
  }
}

TEST_F(CompanionTest, AttackRunsRepeatFrameByFrame) {
  // One line per frame: step, position, speed, alpha, target.
  auto run = [this] {
    world.killAllTasks();
    frame();
    weapon(11).energy = 28.0;
    // Both runs start from the same seed, set before anything is created, so creation and flight
    // draw the same random numbers.
    KitSeedRandom(777);
    auto enemy = addEnemy(420, 90);
    auto other = addEnemy(120, 60);
    auto companion = summon(11);
    std::vector<std::string> trace;
    for (int n = 0; n < 180; ++n) {
      // Two disturbances are part of the comparison: the target dies at frame 90 while another
      // enemy is left, and the energy drops to 1 at frame 150.
      if (n == 90) enemy->kill(world);
      if (n == 150) weapon(11).energy = 1.0;
      frame();
      if (companion->isDead()) break;
      trace.push_back(std::to_string(companion->c_status) + "@" + std::to_string(companion->sprite.x) + "," +
                      std::to_string(companion->sprite.y) + " v" + std::to_string(companion->c_org_v) + " a" +
                      std::to_string(companion->sprite.alpha));
    }
    return trace;
  };
  const std::vector<std::string> first = run();
  const std::vector<std::string> second = run();
  // More than 150 entries means that the frame with n at 150 was recorded too, so the trace
  // reaches past both disturbances. Without this check, two runs that ended early in the same way
  // would also count as equal.
  EXPECT_GT(first.size(), 150u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace YMB
