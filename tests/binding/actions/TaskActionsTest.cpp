// The shared task actions on a real world: screen setters, queries that never
// hand out the caller, turning to the player by kind, the half-open collision
// tests and the neutral answers of an unbound target.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "binding/actions/ActionFixture.h"
#include "binding/actions/TaskActions.h"
#include "script/runtime/values/Array.h"

namespace YMB {
namespace {

// Runs the Action functions on tasks that stand in a live world. Each test adds a task, wraps it
// in a target under a chosen ScriptKind, calls an action, then reads the outcome from the returned
// value, the target's own move fields or the task's sprite. The kind is given apart from the task,
// so one task can be asked as an enemy and then as something else, and the answers differ by kind.
// Values the actions depend on, such as the scroll and the player's record, live in the shared
// State() and are set before the call.
class TaskActionsTest : public Testing::WorldFixture {
 protected:
  // The hit rectangle sits off centre in the 64 pixel box, 8 pixels in from the left but 24 from
  // the right, so mirroring it with the facing gives different numbers.
  std::shared_ptr<Testing::ProbeCharacter> addCharacter(int priority, int x, int y) {
    auto task = std::make_shared<Testing::ProbeCharacter>(priority);
    task->sprite.x = x;
    task->sprite.y = y;
    task->sprite.sizeX = 64;
    task->sprite.sizeY = 64;
    task->hitL = 8;
    task->hitR = 40;
    task->hitU = 4;
    task->hitD = 60;
    world.add(task);
    return task;
  }

  Testing::ProbeTarget targetOf(ScriptKind kind, std::shared_ptr<ITaskDrawable> task) {
    return Testing::ProbeTarget(kind, std::move(task), world);
  }
};

TEST_F(TaskActionsTest, ScreenSettersCountNegativeFromTheFarEdgeAndTakeOffTheScroll) {
  State().stage.drawValues.scrollX = -100.5;
  State().stage.drawValues.scrollY = -32;
  auto task = addCharacter(10, 0, 0);
  auto target = targetOf(ScriptKind::Enemy, task);

  // -1 stands for the far edge itself, so the place is 640 - (-100.5) = 740.5. The target keeps
  // the fraction in moveX while the sprite holds the whole pixel 740.
  Action::SetPositionScreenX(target, -1);
  EXPECT_DOUBLE_EQ(target.moveX, 640 + 100.5);
  EXPECT_EQ(task->sprite.x, 740);
  // A value of 0 counts from the near edge: 0 - (-100.5) = 100.5 across, while -1 gives 480 + 32 =
  // 512 down.
  Action::SetPositionScreen(target, 0, -1);
  EXPECT_EQ(task->sprite.y, 480 + 32);
  EXPECT_DOUBLE_EQ(target.moveX, 100.5);
  EXPECT_EQ(task->sprite.x, 100);

  // Values no Int holds saturate, NaN stores 0.
  Action::SetPositionX(target, 1e300);
  EXPECT_EQ(task->sprite.x, INT_MAX);
  Action::SetPositionY(target, NAN);
  EXPECT_EQ(task->sprite.y, 0);
  EXPECT_DOUBLE_EQ(target.moveY, 0.0);
}

TEST_F(TaskActionsTest, QueriesNeverHandOutTheCaller) {
  auto self = addCharacter(20, 0, 0);
  self->scriptValue = moss::AnyRef(1);
  auto target = targetOf(ScriptKind::Enemy, self);
  // The caller is the only task of priority 20 here. The single query answers null and the list
  // query an empty array, so a caller can take the size without a null test.
  EXPECT_TRUE(Action::GetTask(target, 20).is_null());
  EXPECT_EQ(moss::as_array(Action::GetTasks(target, 20))->size(), 0);

  auto other = addCharacter(20, 500, 500);
  other->scriptValue = moss::AnyRef(2);
  auto third = addCharacter(20, 10, 10);
  third->scriptValue = moss::AnyRef(3);
  // Both other tasks match the priority; the one added first is the answer.
  EXPECT_EQ(Action::GetTask(target, 20).as_int(), 2);
  EXPECT_EQ(moss::as_array(Action::GetTasks(target, 20))->size(), 2);

  // Only the enemy kind asks for overlapping characters.
  moss::AnyRef colliding = Action::GetInCollisionTasks(target, 20);
  // The hit rectangle of the third task covers 18 to 50 across and 14 to 70 down, which overlaps
  // the caller's 8 to 40 and 4 to 60. The one at 500 is far away.
  ASSERT_EQ(moss::as_array(colliding)->size(), 1);
  EXPECT_EQ(moss::as_array(colliding)->at(0).as_int(), 3);
  // The same task under another kind gets an empty list, although the overlap is still there.
  auto shotTarget = targetOf(ScriptKind::PlayerShot, self);
  EXPECT_EQ(moss::as_array(Action::GetInCollisionTasks(shotTarget, 20))->size(), 0);
  EXPECT_EQ(moss::as_array(Action::GetInCollisionTasksLayer(target, 40))->size(), 1);
}

TEST_F(TaskActionsTest, TurnPcFacesThePlayerForEnemiesAndComparesVerticalCentresForTheOthers) {
  auto& player = State().player.record;
  player.x = 100;
  player.y = 100;
  player.width = 64;
  player.height = 64;
  auto enemy = addCharacter(10, 100, 100);
  auto enemyTarget = targetOf(ScriptKind::Enemy, enemy);
  Action::TurnPc(enemyTarget);
  // Both centres lie at 100 + 32 = 132, and a tie gives way 1. One pixel further right the enemy's
  // centre is 133, past the player's, and way becomes 0.
  EXPECT_EQ(enemy->sprite.way, 1);  // centres equal
  enemy->sprite.x = 101;
  Action::TurnPc(enemyTarget);
  EXPECT_EQ(enemy->sprite.way, 0);

  auto particle = std::make_shared<Testing::ProbeDrawable>(10);
  particle->sprite = enemy->sprite;
  particle->sprite.y = 100;
  particle->sprite.sizeY = 64;
  world.add(particle);
  auto particleTarget = targetOf(ScriptKind::Particle, particle);
  Action::TurnPc(particleTarget);
  EXPECT_EQ(particle->sprite.way, 0);  // same vertical centre
  // The vertical centre is now 133 against the player's 132, which gives way 1. The x copied from
  // the enemy is still 101, where the enemy's horizontal rule would give 0.
  particle->sprite.y = 101;
  Action::TurnPc(particleTarget);
  EXPECT_EQ(particle->sprite.way, 1);
}

TEST_F(TaskActionsTest, CollisionIsHalfOpenAndComputedWithoutOverflow) {
  auto task = addCharacter(10, 0, 0);  // hit rectangle {8, 4, 40, 60}
  auto target = targetOf(ScriptKind::Enemy, task);
  // The right edge 40 is outside the hit rectangle, so a square starting there only touches it;
  // one starting at 39 shares a column. In the same way a square ending at 8 misses the left edge.
  EXPECT_FALSE(Action::IsCollision(target, {40, 0, 80, 80}));
  EXPECT_TRUE(Action::IsCollision(target, {39, 0, 80, 80}));
  EXPECT_FALSE(Action::IsCollision(target, {0, 0, 8, 80}));
  EXPECT_FALSE(Action::IsCollision(target, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}));
  // The width of this square does not fit an int, so the overlap has to be decided without a
  // signed subtraction of its edges.
  EXPECT_TRUE(Action::IsCollision(target, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
  EXPECT_FALSE(Action::IsCollisionPc(target, INT_MAX, INT_MAX, INT_MAX, INT_MAX));
}

TEST_F(TaskActionsTest, GeometryByKind) {
  auto enemy = addCharacter(10, 100, 200);
  enemy->sprite.way = 1;
  auto enemyTarget = targetOf(ScriptKind::Enemy, enemy);
  // Facing way 1 mirrors the rectangle inside the box: left is 64 - 40 = 24 and right 64 - 8 = 56,
  // with the vertical edges unchanged. CollisionPosition adds the sprite's place to these.
  EXPECT_EQ(Action::Collision(enemyTarget), (Square{24, 4, 56, 60}));
  EXPECT_EQ(Action::CollisionPosition(enemyTarget), (Square{124, 204, 156, 260}));
  EXPECT_EQ(Action::HitRelative(enemyTarget, 1), 56);

  // The hit box's centre, mirrored with the facing, as an enemy's.
  auto npc = std::make_shared<Testing::ProbeNpc>(10);
  npc->sprite.x = 100;
  npc->sprite.y = 200;
  npc->sprite.sizeX = 64;
  npc->sprite.sizeY = 64;
  npc->sprite.way = 1;
  // The arguments go left, right, top, bottom, unlike a Square, which goes left, top, right,
  // bottom.
  npc->setHitRect(8, 40, 4, 60);
  world.add(npc);
  auto npcTarget = targetOf(ScriptKind::Enemy, npc);
  // The mirrored left edge 24 plus half the width 16 puts the centre at 140; without mirroring it
  // would be 124.
  EXPECT_DOUBLE_EQ(Action::CenterHit(npcTarget).x, 100 + 16 + 64 - 40);
  EXPECT_DOUBLE_EQ(Action::CenterHit(npcTarget).y, 200 + 4 + 28);

  auto particle = std::make_shared<Testing::ProbeDrawable>(10);
  particle->sprite.x = 10;
  particle->sprite.y = 20;
  particle->sprite.sizeX = 30;
  particle->sprite.sizeY = 40;
  world.add(particle);
  auto particleTarget = targetOf(ScriptKind::Particle, particle);
  // For a particle this is the whole sprite box in world coordinates, where the enemy's answer was
  // relative to its sprite.
  EXPECT_EQ(Action::Collision(particleTarget), (Square{10, 20, 40, 60}));
  EXPECT_EQ(Action::CollisionPosition(particleTarget), (Square{}));
  EXPECT_EQ(Action::HitRelative(particleTarget, 0), 0);
  EXPECT_DOUBLE_EQ(Action::CenterHit(particleTarget).x, 25);
  // The same drawable asked as a background gives its plain x, not the centre 10 + 15 = 25.
  auto bgTarget = targetOf(ScriptKind::Bg, particle);
  EXPECT_DOUBLE_EQ(Action::CenterHit(bgTarget).x, 10);
}

TEST_F(TaskActionsTest, ScreenEdgesOfABoxStraddlingTheView) {
  auto particle = std::make_shared<Testing::ProbeDrawable>(10);
  particle->sprite = {};
  particle->sprite.x = -10;
  particle->sprite.y = -10;
  particle->sprite.sizeX = 20;
  particle->sprite.sizeY = 20;
  world.add(particle);
  auto target = targetOf(ScriptKind::Particle, particle);
  // The box runs from -10 to 10 on both axes. The left test is already true for that overhang
  // while the top test is not, so the two are not interchangeable.
  EXPECT_FALSE(Action::IsTopOutOfScreen(target));
  EXPECT_FALSE(Action::IsBottomOutOfScreen(target));
  EXPECT_TRUE(Action::IsLeftOutOfScreen(target));
  EXPECT_FALSE(Action::IsOutOfScreen(target));
}

TEST_F(TaskActionsTest, MovePropertiesAndCollisionsByLayout) {
  auto particle = std::make_shared<Testing::ProbeDrawable>(10);
  world.add(particle);
  auto bg = targetOf(ScriptKind::Bg, particle);
  Action::SetMoveProperties(bg, true, false);
  EXPECT_FALSE(bg.fly);
  EXPECT_FALSE(bg.wallF);

  auto enemy = addCharacter(10, 0, 0);
  auto target = targetOf(ScriptKind::Enemy, enemy);
  Action::SetMoveProperties(target, true, false);
  EXPECT_TRUE(target.wallF);
  // Negative edges count back from the box size, with -1 as the edge itself: 64 for -1 and 63 for
  // -2.
  Action::SetCollisions(target, 2, 3, -1, -2);
  EXPECT_EQ(target.rawHitOffsets(), (Square{2, 3, 64, 63}));
}

TEST_F(TaskActionsTest, TerminateKillsOnceAndRefusesADisposedObject) {
  int disposes = 0;
  auto task = add("t", 10);
  task->onDisposeHook = [&](Testing::LogTask&, ICtx&) { ++disposes; };
  auto target = targetOf(ScriptKind::Particle, task);
  EXPECT_FALSE(Action::IsTerminated(target));
  EXPECT_TRUE(Action::Terminate(target));
  // A repeated call still answers true, but the dispose hook does not run again.
  EXPECT_TRUE(Action::Terminate(target));
  EXPECT_EQ(disposes, 1);
  EXPECT_TRUE(Action::IsTerminated(target));
  // This flag belongs to the target, not the task, and it alone turns the answer to false.
  target.disposed = true;
  EXPECT_FALSE(Action::Terminate(target));
  EXPECT_TRUE(Action::ParentValue(target).is_null());
}

TEST_F(TaskActionsTest, AnUnboundTargetAnswersNeutrally) {
  auto task = addCharacter(10, 5, 5);
  auto target = targetOf(ScriptKind::Enemy, task);
  target.bound = false;
  Action::SetPositionInt(target, 50, 60);
  Action::SetSizes(target, 1, 1);
  EXPECT_EQ(task->sprite.x, 5);
  EXPECT_EQ(task->sprite.sizeX, 64);
  EXPECT_TRUE(Action::GetTask(target, 10).is_null());
  EXPECT_EQ(moss::as_array(Action::GetTasks(target, 10))->size(), 0);
  EXPECT_EQ(Action::BoxSquare(target), (Square{}));
  // The square would overlap the task's hit rectangle, 13 to 45 across and 9 to 65 down, if the
  // target were bound.
  EXPECT_FALSE(Action::IsCollision(target, {0, 0, 100, 100}));
  EXPECT_EQ(Action::StageCount(target), 0);
}

}  // namespace
}  // namespace YMB
