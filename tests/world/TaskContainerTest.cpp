// The task container: update and draw order, the stop word, re-keying, kills
// and sweeps during walks, insertion during walks, the draw rule, kill-all
// filters and the gauge scan.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "support/TaskContainerProbe.h"

namespace YMB::Testing {
namespace {

using Names = std::vector<std::string>;

// Puts logging tasks into a world, runs its update, draw, kill and scan passes, and compares the
// names logged, in order, with the expected lists. Where the log cannot show a result, a probe
// looks straight into the container's indexes: Update and WallFree are keyed by priority, Draw and
// Overlap by layer. Adding a task already runs its update once, so the tests drop those early
// entries before the pass they measure. A killed task keeps its index entries until a sweep, and
// several tests depend on the gap between the two.
class TaskContainerTest : public WorldFixture {
 protected:
  TaskContainer& container() { return world.container(); }
  // The keys must be the ones the task is filed under, which can differ from its current
  // c_priority and c_layer; a wrong key reads as "not held".
  bool inAnyIndex(const ITask* task, int priority, int layer) {
    return TaskContainerProbe::holds(container(), TaskIndexId::Update, priority, task) ||
           TaskContainerProbe::holds(container(), TaskIndexId::WallFree, priority, task) ||
           TaskContainerProbe::holds(container(), TaskIndexId::Draw, layer, task) ||
           TaskContainerProbe::holds(container(), TaskIndexId::Overlap, layer, task);
  }
};

// A and B share priority 22 and update in the order they were added, although their layers, 50 and
// 40, make them draw the other way round.
TEST_F(TaskContainerTest, UpdatesByDescendingPriorityAndDrawsByAscendingLayer) {
  add("p5", 5, 33);
  add("A", 22, 50)->c_overlapF = true;  // set after entering: not in the second pass
  add("p29", 29, 1);
  add("B", 22, 40);
  // Discards the updates logged while the tasks were being added, so that the next take holds one
  // pass only.
  take("update");

  world.updateTasks();
  EXPECT_EQ(take("update"), (Names{"p29", "A", "B", "p5"}));
  world.drawTasks();
  EXPECT_EQ(take("draw"), (Names{"p29", "p5", "B", "A"}));
}

// The overlap pass runs opposite to the normal draw: layer 50 comes before layer 1. The flag is
// set before the add because the task enters the Overlap index then; "plain" never carries it and
// so stays out of the list.
TEST_F(TaskContainerTest, SecondPassWalksOverlapTasksByDescendingLayer) {
  auto low = make("low", 10, 1);
  low->c_overlapF = true;
  auto high = make("high", 10, 50);
  high->c_overlapF = true;
  world.add(low);
  world.add(high);
  add("plain", 10, 33);
  log.clear();
  world.drawTasks();
  EXPECT_EQ(take("overlap"), (Names{"high", "low"}));
}

// The stop word holds back updates alone: the enemy is skipped by the update walk yet still drawn,
// in layer order 40, 41.
TEST_F(TaskContainerTest, StopWordUpdatesOnlyItemsButDrawsEverything) {
  add("enemy", 22, 40);
  add("item", 10, 41)->item = true;
  take("update");
  State().stage.drawValues.stopWord = 1;
  world.updateTasks();
  EXPECT_EQ(take("update"), (Names{"item"}));
  world.drawTasks();
  EXPECT_EQ(take("draw"), (Names{"enemy", "item"}));
}

// A new priority moves a task to another bucket only if c_status is non-zero and the new value is
// not 0. In the first frame the mover still runs from bucket 22, behind p24; filed under 25
// afterwards, it leads the second frame.
TEST_F(TaskContainerTest, RaisedPriorityTakesEffectFromTheNextFrame) {
  auto mover = add("mover", 22);
  add("p24", 24);
  auto still = add("still", 22);
  auto zeroed = add("zeroed", 22);
  mover->c_status = 1;
  zeroed->c_status = 1;
  mover->onUpdate = [](LogTask& self, ICtx&) { self.c_priority = 25; };
  still->onUpdate = [](LogTask& self, ICtx&) { self.c_priority = 25; };  // c_status 0: not re-keyed
  zeroed->onUpdate = [](LogTask& self, ICtx&) { self.c_priority = 0; };  // to 0: not re-keyed
  take("update");

  world.updateTasks();
  EXPECT_EQ(take("update"), (Names{"p24", "mover", "still", "zeroed"}));
  world.updateTasks();
  EXPECT_EQ(take("update"), (Names{"mover", "p24", "still", "zeroed"}));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Update, 25, mover.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::WallFree, 25, mover.get()));
  // The field now says 25 but the task is still filed under 22, so c_priority alone does not tell
  // where a task is held.
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Update, 22, still.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Update, 22, zeroed.get()));
}

// The WallFree index is left for good: neither the old key nor the new one finds the wall, and a
// later return to an ordinary priority moves only the Update entry.
TEST_F(TaskContainerTest, BecomingAMovingWallLeavesTheWallFreeIndex) {
  auto wall = add("wall", 22);
  wall->c_status = 1;
  wall->onUpdate = [](LogTask& self, ICtx&) { self.c_priority = Const::PRIORITY_MOVEWALL; };
  world.updateTasks();
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Update, Const::PRIORITY_MOVEWALL, wall.get()));
  EXPECT_FALSE(TaskContainerProbe::holds(container(), TaskIndexId::WallFree, 22, wall.get()));
  EXPECT_FALSE(TaskContainerProbe::holds(container(), TaskIndexId::WallFree, Const::PRIORITY_MOVEWALL, wall.get()));

  wall->onUpdate = [](LogTask& self, ICtx&) { self.c_priority = 20; };
  world.updateTasks();
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Update, 20, wall.get()));
  EXPECT_FALSE(TaskContainerProbe::holds(container(), TaskIndexId::WallFree, 20, wall.get()));  // does not join again
}

// All three tasks ask for layer 5 from layer 40. The one placed off screen keeps its old Draw key,
// and the overlapping one ends up under two different layers: 5 in Draw, 40 in Overlap.
TEST_F(TaskContainerTest, LayerChangeIsReKeyedUnderCLayerOnlyWhenSeenOnScreen) {
  auto onScreen = add("onScreen", 10, 40);
  auto offScreen = add("offScreen", 10, 40);
  auto overlap = make("overlap", 10, 40);
  overlap->c_overlapF = true;
  world.add(overlap);
  offScreen->sprite.x = -500;  // wholly left of the screen: drawLayer 0
  for (auto* task : {onScreen.get(), offScreen.get(), overlap.get()}) {
    task->c_status = 1;
    task->onUpdate = [](LogTask& self, ICtx&) { self.c_layer = 5; };
  }
  world.updateTasks();
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Draw, 5, onScreen.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Draw, 40, offScreen.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Draw, 5, overlap.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Overlap, 40, overlap.get()));  // never re-keyed
}

// The killer's priority 29 puts it ahead of the victim's 10, so the kill lands before the walk
// reaches the victim in that same pass.
TEST_F(TaskContainerTest, TaskKilledMidPassIsNotUpdatedNorDrawnAndIsSweptEverywhere) {
  auto killer = add("killer", 29, 40);
  auto victim = make("victim", 10, 50);
  victim->c_overlapF = true;
  world.add(victim);
  killer->onUpdate = [&](LogTask&, ICtx& ctx) { victim->kill(ctx); };
  take("update");

  world.updateTasks();
  EXPECT_EQ(take("update"), (Names{"killer"}));
  world.drawTasks();
  EXPECT_EQ(take("draw"), (Names{"killer"}));
  // The kill only marks the task: after a whole update and draw its entries are still there, and
  // it takes the sweep to remove them.
  EXPECT_TRUE(inAnyIndex(victim.get(), 10, 50));
  world.container().sweep();
  EXPECT_FALSE(inAnyIndex(victim.get(), 10, 50));
  // One owner left, the local pointer, shows that the sweep released every reference the container
  // held.
  EXPECT_EQ(victim.use_count(), 1);
  EXPECT_EQ(TaskContainerProbe::size(container(), TaskIndexId::Update), 1u);
}

// The counts include the update each add runs. "lower" and "equal" get a second one because the
// walk at 22 has yet to reach bucket 5 and the end of its own bucket; bucket 29 is already behind
// it, so "higher" stays at one.
TEST_F(TaskContainerTest, TaskMadeMidWalkUpdatesAgainOnlyWhenItsPlaceLiesAhead) {
  auto maker = add("maker", 22);
  maker->onUpdate = [this](LogTask& self, ICtx&) {
    // Spawns once only; without this the maker would add three more tasks at every later update.
    if (self.c_count++ > 0) return;
    add("lower", 5);
    add("equal", 22);
    add("higher", 29);
  };
  take("update");
  maker->c_count = 0;
  world.updateTasks();
  const Names updates = take("update");
  EXPECT_EQ(std::count(updates.begin(), updates.end(), "lower"), 2);
  EXPECT_EQ(std::count(updates.begin(), updates.end(), "equal"), 2);
  EXPECT_EQ(std::count(updates.begin(), updates.end(), "higher"), 1);
}

TEST_F(TaskContainerTest, ShotClearFromTheUpdateOfATaskItRemovesIsSafe) {
  auto clearer = add("clearer", 22);
  clearer->removedByShotClear = true;
  auto other = add("other", 22);
  other->removedByShotClear = true;
  auto keeper = add("keeper", 10);
  std::weak_ptr<ITask> watch = clearer;
  clearer->onUpdate = [](LogTask& self, ICtx& ctx) {
    ctx.playerShotContext().clearShotClearTasks();
    // Still owned by the walk: its fields can be touched after the sweep request.
    self.c_count = 7;
  };
  // Dropping the test's own pointers leaves the container as the owner, so the weak pointer can
  // show when the task is really destroyed.
  clearer.reset();
  other.reset();
  take("update");

  world.updateTasks();
  EXPECT_EQ(take("update"), (Names{"clearer", "keeper"}));
  EXPECT_EQ(take("dispose").size(), 0u);
  EXPECT_TRUE(watch.expired());  // swept once the walk ended
  EXPECT_EQ(TaskContainerProbe::size(container(), TaskIndexId::Update), 1u);
  EXPECT_EQ(TaskContainerProbe::size(container(), TaskIndexId::Draw), 1u);
}

// Both halves add to the very bucket being walked: first from a dispose hook at priority 22, then
// from a draw at layer 40.
TEST_F(TaskContainerTest, InsertionDuringKillAllAndDrawKeepsTheWalksValid) {
  auto dying = add("dying", 22);
  dying->onDisposeHook = [this](LogTask&, ICtx&) {
    for (int i = 0; i < 40; ++i) add("fromDispose", 22);
  };
  world.container().killAll(world, KillFilter::All);
  world.container().sweep();
  // The tasks made while the kill-all walked were reached and killed too.
  EXPECT_EQ(TaskContainerProbe::size(container(), TaskIndexId::Update), 0u);

  struct Spawner : LogTask {
    using LogTask::LogTask;
    // A local struct cannot reach the fixture's members, and the inherited constructors do not
    // fill these two pointers, so they are set by hand before the task is added and drawn.
    TaskSystem::Impl* world = nullptr;
    EventLog* events = nullptr;
    void draw(ICtxDraw& ctx) override {
      LogTask::draw(ctx);
      // Bounds the growth should the spawner be drawn again. In the single pass here it finds 1
      // task, adds 20 that spawn nothing, and leaves the 21 checked below.
      if (world->countTasksByLayer(40) < 50) {
        for (int i = 0; i < 20; ++i) world->add(std::make_shared<LogTask>(*events, "drawn", 10, 40));
      }
    }
  };
  auto spawner = std::make_shared<Spawner>(log, "spawner", 10, 40);
  spawner->world = &world;
  spawner->events = &log;
  world.add(spawner);
  world.drawTasks();
  EXPECT_EQ(TaskContainerProbe::size(container(), TaskIndexId::Draw), 21u);
}

struct KillCase {
  KillFilter filter;
  Names killed;
};

// Each task differs from the rest in one flag. The restart, warp and scroll filters spare a task
// whose flag is false, while boss defeat and shot clear take only those whose flag is true.
// Priorities falling from 29 to 25 fix the order of the dispose log.
TEST_F(TaskContainerTest, KillAllFilters) {
  const KillCase cases[] = {
      {KillFilter::All, {"restart", "warp", "scroll", "boss", "shot"}},
      {KillFilter::OnRestart, {"warp", "scroll", "boss", "shot"}},
      {KillFilter::OnWarp, {"restart", "scroll", "boss", "shot"}},
      {KillFilter::OnScroll, {"restart", "warp", "boss", "shot"}},
      {KillFilter::OnBossDefeat, {"boss"}},
      {KillFilter::ByShotClear, {"shot"}},
  };
  for (const KillCase& c : cases) {
    // A fresh system for each filter, so that tasks spared in one case cannot show up in the next.
    TaskSystem another;
    TaskSystem::Impl& w = another.impl();
    auto put = [&](const char* name, int priority) {
      auto task = std::make_shared<LogTask>(log, name, priority);
      w.add(task);
      return task;
    };
    put("restart", 29)->removedOnRestart = false;
    put("warp", 28)->removedOnWarp = false;
    put("scroll", 27)->removedOnScroll = false;
    put("boss", 26)->removedOnBossDefeat = true;
    put("shot", 25)->removedByShotClear = true;
    log.clear();
    w.container().killAll(w, c.filter);
    EXPECT_EQ(take("dispose"), c.killed) << static_cast<int>(c.filter);
  }
}

struct DrawRuleCase {
  int layer;
  float fade;
  bool drawAll;
  GameMode gameMode;
  int modeCount;
  bool drawn;
};

// In play at full fade, layers 16, 31, 33 and 40 are drawn, while 0, 5, 20 and 32 are not. In
// Ready, layer 16 waits until modeCount leaves 0. A fade below 1 or drawAllLayers lifts these
// limits, as layer 20 shows.
TEST_F(TaskContainerTest, DrawRule) {
  const DrawRuleCase cases[] = {
      {40, 1.0f, false, GameMode::Play, 0, true},  {33, 1.0f, false, GameMode::Ready, 0, true},  {20, 1.0f, false, GameMode::Play, 0, false},
      {32, 1.0f, false, GameMode::Play, 0, false}, {0, 1.0f, false, GameMode::Play, 0, false},  {16, 1.0f, false, GameMode::Play, 0, true},
      {16, 1.0f, false, GameMode::Ready, 0, false}, {16, 1.0f, false, GameMode::Ready, 1, true},  {1, 1.0f, false, GameMode::Ready, 0, false},
      {31, 1.0f, false, GameMode::Play, 0, true},  {5, 1.0f, false, GameMode::Play, 0, false},  {20, 0.5f, false, GameMode::Play, 0, true},
      {20, 1.0f, true, GameMode::Play, 0, true},   {16, 0.99f, false, GameMode::Ready, 0, true},
  };
  for (const DrawRuleCase& c : cases) {
    add("t", 10, c.layer);
    State().player.record.overlayFade = c.fade;
    world.stageData().drawAllLayers = c.drawAll;
    State().stage.gameMode = c.gameMode;
    State().player.record.modeCount = c.modeCount;
    log.clear();
    world.drawTasks();
    EXPECT_EQ(take("draw").size(), c.drawn ? 1u : 0u)
        << "layer " << c.layer << " fade " << c.fade << " mode " << c.gameMode << " count " << c.modeCount;
    // Clears the case's task, since a leftover one could be drawn in the next case and spoil its
    // count.
    world.killAllTasks();
  }
}

// The box is given by its edges and turned into a sprite position and size; the last three flags
// are the expected cover of each gauge.
struct GaugeCase {
  Square box;  // x, y, right, bottom in world pixels
  double scrollX;
  int scrollY;
  bool withBoss;
  bool life, weapon, boss;
};

// The cases sit in pairs on either side of an edge. A box starting at x 83 still covers the life
// gauge and one at 84 does not; the weapon area ends earlier across, at 65, but reaches further
// down, to 203 against 167.
TEST_F(TaskContainerTest, GaugeScanAgainstTheInclusiveAreas) {
  const GaugeCase cases[] = {
      {{0, 100, 40, 120}, 0, 0, false, false, true, false},   // right edge 40: misses life
      {{0, 100, 41, 120}, 0, 0, false, true, true, false},    // right edge 41: hits life
      {{83, 100, 90, 120}, 0, 0, false, true, false, false},  // left 83 still inside life
      {{84, 100, 90, 120}, 0, 0, false, false, false, false},
      {{66, 100, 70, 120}, 0, 0, false, true, false, false},  // past the weapon area's 65
      {{50, 0, 60, 24}, 0, 0, false, false, false, false},    // bottom 24: above the areas
      {{50, 0, 60, 25}, 0, 0, false, true, true, false},
      {{50, 167, 60, 180}, 0, 0, false, true, true, false},
      {{50, 168, 60, 180}, 0, 0, false, false, true, false},  // weapon area reaches 203
      {{50, 204, 60, 220}, 0, 0, false, false, false, false},
      {{600, 100, 610, 120}, 0, 0, false, false, false, false},  // boss area only when asked
      {{600, 100, 610, 120}, 0, 0, true, false, false, true},
      {{623, 100, 630, 120}, 0, 0, true, false, false, true},
      {{624, 100, 630, 120}, 0, 0, true, false, false, false},
      {{200, 100, 210, 120}, -150.5, 0, false, true, true, false},  // shifted by the scroll
      {{50, 300, 60, 310}, 0, -200, false, true, true, false},
  };
  for (const GaugeCase& c : cases) {
    auto task = add("obstacle", 10, 40);
    task->gaugeObstacle = true;
    task->sprite.x = c.box.x1;
    task->sprite.y = c.box.y1;
    task->sprite.sizeX = c.box.x2 - c.box.x1;
    task->sprite.sizeY = c.box.y2 - c.box.y1;
    add("notObstacle", 10, 40);  // covers everything but does not count
    // The cast drops the fraction toward zero: scroll -150.5 becomes -150, so the box at 200..210
    // is tested at 50..60.
    const GaugeCover cover =
        container().scanGaugeObstacles(c.withBoss, static_cast<int>(c.scrollX), c.scrollY);
    SCOPED_TRACE(testing::Message() << "box " << c.box.x1 << "," << c.box.y1 << "-" << c.box.x2 << "," << c.box.y2);
    EXPECT_EQ(cover.life, c.life);
    EXPECT_EQ(cover.weapon, c.weapon);
    EXPECT_EQ(cover.boss, c.boss);
    world.killAllTasks();
  }
}

// One task large enough to cover all three gauges stays in place throughout, so each change in the
// answers comes from the stage values or the kill. The answers are worked out anew at each
// updateGaugeObstacles call.
TEST_F(TaskContainerTest, GaugeScanSkipsDeadTasksAndIsSuppressedByTheStage) {
  auto task = add("obstacle", 10, 40);
  task->gaugeObstacle = true;
  task->sprite.x = 0;
  task->sprite.y = 0;
  task->sprite.sizeX = 700;
  task->sprite.sizeY = 300;
  State().enemy.bossBattleStep = 50;
  world.updateGaugeObstacles();
  EXPECT_TRUE(world.isLifeGaugeCovered());
  EXPECT_TRUE(world.isWeaponGaugeCovered());
  EXPECT_TRUE(world.isBossGaugeCovered());
  // At step 98 the boss gauge no longer counts as covered, although the task still lies over it.
  State().enemy.bossBattleStep = 98;
  world.updateGaugeObstacles();
  EXPECT_FALSE(world.isBossGaugeCovered());
  world.stageData().gaugeScanSuppress[2] = 0.5f;
  world.updateGaugeObstacles();
  EXPECT_FALSE(world.isLifeGaugeCovered());
  // The suppression is lifted before the kill; otherwise the last check would pass without showing
  // that a dead, unswept task is skipped.
  world.stageData().gaugeScanSuppress[2] = 0.0f;
  task->kill(world);
  world.updateGaugeObstacles();
  EXPECT_FALSE(world.isLifeGaugeCovered());
}

// Small keys find their buckets by a table, the others by a search: both
// forget a bucket that emptied and find the next one made for the key.
TEST_F(TaskContainerTest, KeysOfEveryRangeAreFoundAfterTheirBucketEmptiesAndRefills) {
  auto any = [](ITask&) { return true; };
  // Takes keys on both sides of 127/128, a large one and a negative one, so that both ways of
  // finding a bucket are used.
  for (int layer : {0, 5, 127, 128, 4000, -3}) {
    auto first = add("first", 22, layer);
    EXPECT_EQ(world.findTaskByLayer(layer, any, nullptr), first.get()) << layer;
    first->kill(world);
    // The kill alone would leave the entry in its bucket; the sweep is what empties it.
    world.container().sweep();
    EXPECT_EQ(world.findTaskByLayer(layer, any, nullptr), nullptr) << layer;
    // "first" is still held here, so the new task has a different address and the pointer
    // comparison cannot match the old one by chance.
    auto again = add("again", 22, layer);
    EXPECT_EQ(world.findTaskByLayer(layer, any, nullptr), again.get()) << layer;
    EXPECT_EQ(world.countTasksByLayer(layer), 1) << layer;
    again->kill(world);
    world.container().sweep();
  }
  for (int priority : {1, 127, 128, 300, -5}) {
    auto first = add("first", priority, 40);
    EXPECT_EQ(world.findTaskByPriority(priority, any, nullptr), first.get()) << priority;
    first->kill(world);
    world.container().sweep();
    EXPECT_EQ(world.findTaskByPriority(priority, any, nullptr), nullptr) << priority;
    auto again = add("again", priority, 40);
    EXPECT_EQ(world.countTasksByPriority(priority), 1) << priority;
    again->kill(world);
    world.container().sweep();
  }
}

// Adding runs the update hook before the task is filed, so it enters under 17 and 12 rather than
// the 10 and 40 it was made with, and the overlap flag set in the hook counts too.
TEST_F(TaskContainerTest, KeysAreReadAfterOnAttach) {
  auto task = make("late", 10, 40);
  task->onUpdate = [](LogTask& self, ICtx&) {
    self.c_priority = 17;
    self.c_layer = 12;
    self.c_overlapF = true;
  };
  world.add(task);
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Update, 17, task.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Draw, 12, task.get()));
  EXPECT_TRUE(TaskContainerProbe::holds(container(), TaskIndexId::Overlap, 12, task.get()));
}

// Such a figure has no Update entry, so the update walk cannot reach it, while the overlap pass of
// a draw still does.
TEST_F(TaskContainerTest, AFigureInTheOverlapIndexOnlyIsDrawnButNeverUpdated) {
  auto figure = make("figure", 3, 48);
  container().insertOverlapOnly(figure);
  world.updateTasks();
  world.drawTasks();
  EXPECT_EQ(take("update"), Names{});
  world.drawTasks();
  EXPECT_EQ(take("overlap"), (Names{"figure"}));
  EXPECT_EQ(TaskContainerProbe::size(container(), TaskIndexId::Update), 0u);
}

}  // namespace
}  // namespace YMB::Testing
