// Character 2's built-in kinds: a table of set-ups and their first frames,
// then each family's own rules (lances, crystals, fire, clones, time stop)
// and a seeded run that must repeat frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Character2Fixture.h"

namespace YMB::Testing {
namespace {

using Character2KindsTest = Character2Fixture;

struct KindCase {
  int kind;
  int x, y;  // the creation point (for kinds placed at their creator)
  int frames;  // frames after the attach
  int expectX, expectY;
  double expectVx;
  int attack;
  float alpha;
  bool alive;
};

TEST_F(Character2KindsTest, SetUpAndFirstFramesByKind) {
  // Player at (200, 100), 96 x 96, facing right.
  const KindCase cases[] = {
      // rolling fire: at player (32, 64), centred 64 x 64, 4 forward, thrown up at 6 under gravity
      {2, 0, 0, 0, 236, 126, 4.0, 2, 1.0f, true},
      // blast: corner at the creation point, drifting 2 left a frame
      {13, 300, 200, 0, 300, 200, 0.0, 4, 1.0f, true},
      {13, 300, 200, 3, 294, 200, -2.0, 4, 1.0f, true},
      // its twin drifts the other way
      {23, 300, 200, 3, 306, 200, 2.0, 4, 1.0f, true},
      // ... and fades from frame 30 by 0.1 (alpha -1: not checked)
      {13, 300, 200, 30, 242, 200, 0.0, 4, 0.9f, true},
      {13, 300, 200, 45, 242, 200, 0.0, 4, -1.0f, false},
      // lance: forms at player (20, 80) with no size and no alpha
      {4, 0, 0, 0, 276, 180, -0.5, 0, 0.0f, true},
      // ... growing about a start point that drifts back and up by 0.5
      {4, 0, 0, 12, 276 - 6 - 9, 180 - 6 - 9, -0.5, 0, 0.6f, true},
      // sword wave: at player (26, 64), 96 x 96, 5 forward
      {15, 0, 0, 0, 227, 116, 5.0, 8, 1.0f, true},
      // the charged lance form ends at once
      {104, 0, 0, 0, 276, 180, -0.5, 0, 0.0f, false},
      // crystal shot 88 flies right at 6 from the player's frame centre
      {88, 0, 0, 0, 248 - 16 + 6, 162 - 16, 6.0, 5, 0.9f, true},
      {88, 0, 0, 25, 248 - 16 + 6 * 20, 162 - 16, 0.0, 5, 0.9f, true},
      // crystal trail fades by 0.04 from 0.8
      {208, 100, 100, 5, 84, 84, 0.0, 0, 0.6f, true},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " after " << c.frames << " frames");
    auto shot = fire(c.kind, c.x, c.y);
    ASSERT_NE(shot, nullptr);
    run(c.frames);
    EXPECT_EQ(shot->sprite.x, c.expectX);
    EXPECT_EQ(shot->sprite.y, c.expectY);
    EXPECT_NEAR(shot->c_vx, c.expectVx, 1e-9);
    EXPECT_EQ(shot->c_attack, c.attack);
    if (c.alpha >= 0.0f) {
      EXPECT_NEAR(shot->sprite.alpha, c.alpha, 1e-5);
    }
    EXPECT_EQ(!shot->isDead(), c.alive);
    world.container().killAll(world, KillFilter::All);
    world.container().sweep();
  }
}

TEST_F(Character2KindsTest, AKindNoTableListsEndsAtItsSetUp) {
  auto shot = fire(500);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->isDead());
}

TEST_F(Character2KindsTest, TheLanceLaunchesAtFrame32AndTurnsAtAWall) {
  fill(15, 0, 15, 14);  // a wall at x 480
  auto lance = fire(4);
  while (lance->c_status == 1) frame();
  EXPECT_EQ(lance->c_count, 1);
  EXPECT_EQ(lance->c_attack, 6);
  EXPECT_EQ(lance->sprite.sizeX, 32);
  EXPECT_NEAR(lance->c_vx, 16.1, 1e-5);
  EXPECT_EQ(lance->children().size(), 1u);  // the first trail piece, kept
  EXPECT_FALSE(shotsOf(24).empty());
  int frames = 0;
  while (lance->c_vway == 0 && frames++ < 40) frame();
  EXPECT_EQ(lance->c_vway, 1);  // turned once
  // Facing right: three eighths of a turn back, up and to the left.
  EXPECT_NEAR(lance->sprite.angle, static_cast<float>(2 * std::numbers::pi - 3 * std::numbers::pi / 4), 1e-5);
  EXPECT_LT(lance->c_vx, 0.0);
  EXPECT_LT(lance->c_vy, 0.0);
  EXPECT_FALSE(shotsOf(34).empty());
}

TEST_F(Character2KindsTest, AHitLanceStopsGrowsAndFades) {
  auto lance = fire(4);
  while (lance->c_status == 1) frame();
  frame();
  lance->sprite.hitStatus = 1;
  frame();
  const int size = lance->sprite.sizeX;
  const int x = lance->sprite.x;
  frame();
  EXPECT_TRUE(lance->c_NotMoveF);
  EXPECT_EQ(lance->sprite.sizeX, size + 4);
  EXPECT_EQ(lance->sprite.x, x - 2);
  run(10);
  EXPECT_TRUE(lance->isDead());
}

TEST_F(Character2KindsTest, TheChargedFormSendsFiveLancesAlongTheirOwnAngles) {
  fire(104);
  const struct {
    int kind;
    double angle;
  } lances[] = {{114, -3 * std::numbers::pi / 4}, {124, -std::numbers::pi / 4}, {134, -1.5511614},
                {144, std::numbers::pi}, {154, 0.0}};
  run(33);
  for (const auto& lance : lances) {
    const auto found = shotsOf(lance.kind);
    ASSERT_EQ(found.size(), 1u) << lance.kind;
    EXPECT_TRUE(found.front()->c_WallStopF);
    EXPECT_NEAR(found.front()->c_vx, static_cast<float>(std::cos(lance.angle)) * 16.1, 1e-4) << lance.kind;
  }
  // They end once well off the screen.
  run(60);
  for (const auto& lance : lances) EXPECT_TRUE(shotsOf(lance.kind).empty()) << lance.kind;
}

TEST_F(Character2KindsTest, TheCrystalRingWidensToFiftyAndEndsWithItsFirstLostCrystal) {
  auto controller = fire(8);
  EXPECT_EQ(controller->c_priority, Const::PRIORITY_UNIQUE_XANTHEL_VIRN_PARENT);
  EXPECT_EQ(world.countTasksByPriority(Const::PRIORITY_UNIQUE_XANTHEL_VIRN_CHILD), 12);
  EXPECT_EQ(shotsOf(218).size(), 1u);
  for (int kind : {58, 68, 78, 88, 98, 108}) EXPECT_EQ(shotsOf(kind).size(), 1u) << kind;
  run(7);
  for (const auto& crystal : shotsOf(38)) {
    EXPECT_FLOAT_EQ(crystal->c_radius, 50.0f);
    EXPECT_EQ(crystal->sprite.notDraw, 0);
    EXPECT_TRUE(crystal->c_StrongF);
  }
  for (const auto& hidden : shotsOf(48)) EXPECT_EQ(hidden->sprite.notDraw, 1);
  shotsOf(38).front()->kill(world);
  frame();
  EXPECT_TRUE(controller->isDead());
  frame();
  EXPECT_EQ(world.countTasksByPriority(Const::PRIORITY_UNIQUE_XANTHEL_VIRN_CHILD), 0);
}

// The ring's crystal shot 108 carries a charged shot's number, so it is a
// charged weapon shot: each ring spends the weapon's normal cost (the
// controller) and its charged cost once (that one crystal). The exemption
// for 108 over a running ring belongs to character 0's own burst.
TEST_F(Character2KindsTest, EachCrystalRingSpendsTheNormalAndOnceTheChargedCost) {
  WeaponRecord& crystals = State().player.weaponRecords[8];
  crystals.consum = 1.0;
  crystals.charge_consum = 4.0;
  State().player.currentWeapon = 8;
  fire(8);
  EXPECT_DOUBLE_EQ(crystals.energy, 28.0 - 1.0 - 4.0);
  // A second ring while the first lives pays the same again.
  fire(8);
  EXPECT_DOUBLE_EQ(crystals.energy, 28.0 - 2 * (1.0 + 4.0));
  // The other crystal shots, the orbit and the light cost nothing.
  crystals.energy = 28.0;
  for (int kind : {58, 68, 78, 88, 98, 38, 48, 208, 218}) fire(kind);
  EXPECT_DOUBLE_EQ(crystals.energy, 28.0);
  fire(108);
  EXPECT_DOUBLE_EQ(crystals.energy, 24.0);
}

TEST_F(Character2KindsTest, TheRollingFireLandsRollsAndLeavesFlames) {
  fill(0, 9, 19, 14);  // floor at y 288
  auto fire2 = fire(2);
  int frames = 0;
  while (fire2->c_status == 1 && frames++ < 60) frame();
  ASSERT_EQ(fire2->c_status, 2);
  EXPECT_EQ(fire2->sprite.notDraw, 1);
  EXPECT_EQ(fire2->c_attack, 0);
  run(3);
  EXPECT_NEAR(fire2->sprite.y + 48, 288, 1);  // its hit box rests on the floor
  EXPECT_EQ(fire2->c_vx, 4.0);
  EXPECT_FALSE(shotsOf(22).empty());
  run(90);
  EXPECT_TRUE(fire2->isDead());
}

TEST_F(Character2KindsTest, TheRollingFireClimbsAStepAndEndsAtAHighWall) {
  fill(0, 9, 19, 14);   // floor at y 288
  fill(14, 8, 19, 8);   // a 32-pixel step at x 448
  fill(18, 0, 19, 7);   // then a wall up to the top at x 576
  auto fire2 = fire(2);
  int lowest = 1000;
  int highest = -1000;
  for (int n = 0; n < 120 && !fire2->isDead(); ++n) {
    frame();
    if (fire2->c_status != 2) continue;
    lowest = std::min(lowest, fire2->sprite.y);
    highest = std::max(highest, fire2->sprite.y);
  }
  EXPECT_NEAR(highest + 48, 288, 1);  // rolled on the floor
  EXPECT_NEAR(lowest + 48, 256, 1);   // then up on the step
  EXPECT_TRUE(fire2->isDead());       // the wall was more than 96 pixels high
  EXPECT_LT(fire2->c_count, 81);
}

TEST_F(Character2KindsTest, TheCompanionIsSharedAndLeavesLightsBehind) {
  State().player.currentWeapon = 11;
  auto companion = fire(11);
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(companion->c_status, 1);
  EXPECT_EQ(companion->c_priority, Const::PRIORITY_UNIQUE_WIBBE_PS);
  run(9);
  EXPECT_FALSE(shotsOf(228).empty());
  for (const auto& light : shotsOf(228)) EXPECT_EQ(light->c_layer, Const::LAYER_PS_TO_ES);
  // A second press while it lives fires a normal shot instead.
  auto second = fire(11);
  EXPECT_TRUE(second->isDead());
  EXPECT_EQ(shotsOf(0).size(), 1u);
}

class Character2CloneAttackTest : public Character2Fixture {
 protected:
  Character2CloneAttackTest() { State().player.currentWeapon = 7; }
  // The five clones round the screen (the big clone lives on until the
  // controller ends).
  int attackers() {
    int count = 0;
    for (const auto& clone : shotsOf(17))
      if (clone->c_kind < 5) ++count;
    return count;
  }
};

TEST_F(Character2CloneAttackTest, CallsFiveClonesAndABigOneThatShootThenReturns) {
  auto controller = fire(7);
  EXPECT_TRUE(controller->c_NoChangeF);
  EXPECT_EQ(controller->sprite.notDraw, 1);
  frame();
  EXPECT_EQ(controller->c_status, 5);
  EXPECT_EQ(controller->sprite.x, 320);
  EXPECT_EQ(controller->sprite.y, 240);
  frame();
  EXPECT_EQ(shotsOf(17).size(), 2u);  // the two that step out of the player
  while (controller->c_status == 5) frame();
  EXPECT_EQ(controller->c_status, 8);
  EXPECT_EQ(attackers(), 5);
  EXPECT_EQ(shotsOf(37).size(), 1u);
  run(10);
  EXPECT_FALSE(shotsOf(27).empty());
  while (controller->c_status == 8) frame();
  EXPECT_EQ(controller->c_status, 6);
  run(45);
  EXPECT_TRUE(controller->isDead());
}

TEST_F(Character2CloneAttackTest, AHitSendsTheControllerBackAndTheAttackingClonesVanish) {
  auto controller = fire(7);
  while (controller->c_status != 8) frame();
  run(5);
  ASSERT_EQ(attackers(), 5);
  State().player.record.knockbackCount = 1;
  frame();
  EXPECT_EQ(controller->c_status, 6);
  EXPECT_EQ(controller->c_buf_count, -1);
  State().player.record.knockbackCount = 0;
  frame();
  EXPECT_EQ(attackers(), 0);
  frame();
  int returning = 0;
  for (const auto& clone : shotsOf(17)) returning += clone->c_kind == 7 || clone->c_kind == 8;
  EXPECT_EQ(returning, 2);
  while (!controller->isDead()) frame();
  frame();
  EXPECT_TRUE(shotsOf(37).empty());
  EXPECT_TRUE(shotsOf(17).empty());
}

class Character2TimeStopTest : public Character2Fixture {
 protected:
  Character2TimeStopTest() { State().player.currentWeapon = 6; }
};

TEST_F(Character2TimeStopTest, TheScreenFormStopsTimeAsFourAndTheSecondShotFlies) {
  auto form = fire(6);
  EXPECT_EQ(form->c_kind, 0);
  EXPECT_EQ(State().stage.timeStopped, 1);
  frame();
  EXPECT_EQ(State().player.record.stopTimeState, 4);
  auto small = fire(6);
  EXPECT_EQ(small->c_kind, 1);
  const int x = small->sprite.x;
  frame();
  EXPECT_EQ(small->sprite.x, x + 10);  // player shots keep moving
  State().player.weaponRecords[6].energy = 0.2;
  run(60);
  EXPECT_TRUE(form->isDead());
  EXPECT_EQ(State().player.record.stopTimeState, 0);
  EXPECT_EQ(State().stage.timeStopped, 0);
  EXPECT_EQ(State().player.weaponRecords[6].energy, 0.0);
}

TEST_F(Character2TimeStopTest, FullEnergyLasts84DrainsBeforeTheFadeOut) {
  auto form = fire(6);
  int drains = 0;
  double last = State().player.weaponRecords[6].energy;
  for (int n = 0; n < 2000 && !form->isDead(); ++n) {
    frame();
    const double now = State().player.weaponRecords[6].energy;
    if (now < last && last >= 0.333333) ++drains;
    last = now;
  }
  EXPECT_TRUE(form->isDead());
  EXPECT_EQ(drains, 84);
  EXPECT_EQ(last, 0.0);
}

TEST_F(Character2TimeStopTest, NothingWithAnEmptyWeapon) {
  State().player.weaponRecords[6].energy = 0.0;
  auto form = fire(6);
  EXPECT_TRUE(form->isDead());
  EXPECT_EQ(State().stage.timeStopped, 0);
}

// Every kind fired in one seeded run, twice: the shots' positions match frame
// by frame.
TEST_F(Character2KindsTest, ASeededRunRepeatsFrameByFrame) {
  fill(0, 12, 19, 14);
  fill(17, 0, 19, 11);
  auto runOnce = [this] {
    std::vector<int> positions;
    KitSeedRandom(99);
    press(Input::kShot, Input::KEY_HOLD);
    const int kinds[] = {0, 1, 2, 4, 104, 8, 13, 15, 19, 110, 7, 6};
    for (int kind : kinds) {
      State().player.currentWeapon = kind < 12 ? kind : kind - 100;
      fire(kind);
      for (int n = 0; n < 15; ++n) {
        frame();
        world.forEachTask(
            [&positions](ITask& task) {
              if (!task.isPlayerShot()) return;
              auto& shot = static_cast<PlayerShotTask&>(task);
              positions.push_back(shot.c_num);
              positions.push_back(shot.sprite.x);
              positions.push_back(shot.sprite.y);
            },
            nullptr);
      }
    }
    world.container().killAll(world, KillFilter::All);
    world.container().sweep();
    return positions;
  };
  const std::vector<int> first = runOnce();
  State().player.record.stopTimeState = 0;
  State().stage.timeStopped = 0;
  for (WeaponRecord& weapon : State().player.weaponRecords) weapon.energy = 28.0;
  const std::vector<int> second = runOnce();
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace YMB::Testing
