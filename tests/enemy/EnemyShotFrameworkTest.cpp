// The built-in shots' framework: the dispatch over the kind groups, the
// set-ups and the toolbox.
#include <gtest/gtest.h>

#include <vector>

#include "../player/shot/StillEnemy.h"
#include "EnemyShotFixture.h"
#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "support/TaskContainerProbe.h"

namespace YMB {
namespace {

using Testing::EnemyShotFixture;
using Testing::TestEnemyShot;
namespace Kinds = EnemyShotKinds;

// The order in which the stub groups ran; groups are plain functions.
std::vector<int>* calls = nullptr;

// Despite its name this stub answers that the kind is not listed, so the dispatch has to go on to
// the next group.
int Listed1(EnemyShotStatic&, ICtxEnemyShot&) {
  calls->push_back(1);
  return Kinds::kNotListed;
}
// Leaves status 0 as a real set-up would, and acting does not stop the groups that follow.
int Acting2(EnemyShotStatic& shot, ICtxEnemyShot&) {
  calls->push_back(2);
  shot.c_status = 1;
  return Kinds::kActed;
}
// Reports the end of the shot without ending it, so the dispatch is tested on the returned value
// alone.
int Killing3(EnemyShotStatic&, ICtxEnemyShot&) {
  calls->push_back(3);
  return Kinds::kKilled;
}
// Stands behind the killing group; a 4 in the order would mean that the dispatch had run on.
int Never4(EnemyShotStatic&, ICtxEnemyShot&) {
  calls->push_back(4);
  return Kinds::kActed;
}
int Character5(EnemyShotStatic&, ICtxEnemyShot&) {
  calls->push_back(5);
  return Kinds::kActed;
}
int Unlisted(EnemyShotStatic&, ICtxEnemyShot&) { return Kinds::kNotListed; }
// A group entry's second function says whether the group lists a kind. It is asked separately from
// running the group, which matters when the character group is skipped.
bool ListsAll(int) { return true; }
bool ListsNone(int) { return false; }

class EnemyShotFrameworkTest : public EnemyShotFixture {
 protected:
  // The stubs are plain functions and can hold no state, so they reach this test's list through
  // the global pointer. The member is already built when the constructor body runs, and the
  // pointer is cleared before the list goes.
  EnemyShotFrameworkTest() { calls = &order; }
  ~EnemyShotFrameworkTest() override { calls = nullptr; }

  // Hides the base fixture's version: it gives a reference, faces right unless told otherwise and
  // has a default place.
  EnemyShotStatic& fire(int kind, int x = 200, int y = 200, Facing facing = Facing::Right,
                        const TaskParent& parent = {}) {
    auto* shot = dynamic_cast<EnemyShotStatic*>(world.createEnemyShot(kind, {x, y}, facing, 6, parent));
    EXPECT_NE(shot, nullptr);
    return *shot;
  }

  std::vector<int> order;
};

// A group that does not list the kind and one that acts both let the next group run. The third
// reports a kill, which gives -1 and skips the rest, the character group included. Firing the shot
// adds nothing to the order, since its own first frame goes through the built-in groups and not
// these stubs.
TEST_F(EnemyShotFrameworkTest, TheGroupsRunInOrderUntilOneEndsTheShot) {
  EnemyShotStatic& shot = fire(0);
  const Kinds::GroupEntry groups[] = {{Listed1}, {Acting2}, {Killing3}, {Never4}, {Character5, ListsAll}};
  EXPECT_EQ(Kinds::Dispatch(shot, face(), groups), -1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The plain groups run for each player kind, while the character group at the end is left out for
// PlayerKind::First. The result is 0 either way, as the shot lives on.
TEST_F(EnemyShotFrameworkTest, TheCharacterGroupRunsOnlyForPlayerKindsOneAndTwo) {
  const Kinds::GroupEntry groups[] = {{Listed1}, {Acting2}, {Character5, ListsAll}};
  struct Case {
    PlayerKind kind;
    std::vector<int> order;
  };
  for (const Case& c : {Case{PlayerKind::First, {1, 2}}, Case{PlayerKind::Second, {1, 2, 5}},
                        Case{PlayerKind::Third, {1, 2, 5}}}) {
    State().player.kind = c.kind;
    // The list is shared by the whole test, so it has to be emptied before each case.
    order.clear();
    EnemyShotStatic& shot = fire(0);
    EXPECT_EQ(Kinds::Dispatch(shot, face(), groups), 0);
    EXPECT_EQ(order, c.order) << ToInt(c.kind);
  }
}

// A shot ends with -1 when no group claims its kind. If the character group lists the kind, the
// shot stays alive with 0 even though that group does not run: the player kind is left at its
// default here, and the order stays empty.
TEST_F(EnemyShotFrameworkTest, AKindNoGroupListsEndsButAnIdleCharacterKindStays) {
  EnemyShotStatic& shot = fire(0);
  const Kinds::GroupEntry none[] = {{Unlisted}, {Character5, ListsNone}};
  EXPECT_EQ(Kinds::Dispatch(shot, face(), none), -1);
  EXPECT_TRUE(shot.isDead());
  EnemyShotStatic& idle = fire(0);
  const Kinds::GroupEntry listed[] = {{Unlisted}, {Character5, ListsAll}};
  EXPECT_EQ(Kinds::Dispatch(idle, face(), listed), 0);
  EXPECT_FALSE(idle.isDead());
  EXPECT_TRUE(order.empty());
}

// The cases sit on both sides of each limit: 300 to 2999 are immune, 299 and 3000 are not.
TEST_F(EnemyShotFrameworkTest, KindsFromThreeHundredKeepActingThroughTimeStopsFromTheirSetUp) {
  const Kinds::GroupEntry groups[] = {{Acting2}};
  struct Case {
    int kind;
    bool immune;
  };
  for (const Case& c : {Case{0, false}, Case{299, false}, Case{300, true}, Case{2999, true}, Case{3000, false}}) {
    EnemyShotStatic& shot = fire(0);
    // The shot is made as kind 0 and renumbered, so no built-in set-up of the tested kind has run.
    // Status 0 and a cleared flag put it back to where the set-up frame begins.
    shot.c_num = c.kind;
    shot.c_status = 0;
    shot.c_NotTimeStopF = false;
    Kinds::Dispatch(shot, face(), groups);
    EXPECT_EQ(shot.c_NotTimeStopF, c.immune) << c.kind;
  }
}

// Creation runs the first frame even while time is stopped, which is why status and count are
// already 1. Later updates are held, changing neither count nor place, until the stop is lifted
// and the count goes on to 2.
TEST_F(EnemyShotFrameworkTest, ABulletSetUpInATimeStopIsHeldFromItsSecondFrame) {
  State().stage.timeStopped = 1;
  EnemyShotStatic& shot = fire(0);
  EXPECT_EQ(shot.c_status, 1);
  EXPECT_EQ(shot.c_count, 1);
  const int x = shot.sprite.x;
  shot.update(world);
  EXPECT_EQ(shot.c_count, 1);
  EXPECT_EQ(shot.sprite.x, x);
  State().stage.timeStopped = 0;
  shot.update(world);
  EXPECT_EQ(shot.c_count, 2);
}

TEST_F(EnemyShotFrameworkTest, SetUpCentresByIntegerHalvesOrKeepsTheCorner) {
  struct Case {
    bool centre;
    int size;
    int x;
  };
  // Half of 33 is cut to 16, so sizes 33 and 32 both move the corner from 100 to 84. Without
  // centring the corner stays at 100.
  for (const Case& c : {Case{true, 33, 84}, Case{true, 32, 84}, Case{false, 33, 100}}) {
    auto shot = addShot(100, 100);
    // The hit box is given here as left, right, top, bottom, so the third number becomes c_hit_u.
    // The horizontal speed is given as a forward speed and turns negative for a shot facing left,
    // while the vertical one is taken as it is.
    shot->setUp(face(), c.centre, {1, 2, 3, 4}, 5, nullptr, true, false, 3.0, -2.0, c.size, c.size);
    EXPECT_EQ(shot->sprite.x, c.x) << c.centre << c.size;
    EXPECT_EQ(shot->sprite.y, c.x);
    EXPECT_EQ(shot->c_move_x, c.x);
    EXPECT_EQ(shot->c_vx, -3.0);  // facing left
    EXPECT_EQ(shot->c_vy, -2.0);
    EXPECT_EQ(shot->c_attack, 5);
    EXPECT_EQ(shot->c_hit_u, 3);
    EXPECT_TRUE(shot->c_wallF);
    EXPECT_FALSE(shot->c_flyF);
    EXPECT_TRUE(shot->c_jump);
    EXPECT_EQ(shot->sprite.notDraw, 0);
  }
}

// Facing right, the x offset is measured inwards from the parent's right edge: 300 + 32 - 10 =
// 322, less half the shot's width gives 306. The y offset counts down from the top: 200 + 20 - 16
// = 204.
TEST_F(EnemyShotFrameworkTest, SetUpAtParentPlacesTheShotInTheParentsFrame) {
  auto parent = std::make_shared<Testing::StillEnemy>(300, 200);
  world.add(parent);
  auto child = std::make_shared<EnemyShotStatic>(0, 0, 0, 0, 6, parent);
  // The set-up is called directly on a child that is not in the world; its parent link is enough
  // for the placing.
  child->setUpAtParent(face(), 1, 10, 20, {4, 28, 4, 28}, 3, nullptr, 5.0, 1.0);
  EXPECT_EQ(child->sprite.x, 300 + 32 - 10 - 16);
  EXPECT_EQ(child->sprite.y, 200 + 20 - 16);
  EXPECT_EQ(child->c_vx, 5.0);
  EXPECT_EQ(child->sprite.sizeX, 32);
}

TEST_F(EnemyShotFrameworkTest, AimingAtThePlayerGoesForItsHitBoxCentre) {
  parkPlayer(300, 100);  // frame centre x 348, hit-box centre y 100 + 50 + 22
  // The 32 x 32 shot has its centre at (116, 172), level with the player's target point at (348,
  // 172), so the whole speed of 4 goes into x and the angle is 0.
  auto shot = addShot(100, 156);
  shot->aimAtPlayer(4.0);
  EXPECT_NEAR(shot->c_vx, 4.0, 1e-6);
  EXPECT_NEAR(shot->c_vy, 0.0, 1e-6);
  EXPECT_EQ(shot->sprite.angle, 0.0f);
  // The point lies straight below the shot's centre, so the speed turns downwards while KeepAngle
  // leaves the picture's angle at 0.
  shot->aimAtPoint(EnemyShotTask::AimMode::KeepAngle, 2.0, 116, 300);
  EXPECT_NEAR(shot->c_vy, 2.0, 1e-6);
  EXPECT_EQ(shot->sprite.angle, 0.0f);
}

TEST_F(EnemyShotFrameworkTest, TheShiftingTrailKeepsTheSourcesLastTwentyPlaces) {
  auto source = addShot(10, 20);
  auto shot = addShot(0, 0);
  shot->resetTrail();
  EXPECT_EQ(shot->c_buf_count, 19);
  // With 25 records into 20 places the first five fall out, so places 5 to 24 remain. The counter
  // starts at 19 and would be at -6 if it did not stop.
  for (int i = 0; i < 25; ++i) {
    source->setPosition(10 + i, 20 + i);
    shot->recordTrail(*source);
  }
  // The front entry is the last place, entry 0 the one of 19 records before;
  // the count of records still to fill stops at 0.
  EXPECT_EQ(shot->trail[IShotTask::TrailX][19], 10 + 24);
  EXPECT_EQ(shot->trail[IShotTask::TrailY][19], 20 + 24);
  EXPECT_EQ(shot->trail[IShotTask::TrailX][0], 10 + 5);
  EXPECT_EQ(shot->trail[IShotTask::TrailY][0], 20 + 5);
  EXPECT_EQ(shot->c_buf_count, 0);
}

TEST_F(EnemyShotFrameworkTest, FiringFromTheFrontAndBackAndOnACircle) {
  // Kind 18 keeps its creation point as its corner and does not move.
  EnemyShotStatic& shot = fire(18, 200, 200, Facing::Right);  // box 200..232
  // The first number is the offset inwards from the front edge and the last the offset down from
  // the top, so the shot lands at 200 + 32 - 4 = 228 and 208.
  auto* front = dynamic_cast<EnemyShotStatic*>(shot.fireShotFront(face(), 4, 18, 8));
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(ITask::getParent(*front), &shot);
  EXPECT_EQ(front->c_priority, Const::PRIORITY_LOW);
  EXPECT_EQ(front->sprite.x, 200 + 32 - 4);
  EXPECT_EQ(front->sprite.y, 208);
  EXPECT_EQ(front->sprite.way, 1);
  // A shot from the back faces the other way, and with no offset it sits on the left edge at 200.
  auto* back = dynamic_cast<EnemyShotStatic*>(shot.fireShotBack(face(), 18, 0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->sprite.way, 0);
  EXPECT_EQ(back->sprite.x, 200);
  // Unlike the two above, a circle shot is not given the firing shot as its parent.
  auto* circle = dynamic_cast<EnemyShotStatic*>(shot.fireOnCircle(face(), 18, 0.0, 10.0));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(ITask::getParent(*circle), nullptr);  // this shot had no parent
  EXPECT_EQ(circle->sprite.orgX, 10 + 32 + 200);
  EXPECT_EQ(circle->c_radius, 10.0f);
  EXPECT_EQ(circle->sprite.notDraw, 1);
}

// The place is worked out from the source's hit box, not its frame. The box's centre is at (116,
// 216); adding the offset (10, 2) and taking off half of the 16-pixel shot gives (118, 210).
TEST_F(EnemyShotFrameworkTest, PlacingRelativeToASourceAndTheVerticalBand) {
  auto source = addShot(100, 200);
  source->sprite.way = 1;
  source->c_hit_u = 4;
  source->c_hit_d = 28;
  auto shot = addShot(0, 0);
  shot->sprite.sizeX = 16;
  shot->sprite.sizeY = 16;
  shot->placeRelativeTo(*source, 10, 2);
  EXPECT_EQ(shot->sprite.way, 1);
  EXPECT_EQ(shot->sprite.x, 100 + 10 + 16 - 8);
  EXPECT_EQ(shot->sprite.y, 200 + 4 + 12 + 2 - 8);
  EXPECT_TRUE(EnemyShotTask::isInVerticalBand(*source));
  source->setPosition(100, 161);
  // The lower limit is tested pixel by pixel: 161 is inside and 160 already outside. At the other
  // end 416 is outside.
  EXPECT_TRUE(EnemyShotTask::isInVerticalBand(*source));
  source->setPosition(100, 160);
  EXPECT_FALSE(EnemyShotTask::isInVerticalBand(*source));
  source->setPosition(100, 416);
  EXPECT_FALSE(EnemyShotTask::isInVerticalBand(*source));
}

// No update is called here, so status 1 and count 1 come from the creation itself. The 6 that fire
// passes on must appear both as the shot's priority and as the slot of the update index that holds
// it.
TEST_F(EnemyShotFrameworkTest, ACreatedShotRunsItsSetUpAtOnceAndGetsTheCommonScript) {
  EnemyShotStatic& shot = fire(0, 200, 200);
  EXPECT_EQ(shot.c_priority, 6);
  EXPECT_EQ(shot.c_layer, Const::LAYER_NONE_ENEMYSHOT);
  EXPECT_EQ(shot.c_status, 1);
  EXPECT_EQ(shot.c_count, 1);
  EXPECT_EQ(shot.sprite.x, 196);  // set up centred on 200, then one step of 4.5
  EXPECT_FALSE(shot.usesKindScript());
  EXPECT_TRUE(TaskContainerProbe::holds(world.container(), TaskIndexId::Update, 6, &shot));
}

}  // namespace
}  // namespace YMB
