/*
 * These tests check the helpers that shots share: placing themselves, aiming, creating children,
 * testing hit boxes and choosing a homing target. SetUp puts the player at fixed coordinates and
 * adds one 32 x 32 shot at the origin, which each test then moves or resizes as it needs. The
 * expected values are mostly written as sums, so each term shows which size or offset takes part.
 * For homing, the shot's first child slot carries the result from the search to the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShotFixture.h"
#include "StillEnemy.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using Testing::ShotFixture;
using Testing::StillEnemy;
using Testing::TestShot;

class ShotHelpersTest : public ShotFixture {
 protected:
  void SetUp() override {
    auto& player = State().player.record;
    player.x = 200;
    player.y = 100;
    player.width = 96;
    player.height = 96;
    // The hit box runs from 50 to 95, so its middle is 50 + 45 / 2 = 72 in whole numbers, and its
    // centre lies at (200 + 48, 100 + 72) = (248, 172).
    player.hitTop = 50;
    player.hitBottom = 95;
    player.life = 28;
    shot = addShot(0, 0);
  }
  std::shared_ptr<StillEnemy> addEnemy(int x, int y) {
    auto enemy = std::make_shared<StillEnemy>(x, y);
    world.add(enemy);
    return enemy;
  }
  ITask* homingTarget() {
    // The search writes its find into the first child slot, so one has to exist. Replacing it with
    // an empty one on each call also keeps an earlier target from passing for a new one.
    shot->children().assign(1, {});
    if (!PlayerShotTask::findHomingTarget(*shot, world)) return nullptr;
    return shot->children()[0].lock().get();
  }
  std::shared_ptr<TestShot> shot;
};

TEST_F(ShotHelpersTest, SetUpCentresTheBoxOnTheGivenPoint) {
  shot->sprite.x = 100;
  shot->sprite.y = 50;
  shot->sprite.way = 0;
  // The sprite's position is taken as the centre: 100 - 64 / 2 = 68 and 50 - 32 / 2 = 34. Way 0
  // faces left and turns the 6.0 into -6.0, while the vertical speed keeps its sign.
  shot->setUp(face(), true, {1, 2, 3, 4}, 5, nullptr, true, true, 6.0, -2.0, 64, 32);
  EXPECT_EQ(shot->sprite.x, 68);
  EXPECT_EQ(shot->sprite.y, 34);
  EXPECT_EQ(shot->c_move_x, 68.0);
  EXPECT_EQ(shot->c_move_y, 34.0);
  EXPECT_EQ(shot->c_vx, -6.0);
  EXPECT_EQ(shot->c_vy, -2.0);
  EXPECT_EQ(shot->c_attack, 5);
  EXPECT_EQ(shot->c_hit_d, 4);
  EXPECT_TRUE(shot->c_wallF);
  EXPECT_EQ(shot->sprite.notDraw, 0);
}

TEST_F(ShotHelpersTest, SetUpAtPlayerMeasuresFromTheFacingSide) {
  struct Case {
    int facing;
    bool reversed;
    int x, y;
    double vx;
  };
  // Facing right, x counts back from the right edge: 200 + 96 - 20 = 276. Facing left it counts
  // from the left edge: 200 + 20 = 220. Reversed gravity does the same for y, from the bottom: 100
  // + 96 - 10 = 186.
  for (const Case& c : {Case{1, false, 276, 110, 4.0}, Case{0, false, 220, 110, -4.0}, Case{1, true, 276, 186, 4.0}}) {
    State().player.record.reversedGravityF = c.reversed;
    shot->setUpAtPlayer(face(), false, c.facing, 20, 10, 32, 32, {0, 32, 0, 32}, 1, nullptr, false, true, 4.0, 0.0);
    EXPECT_EQ(shot->sprite.x, c.x) << c.facing;
    EXPECT_EQ(shot->sprite.y, c.y) << c.facing;
    EXPECT_EQ(shot->c_vx, c.vx) << c.facing;
  }
}

TEST_F(ShotHelpersTest, PlaceAtPlayerCentreUsesTheHitBoxMiddle) {
  State().player.record.way = 1;
  shot->sprite.sizeX = 20;
  shot->sprite.sizeY = 10;
  shot->placeAtPlayerCentre(8, 2);
  EXPECT_EQ(shot->sprite.x, 200 + 48 + 8 - 10);
  // Vertically the middle of the hit box counts, not that of the 96-pixel picture: 50 + 22 down,
  // then the offset of 2, less half the shot's height.
  EXPECT_EQ(shot->sprite.y, 100 + 50 + 22 + 2 - 5);
  EXPECT_EQ(shot->sprite.way, 1);
}

TEST_F(ShotHelpersTest, AimingStraightDownGivesTheWholeSpeedDownward) {
  shot->sprite.x = 100;
  shot->sprite.y = 100;
  // The shot's centre is (116, 116), straight above the target. As y grows downward, the angle is
  // a positive quarter turn.
  shot->aimAtPoint(5.0, 116, 300);
  EXPECT_NEAR(shot->c_vx, 0.0, 1e-6);
  EXPECT_NEAR(shot->c_vy, 5.0, 1e-6);
  EXPECT_FLOAT_EQ(shot->sprite.angle, static_cast<float>(M_PI / 2));
}

TEST_F(ShotHelpersTest, AimAtTaskCentrePrefersTheSecondHitBox) {
  shot->sprite.x = 0;
  shot->sprite.y = 0;
  auto enemy = addEnemy(100, 0);
  enemy->c_hit_l = 0;
  enemy->c_hit_r = 32;  // centre x 116
  shot->aimAtTaskCentre(*enemy, 0, 0, 3.0);
  EXPECT_NEAR(shot->c_vx, 3.0, 1e-5);
  enemy->fields.hit2L = 0;
  enemy->fields.hit2R = 32;
  enemy->fields.hit2U = 100;
  enemy->fields.hit2D = 132;  // centre y 116
  // Seen from the shot's centre (16, 16), the second box's centre (116, 116) is 100 right and 100
  // down. The speed of 3 splits evenly, about 2.12 on each axis.
  shot->aimAtTaskCentre(*enemy, 0, 0, 3.0);
  EXPECT_NEAR(shot->c_vx, 3.0 * std::sqrt(0.5), 1e-5);
}

TEST_F(ShotHelpersTest, BlinkAlternatesEveryFiveFrames) {
  // The picture is the count divided by 5, modulo 2: count 7 gives 1 and count 12 gives 0 again.
  const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  for (int count = 0; count < 15; ++count) {
    shot->c_count = count;
    shot->blinkAnime();
    EXPECT_EQ(shot->sprite.anime, expected[count]) << count;
  }
}

TEST_F(ShotHelpersTest, ScaleSizeByAlphaTruncates) {
  shot->sprite.orgX = 64;
  shot->sprite.orgY = 33;
  shot->sprite.alpha = 0.5f;
  shot->scaleSizeByAlpha();
  EXPECT_EQ(shot->sprite.sizeX, 32);
  // Half of 33 is 16.5, and the fraction is dropped, not rounded.
  EXPECT_EQ(shot->sprite.sizeY, 16);
}

TEST_F(ShotHelpersTest, ChildrenOnACircleRememberWhereTheyStarted) {
  shot->sprite.x = 100;
  shot->sprite.y = 100;
  shot->sprite.sizeX = 32;
  shot->sprite.way = 1;
  // Kind 500 is in no table: the shot ends at its set-up where it was created.
  ITask* made = shot->spawnChildOnCircle(face(), 500, 0.0, 40);
  ASSERT_NE(made, nullptr);
  const auto& circled = dynamic_cast<IShotTask&>(*made);
  // Angle 0 points to the right, so the radius of 40 is added to x alone. The child keeps that
  // radius in c_radius.
  EXPECT_EQ(circled.sprite.x, 100 + 32 + 40);
  EXPECT_EQ(circled.sprite.y, 100);
  EXPECT_EQ(circled.sprite.way, 1);
  EXPECT_FLOAT_EQ(circled.c_radius, 40.0f);
  ITask* front = shot->spawnChildAtFront(face(), 10, 500, 6, 22, shot->self());
  ASSERT_NE(front, nullptr);
  // The distance of 10 is measured inward from the front edge, which is at 100 + 32 when facing
  // right.
  EXPECT_EQ(dynamic_cast<IShotTask&>(*front).sprite.x, 100 + 32 - 10);
  EXPECT_EQ(dynamic_cast<IShotTask&>(*front).sprite.y, 106);
}

TEST_F(ShotHelpersTest, HitBoxTestsUseTheRawBoxes) {
  auto other = addShot(31, 0);
  shot->sprite.x = 0;
  shot->sprite.sizeX = shot->sprite.sizeY = 32;
  EXPECT_TRUE(PlayerShotTask::hitBoxesTouch(*shot, *other));  // 0..31 and 31..62 share column 31
  other->sprite.x = 32;
  EXPECT_FALSE(PlayerShotTask::hitBoxesTouch(*shot, *other));
  other->sprite.x = 0;
  other->kill(world);
  // Only the first argument's death is looked at: a living shot still touches a dead one, but not
  // the other way round. The order of the arguments therefore matters.
  EXPECT_TRUE(PlayerShotTask::hitBoxesTouch(*shot, *other));
  EXPECT_FALSE(PlayerShotTask::hitBoxesTouch(*other, *shot));  // a dead task touches nothing

  // The borders themselves do not count: x 0 and x 32 are outside the 32-pixel box, while 1 and 31
  // are inside.
  EXPECT_FALSE(PlayerShotTask::containsPoint(*shot, 0, 5));
  EXPECT_TRUE(PlayerShotTask::containsPoint(*shot, 1, 1));
  EXPECT_TRUE(PlayerShotTask::containsPoint(*shot, 31, 31));
  EXPECT_FALSE(PlayerShotTask::containsPoint(*shot, 32, 31));
}

TEST_F(ShotHelpersTest, FarOffScreenAllowsAScreenAbove) {
  struct Case {
    int x, y;
    bool far;
  };
  // The limits allow for the shot's own 32 pixels: at x -32 it is only just out on the left.
  // Upward there is a further screen of room, 480 + 32 = 512, while below, the limit is 480.
  for (const Case& c : {Case{-32, 0, false}, Case{-33, 0, true}, Case{639, 0, false}, Case{640, 0, true},
                        Case{0, -512, false}, Case{0, -513, true}, Case{0, 479, false}, Case{0, 480, true}}) {
    shot->sprite.x = c.x;
    shot->sprite.y = c.y;
    EXPECT_EQ(shot->isFarOffScreen(), c.far) << c.x << "," << c.y;
  }
}

TEST_F(ShotHelpersTest, HomingTakesTheNearestAndKeepsTheFirstOfEqualDistances) {
  // The player's hit-box centre is (248, 172).
  auto first = addEnemy(248 - 16 + 100, 172 - 16);
  auto second = addEnemy(248 - 16 - 100, 172 - 16);
  EXPECT_EQ(homingTarget(), first.get());
  auto nearer = addEnemy(248 - 16 + 50, 172 - 16);
  EXPECT_EQ(homingTarget(), nearer.get());
}

TEST_F(ShotHelpersTest, HomingSkipsWhatItCannotOrShouldNotChase) {
  auto enemy = addEnemy(300, 100);
  EXPECT_EQ(homingTarget(), enemy.get());
  // At -40 the lower edge of the 32-pixel enemy is at -8, so no part of it is on the screen.
  enemy->sprite.y = -40;  // wholly above the screen
  EXPECT_EQ(homingTarget(), nullptr);
  enemy->sprite.y = 100;

  struct Case {
    int defence, guard, num;
    bool chosen;
  };
  // An enemy is passed over when both of its entries for index 11 are 1000 or -1000. A 0 or a 5 in
  // either one is enough to make it a target, and number 12500 is chosen in spite of both.
  for (const Case& c : {Case{1000, -1000, 1000, false}, Case{-1000, -1000, 1000, false},
                        Case{-1000, -1000, 12500, true}, Case{1000, 1000, 1000, false}, Case{0, -1000, 1000, true},
                        Case{1000, 5, 1000, true}}) {
    enemy->fields.defence[11] = c.defence;
    enemy->fields.defence2[11] = c.guard;
    enemy->c_num = c.num;
    EXPECT_EQ(homingTarget() != nullptr, c.chosen) << c.defence << " " << c.guard << " " << c.num;
  }
  enemy->fields.defence[11] = 0;
  // The plus sign turns each lambda into a plain function pointer. They then share one type, which
  // the list in the loop needs.
  for (auto unfit : {+[](StillEnemy& e) { e.c_attack = 0; }, +[](StillEnemy& e) { e.c_life = 0; },
                     +[](StillEnemy& e) { e.c_status = 0; }}) {
    auto other = addEnemy(300, 100);
    unfit(*other);
    // With the fit enemy dead, the unfit one is the only candidate left, so a null result must
    // come from its attack, life or status.
    enemy->kill(world);
    EXPECT_EQ(homingTarget(), nullptr);
    other->kill(world);
  }
}

TEST_F(ShotHelpersTest, HomingWaitsWhileTheRoomScrollsOrThePlayerIsDown) {
  addEnemy(300, 100);
  State().player.record.life = 0;
  EXPECT_EQ(homingTarget(), nullptr);
  State().player.record.life = 28;
  State().player.record.controlStop = 1;
  EXPECT_EQ(homingTarget(), nullptr) << "an event holds the player";
  State().player.record.controlStop = 0;
  State().player.record.stopControlF = true;
  EXPECT_EQ(homingTarget(), nullptr);
  State().player.record.stopControlF = false;
  // With every hold lifted the enemy is found again, which shows that the null results above came
  // from the player's state and not from the enemy.
  EXPECT_NE(homingTarget(), nullptr);
  State().stage.gameMode = GameMode::TransitionRight;
  EXPECT_EQ(homingTarget(), nullptr);
}

}  // namespace
}  // namespace YMB
