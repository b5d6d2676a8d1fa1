// The task base: kill and dispose, the parent reference, the screen tests,
// the blink draw of the second pass, the freeze count-down and the frames
// slow motion holds.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

using TaskTest = WorldFixture;

// Checks the task base through LogTask, whose overrides append an entry to the fixture's shared
// log before any hook runs. Tests that need the world make their tasks with add, act on them, then
// read one kind of event with take. The geometry and type tests build a task on the stack instead
// and set its box or priority directly. Scroll, blink period and slow motion come from the shared
// State(), and the frame number from the stage data, so each test sets these before it calls the
// task.
TEST_F(TaskTest, DisposeRunsOnceWhateverReachesKillAgain) {
  auto twice = add("twice", 10);
  auto reentrant = add("reentrant", 10);
  // The name is logged before this hook runs, so a second dispose would show as a second entry.
  reentrant->onDisposeHook = [](LogTask& self, ICtx& ctx) { self.kill(ctx); };
  auto byKillAll = add("byKillAll", 10);
  // By now the other two tasks are dead, so this sweep must not dispose them again either.
  byKillAll->onDisposeHook = [this](LogTask&, ICtx&) { world.container().killAll(world, KillFilter::All); };
  take("update");

  twice->kill(world);
  twice->kill(world);
  reentrant->kill(world);
  byKillAll->kill(world);

  // No sweep or frame has run since the kills, so dispose happens inside kill itself, in the order
  // of the calls.
  EXPECT_EQ(take("dispose"), (std::vector<std::string>{"twice", "reentrant", "byKillAll"}));
  EXPECT_TRUE(twice->isDead());
  EXPECT_TRUE(reentrant->isDead());
  EXPECT_TRUE(byKillAll->isDead());
}

// LogTask passes no parent to the base, so this class exists to hand one to the constructor.
class ParentedTask : public ITaskDrawable {
 public:
  explicit ParentedTask(const std::weak_ptr<ITask>& parent) : ITaskDrawable(10, 0, parent) {}
  void update(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

TEST_F(TaskTest, ParentMustBeAliveAndUnexpiredAtConstruction) {
  auto parent = add("parent", 10);
  EXPECT_EQ(ParentedTask(parent).parent().lock(), parent);

  parent->kill(world);
  // The local pointer still owns the killed task, so an expired reference here means the
  // constructor turned down a dead parent.
  EXPECT_TRUE(ParentedTask(parent).parent().expired());

  // Nothing keeps the task that make returns, so it is destroyed at the end of this statement.
  std::weak_ptr<ITask> expired = make("gone", 10);
  EXPECT_TRUE(ParentedTask(expired).parent().expired());
}

// The two results are not opposites: a box that touches an edge from inside, such as x 0 with
// width 32, is neither out of the screen nor in it.
struct ScreenCase {
  int x, y, width, height;
  double scrollX;
  int scrollY;
  bool outOfScreen;
  bool inScreen;
};

TEST_F(TaskTest, ScreenTestsUseTheTruncatedScroll) {
  const ScreenCase cases[] = {
      {-32, 100, 32, 32, 0.0, 0, true, false},    // right edge at screen x 0
      {-31, 100, 32, 32, 0.0, 0, false, false},   // right edge at 1
      {640, 100, 32, 32, 0.0, 0, true, false},    // left edge at 640
      {639, 100, 32, 32, 0.0, 0, false, false},
      {100, -32, 32, 32, 0.0, 0, true, false},    // bottom at 0
      {100, 480, 32, 32, 0.0, 0, true, false},    // top at 480
      {100, 100, 32, 32, 0.0, 0, false, true},
      {1, 1, 32, 32, 0.0, 0, false, true},        // strictly inside
      {0, 1, 32, 32, 0.0, 0, false, false},       // touching the left edge
      {608, 100, 32, 32, 0.0, 0, false, false},   // right edge at 640
      {700, 100, 32, 32, -100.9, 0, false, true}, // scroll -100.9 counts as -100
      {131, 100, 32, 32, -100.9, 0, false, true},
      {100, 600, 32, 32, 0.0, -200, false, true},
      // Edges and scroll summed past the int range: wide sums, no overflow.
      {2147483647 - 10, 100, 32, 32, 0.0, 0, true, false},
      {100, 2147483647 - 10, 32, 32, 0.0, 0, true, false},
      {-2147483647 - 1, 100, 32, 32, -100.0, 0, true, false},
      {100, -2147483647 - 1, 32, 32, 0.0, -100, true, false},
  };
  for (const ScreenCase& c : cases) {
    State().stage.drawValues.scrollX = c.scrollX;
    State().stage.drawValues.scrollY = c.scrollY;
    LogTask task(log, "t", 10, 40);
    task.sprite.x = c.x;
    task.sprite.y = c.y;
    task.sprite.sizeX = c.width;
    task.sprite.sizeY = c.height;
    SCOPED_TRACE(testing::Message() << "box " << c.x << "," << c.y << " scroll " << c.scrollX << "," << c.scrollY);
    EXPECT_EQ(task.isOutOfScreen(), c.outOfScreen);
    EXPECT_EQ(task.isInScreen(), c.inScreen);
    // An off-screen task reports layer 0 in place of its own layer 40.
    EXPECT_EQ(task.drawLayer(), c.outOfScreen ? 0 : 40);
  }
}

TEST_F(TaskTest, BoxGeometry) {
  LogTask task(log, "t", 10, 40);
  task.sprite.x = 10;
  task.sprite.y = 20;
  task.sprite.sizeX = 31;
  task.sprite.sizeY = 15;
  // Half sizes round down: 10 + 31 / 2 = 25 and 20 + 15 / 2 = 27.
  EXPECT_EQ(task.centerX(), 25);
  EXPECT_EQ(task.centerY(), 27);
  EXPECT_EQ(task.boxRect(), (Square{10, 20, 41, 35}));
  EXPECT_EQ(task.hitRect(), task.boxRect());
  State().stage.drawValues.scrollX = -5.7;
  // Scroll -5.7 counts as -5, so the edges 10 and 41 land on 5 and 36; rounding down to -6 would
  // give 4 and 35.
  EXPECT_EQ(task.screenLeft(), 5);
  EXPECT_EQ(task.screenRight(), 36);
}

TEST_F(TaskTest, SecondPassBlinksByTheBlinkPeriod) {
  State().shell.frameTiming.blinkPeriod = 2;
  State().shell.frameTiming.drawInterval = 3;  // the frames drawn do not count
  auto task = add("blink", 10, 40);
  std::vector<int> shown;
  for (int frame = 0; frame < 8; ++frame) {
    world.stageData().worldFrame = frame;
    log.clear();
    task->drawOverlap(world);
    // LogTask logs "overlap" on every call, so only a "draw" entry tells that the base let the
    // frame show.
    if (take("draw").size() == 1) shown.push_back(frame);
  }
  // Frame / 2 is even for 0, 1, 4 and 5, and those are the frames shown.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 4, 5}));

  State().shell.frameTiming.blinkPeriod = 1;
  world.stageData().worldFrame = 3;
  task->drawOverlap(world);
  EXPECT_EQ(take("draw").size(), 0u);
  world.stageData().worldFrame = 4;
  task->drawOverlap(world);
  EXPECT_EQ(take("draw").size(), 1u);
}

TEST_F(TaskTest, FreezeOfOneHundredFiftyFrames) {
  int count = 150;
  bool frozen = true;
  int shiftX = 0;
  std::vector<int> shifts;
  for (int tick = 1; tick <= 149; ++tick) {
    ASSERT_TRUE(Task::TickFreeze(count, frozen, shiftX)) << tick;
    shifts.push_back(shiftX);
  }
  // These ticks take the count from 150 down to 101, before the shaking starts.
  for (int tick = 0; tick < 49; ++tick) EXPECT_EQ(shifts[tick], 0) << tick;
  // Count 100 (mod 4 = 0) adds 2, 99 and 98 take 2, 97 and 96 add 2, ...
  EXPECT_EQ(shifts[49], 2);
  EXPECT_EQ(shifts[50], 0);
  EXPECT_EQ(shifts[51], -2);
  EXPECT_EQ(shifts[52], 0);
  EXPECT_EQ(shifts[53], 2);
  // At count 1 the pattern is back at 0, so the freeze leaves no sideways shift behind.
  EXPECT_EQ(shifts[148], 0);
  EXPECT_TRUE(frozen);
  // The 150th call brings the count to 0, clears the flag and reports the end.
  EXPECT_FALSE(Task::TickFreeze(count, frozen, shiftX));
  EXPECT_FALSE(frozen);
  EXPECT_EQ(count, 0);
}

TEST_F(TaskTest, SlowMotionHoldsTwoFramesOfEveryThree) {
  struct Case {
    bool slowMotion;
    int frame;
    bool skipped;
  };
  // With slow motion on, frames divisible by 3 run and the two after each are held; with it off,
  // no frame is held.
  const Case cases[] = {
      {true, 0, false}, {true, 3, false}, {true, 4, true},  {true, 5, true},   {true, 6, false},
      {true, 9, false}, {true, 10, true}, {false, 3, false}, {false, 4, false}, {false, 5, false},
  };
  for (const Case& c : cases) {
    State().stage.slowMotion = c.slowMotion;
    world.stageData().worldFrame = c.frame;
    EXPECT_EQ(Task::IsSlowMotionSkipFrame(world), c.skipped) << "slow " << c.slowMotion << " frame " << c.frame;
  }
}

TEST_F(TaskTest, TypeTestsOfTheBase) {
  LogTask task(log, "t", Const::PRIORITY_MOVEWALL, 40);
  EXPECT_TRUE(task.isDrawable());
  EXPECT_FALSE(task.isCharacter());
  EXPECT_FALSE(task.isNotMoveWall());
  // The answer follows the priority and not the class, so the same object changes sides.
  task.c_priority = 27;
  EXPECT_TRUE(task.isNotMoveWall());
  EXPECT_TRUE(ITask::isNullOrDead(nullptr));
  EXPECT_FALSE(ITask::isNullOrDead(&task));
}

}  // namespace
}  // namespace YMB::Testing
