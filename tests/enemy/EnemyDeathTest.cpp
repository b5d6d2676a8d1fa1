// Deaths and boss defeats frame by frame: the explosion's sparks and blink,
// the impact star, removal and revival, the warp out of the room, and the
// built-in bosses' defeat timelines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/state/BossPhase.h"
#include "EnemyWorldFixture.h"
#include "app/state/GameState.h"
#include "effect/ParticleTask.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"
#include "../world/BossRoomEvent.h"
#include "support/TaskContainerProbe.h"

namespace YMB::Testing {
namespace {

// An enemy that runs the real enemy frame with a behaviour that does nothing.
class FallenEnemy : public Testing::EnemyTaskDouble {
 public:
  // A cellId of -1 means no map cell made the enemy. Otherwise the id is column + row * 10000, and
  // the death code treats such an enemy differently when it comes to removal.
  FallenEnemy(int kind, int x, int y, int cellId)
      : EnemyTaskDouble(kind, 0, cellId, x, y, false, Const::PRIORITY_NONE, std::weak_ptr<ITask>(), -1) {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
  // Counts its calls so a test can see on which update the death effect reported its end. The
  // count is raised before it is returned, so the first call answers 1.
  int onDeadEffectEnd() override { return ++deadEffectEnds; }
  int deadEffectEnds = 0;
};

// The tests drive one enemy by calling its update directly instead of running world frames.
// Particles, items and the player therefore stay as they are unless that enemy changes them, which
// makes exact frame counts possible.
class EnemyDeathTest : public EnemyWorldFixture {
 protected:
  // A set-up, running enemy at (160, 160), 64 x 64, out of life.
  std::shared_ptr<FallenEnemy> addFallen(int kind = 300, int cellId = -1) {
    auto enemy = std::make_shared<FallenEnemy>(kind, 160, 160, cellId);
    enemy->sprite.sizeX = 64;
    enemy->sprite.sizeY = 64;
    enemy->c_hit_l = 8;
    enemy->c_hit_r = 56;
    enemy->c_hit_u = 8;
    enemy->c_hit_d = 64;
    enemy->c_flyF = true;
    world.add(enemy);
    // Set after the enemy joins the world, so the first update is already a frame of its death and
    // not its set-up. With c_life at 0 no hit is needed to start it.
    enemy->fields.startState = Enemy::StartState::Running;
    enemy->fields.itemPer = 0;
    enemy->c_status = 1;
    enemy->c_life = 0;
    return enemy;
  }

  // A beaten built-in boss in its first defeat phase.
  std::shared_ptr<FallenEnemy> addBeatenBoss(int kind) {
    auto boss = addFallen(kind);
    boss->fields.bossF = true;
    // The world must know this task as its boss before the first update. Step 98 puts the battle
    // in the RunOut phase, which the timeline tests wait to see left; 100 is the step of a
    // finished battle.
    State().enemy.bossTask = boss->self();
    State().enemy.bossBattleStep = 98;
    return boss;
  }

  // Counts live particles only: a killed task stays in the container until it is swept, so the
  // dead ones are filtered out.
  int particles(int kind) {
    int count = 0;
    world.forEachTask([&](ITask& task) { count += task.isParticle() && !task.isDead() && task.c_num == kind; },
                      nullptr);
    return count;
  }
  // Looks at tasks not yet swept and does not filter dead ones, so tests that loop over cases must
  // sweep between them or an earlier item would count again.
  int items(int kind) {
    int count = 0;
    TaskContainerProbe::forEachUnswept(world.container(), TaskIndexId::Update,
                                       [&](ITask& task) { count += task.isItem() && task.c_num == kind; });
    return count;
  }
  // Frames until the boss phase leaves `phase`, at most `limit`.
  static int framesWhile(FallenEnemy& enemy, ICtx& ctx, int limit, const std::function<bool()>& going) {
    // The condition is checked before each update, so the result includes the update that ended
    // it. A condition false at the start gives 0, and one that never ends gives `limit`.
    int frames = 0;
    while (going() && frames < limit) {
      enemy.update(ctx);
      ++frames;
    }
    return frames;
  }
};

TEST_F(EnemyDeathTest, AnExplosionSparksEveryEighthCountBlinksAndEndsTwice) {
  // A blink period of 2 hides the sprite for two counts and shows it for two, hence 1, 1, 0, 0, 1
  // below. The draw interval differs from it so that a blink tied to drawn frames would break the
  // pattern.
  State().shell.frameTiming.blinkPeriod = 2;
  State().shell.frameTiming.drawInterval = 3;  // the frames drawn do not count
  auto enemy = addFallen();
  enemy->fields.explosion = 105;
  std::vector<int> sparkCounts;
  std::vector<int> hidden;
  for (int count = 0; count < 105; ++count) {
    // Sparks are not updated here and so cannot run out: a rise in their number means a new burst
    // on this count.
    const int before = particles(1);
    enemy->update(world);
    if (particles(1) > before) sparkCounts.push_back(count);
    hidden.push_back(enemy->sprite.notDraw);
  }
  std::vector<int> every8;
  // Counts 0 to 104 hold 14 bursts, the last at 13 * 8 = 104, the final count of an explosion of
  // 105.
  for (int count = 0; count <= 104; count += 8) every8.push_back(count);
  EXPECT_EQ(sparkCounts, every8);
  EXPECT_EQ(std::vector<int>(hidden.begin(), hidden.begin() + 5), (std::vector<int>{1, 1, 0, 0, 1}));
  EXPECT_EQ(enemy->deadEffectEnds, 0);
  // Update 106 brings the explosion to 0 and reports the end once, with the enemy still alive.
  // Update 107 reports it again and removes the enemy, which has no map cell to hold.
  enemy->update(world);
  EXPECT_EQ(enemy->fields.explosion, 0);
  EXPECT_EQ(enemy->deadEffectEnds, 1);
  EXPECT_FALSE(enemy->isDead());
  enemy->update(world);
  EXPECT_EQ(enemy->deadEffectEnds, 2);
  EXPECT_TRUE(enemy->isDead()) << "made by a script or an enemy, it goes";
}

TEST_F(EnemyDeathTest, WithoutExplosionOneImpactStarThenTheEnemyGoes) {
  for (const int kind : {300, 3900}) {
    SCOPED_TRACE(kind);
    auto enemy = addFallen(kind);
    // Starts at -1 so that the 0 expected below can only come from the update.
    enemy->sprite.graphic = -1;
    enemy->update(world);
    EXPECT_EQ(particles(25), 1);
    int param = -1;
    world.forEachTask(
        [&](ITask& task) {
          // Task kinds share one number range across types, so the cast makes sure that number 25
          // is a particle before its parameter is read.
          if (auto* star = dynamic_cast<ParticleTask*>(&task); star != nullptr && star->c_num == 25) param = star->c_param;
        },
        nullptr);
    EXPECT_EQ(param, kind == 3900 ? 1 : 0);
    EXPECT_EQ(enemy->sprite.graphic, 0);
    EXPECT_FALSE(enemy->isDead());
    enemy->update(world);
    EXPECT_TRUE(enemy->isDead());
    world.killAllTasks();
    world.container().sweep();
  }
}

// Removal falls on call revival + 2: a count of 3 gives call 5 and a count of 1 gives call 3. A
// count of 0 does not mean call 2 but no removal at all.
TEST_F(EnemyDeathTest, AMapEnemyHoldsItsCellUnlessItsRevivalCountRunsOut) {
  struct Case {
    int revival;
    int removedOnCall;  // 0: never within 20 calls
  };
  for (const Case& c : {Case{0, 0}, Case{3, 5}, Case{1, 3}}) {
    SCOPED_TRACE(c.revival);
    // Cell 50005 is column 5, row 5, whose corner at 32 pixels a cell is (160, 160), where the
    // enemy stands.
    auto enemy = addFallen(300, 50005);
    enemy->fields.revival = c.revival;
    int removedOn = 0;
    for (int call = 1; call <= 20 && removedOn == 0; ++call) {
      enemy->update(world);
      if (enemy->isDead()) removedOn = call;
    }
    EXPECT_EQ(removedOn, c.removedOnCall);
    world.killAllTasks();
    world.container().sweep();
  }
}

// The first ten calls play the columns in place; from the eleventh the boss rises 16 pixels a
// call, 160 to 144 to 128. The battle must not end while the body can still be seen.
TEST_F(EnemyDeathTest, TheWarpOutShowsItsColumnsRisesAndEndsTheBattleAboveTheScreen) {
  auto boss = addFallen(10400);
  std::vector<int> columns;
  std::vector<int> ys;
  for (int frame = 0; frame < 12; ++frame) {
    boss->warpOut(world, 1, 4);
    columns.push_back(boss->sprite.anime);
    ys.push_back(boss->sprite.y);
  }
  EXPECT_EQ(columns, (std::vector<int>{3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(boss->sprite.graphic, 4);
  EXPECT_EQ(ys[9], 160);
  EXPECT_EQ(ys[10], 144);
  EXPECT_EQ(ys[11], 128);
  EXPECT_EQ(particles(7), 1);
  EXPECT_NE(State().enemy.bossBattleStep, 100);
  while (boss->sprite.y + boss->sprite.sizeY + Scroll::Y() >= 0) boss->warpOut(world, 1, 4);
  // The loop stops once the lower edge is above the screen. With no scroll and a height of 64,
  // that is y = -80, the first step of 16 below -64.
  EXPECT_EQ(State().enemy.bossBattleStep, 100);
  EXPECT_EQ(boss->sprite.notDraw, 1);
}

TEST_F(EnemyDeathTest, ThePlainDefeatFinishesAfterFiftyOneFramesWithTheItemOnlyInTheBossRoom) {
  // The room is entered and not left again within the loop, so the case outside it has to come
  // first.
  for (const bool bossRoom : {false, true}) {
    SCOPED_TRACE(bossRoom);
    if (bossRoom) Testing::EnterBossRoom(world);
    world.stageData().bossRush = {};
    auto boss = addBeatenBoss(10200);
    boss->update(world);
    EXPECT_EQ(boss->c_status, 9);
    EXPECT_EQ(boss->sprite.graphic, 5);
    EXPECT_EQ(boss->sprite.anime, 1);
    EXPECT_EQ(world.stageData().bossRush[0], 1);
    // The update that set status 9 is not part of the 51.
    const int frames = framesWhile(*boss, world, 200, [] { return CurrentBossPhase() != BossPhase::RunOut; });
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(particles(12), 16) << "the death burst";
    EXPECT_EQ(items(110), bossRoom ? 1 : 0);
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(EnemyDeathTest, AStoryBossTalksAfterThePlayerStandsThenWarpsOut) {
  State().shell.progressFlags.storyMode = 1;
  PlayerRecord& player = State().player.record;
  player.moveState = Player::MoveState::Airborne;
  auto boss = addBeatenBoss(10400);
  boss->update(world);
  EXPECT_EQ(boss->c_status, 411);
  EXPECT_EQ(boss->sprite.graphic, 4);
  boss->update(world);
  EXPECT_EQ(boss->c_status, 411) << "it waits for the player to stand";
  player.moveState = Player::MoveState::Ground;
  boss->update(world);
  EXPECT_EQ(boss->c_status, 9);
  EXPECT_EQ(State().talk.id, 1040);
  EXPECT_TRUE(State().talk.active);
  // Cleared by hand so that the 1 below shows the hold being set again on a later frame of the
  // talk.
  player.controlStop = 0;
  boss->update(world);
  EXPECT_EQ(player.controlStop, 1) << "the player is held through the talk";
  EXPECT_EQ(boss->c_status, 9);
  State().talk.active = false;
  State().talk.id = -1;
  boss->update(world);
  EXPECT_EQ(boss->c_status, 501);
  const int frames = framesWhile(*boss, world, 200, [] { return CurrentBossPhase() != BossPhase::RunOut; });
  // The warp stands still for its first ten frames, so a real exit has to take longer than that.
  EXPECT_GT(frames, 10);
  EXPECT_EQ(particles(12), 0) << "a boss that warps out leaves no burst";
}

TEST_F(EnemyDeathTest, OutsideTheStoryATalkingBossEndsWithItsBurst) {
  auto boss = addBeatenBoss(10400);
  // Without the story there is no wait for the player to land: the second update already reaches
  // status 9, and the same 51 frames as a plain defeat follow.
  boss->update(world);
  boss->update(world);
  EXPECT_EQ(boss->c_status, 9);
  EXPECT_EQ(State().talk.id, -1);
  const int frames = framesWhile(*boss, world, 200, [] { return CurrentBossPhase() != BossPhase::RunOut; });
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(particles(12), 16);
}

TEST_F(EnemyDeathTest, TheWhiteOutWaitsForThePlayerThenWhitensUntilTheBattleEnds) {
  auto boss = addBeatenBoss(11100);
  PlayerRecord& player = State().player.record;
  boss->update(world);
  EXPECT_EQ(boss->c_status, 9);
  EXPECT_EQ(boss->c_layer, 35);
  player.moveState = Player::MoveState::Slide;
  boss->update(world);
  // A sliding player holds the count at 0, so the 50 frames without white start only when the
  // player stands.
  EXPECT_EQ(boss->c_count, 0);
  player.moveState = Player::MoveState::Ground;
  for (int frame = 0; frame < 50; ++frame) boss->update(world);
  EXPECT_EQ(world.stageData().drawFields.whiteAlpha, 0.0f);
  boss->update(world);
  EXPECT_FLOAT_EQ(world.stageData().drawFields.whiteAlpha, 0.0075f);
  const int frames = framesWhile(*boss, world, 400, [] { return CurrentBossPhase() != BossPhase::RunOut; });
  EXPECT_EQ(frames, 180);
  // A steady 0.0075 a frame would pass 1.0 after 134 frames, well before the battle ends, so the
  // exact 1.0 shows the white held at its top.
  EXPECT_FLOAT_EQ(world.stageData().drawFields.whiteAlpha, 1.0f);
}

TEST_F(EnemyDeathTest, Boss11200FadesOutAndClearsTheStage) {
  auto boss = addBeatenBoss(11200);
  boss->update(world);
  EXPECT_EQ(boss->c_status, 9);
  EXPECT_EQ(world.stageData().particleValues.ghostSetting, 9);
  int frames = framesWhile(*boss, world, 1000, [&] { return boss->c_status == 9; });
  EXPECT_EQ(frames, 441);
  EXPECT_EQ(boss->sprite.drawType, 1);
  // This would return 0 if any status other than 13 followed 9, so the 161 checks the order of the
  // phases as well as the length.
  frames = framesWhile(*boss, world, 1000, [&] { return boss->c_status == 13; });
  EXPECT_EQ(frames, 161);
  EXPECT_EQ(boss->sprite.notDraw, 1);
  boss->update(world);
  EXPECT_EQ(State().enemy.bossBattleStep, 260);
  EXPECT_EQ(State().stage.gameMode, GameMode::StageClear);
}

TEST_F(EnemyDeathTest, Boss11500BurstsFadesAndRightsAnUpsideDownPlayer) {
  Testing::EnterBossRoom(world);
  PlayerRecord& player = State().player.record;
  player.reversedGravityF = true;
  player.y = 200.0;
  player.hitTop = 50;
  player.hitBottom = 95;
  auto boss = addBeatenBoss(11500);
  boss->update(world);
  EXPECT_EQ(particles(12), 16);
  EXPECT_FALSE(player.reversedGravityF);
  // Upside down in a frame 96 high, the box lies 96 - 95 = 1 to 96 - 50 = 46 below y, at 201 to
  // 246. Upright it starts 50 below y, so y has to become 201 - 50 = 151 to keep the player in
  // place.
  EXPECT_EQ(player.y, 151.0);
  // The box stays in the upright pose the record keeps it in: righted, the
  // player's box spans y 201 to 246, where the upside-down one was.
  EXPECT_EQ(player.hitTop, 50);
  EXPECT_EQ(player.hitBottom, 95);
  int frames = framesWhile(*boss, world, 1000, [&] { return boss->c_status == 9; });
  EXPECT_EQ(frames, 61);
  frames = framesWhile(*boss, world, 1000, [] { return CurrentBossPhase() != BossPhase::RunOut; });
  EXPECT_EQ(frames, 301);
  EXPECT_EQ(items(110), 1);
}

// A script's stop (stop-time state 2, the stop flag) ends with boss 10700's
// defeat: the stop goes to its ending value and the stopped world's picture
// gives way to the after-picture; fast or slow time is not touched, and
// without the stop flag nothing is loaded.
TEST_F(EnemyDeathTest, Boss10700EndsAScriptsTimeStopAndLoadsTheAfterPicture) {
  struct Case {
    const char* name;
    int stage;
    int stopTimeState;
    int timeStopped;
    int wantStopTimeState;
    const char* wantPicture;  // nullptr: none loaded
  };
  const Case cases[] = {
      {"stage 16 under a script's stop", 16, 2, 1, 1, "data/common/graphic/bg/bg372.bmp"},
      {"another stage under a script's stop", 5, 2, 1, 1, "data/common/graphic/bg/bg079.bmp"},
      {"no stop", 5, 0, 0, 0, nullptr},
      {"the player's own weapon stop", 5, 4, 0, 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().stage.number = c.stage;
    PlayerRecord& player = State().player.record;
    // Fast time is on in each case, so ending the stop by resetting both time fields would show.
    player.timeState = 2;
    player.stopTimeState = c.stopTimeState;
    State().stage.timeStopped = c.timeStopped;
    // Drops the calls of the case before, so the loads counted below belong to this defeat alone.
    kit.clearCalls();
    auto boss = addBeatenBoss(10700);
    boss->update(world);
    EXPECT_EQ(boss->c_status, 411);
    EXPECT_EQ(player.stopTimeState, c.wantStopTimeState);
    EXPECT_EQ(State().stage.timeStopped, 0);
    EXPECT_EQ(player.timeState, 2) << "fast time is not the stop";
    const auto loads = kit.callsStartingWith({"KitLoadImage("});
    if (c.wantPicture == nullptr) {
      EXPECT_TRUE(loads.empty());
    } else {
      // Has to stop the test on a wrong size, since the next line reads the first entry.
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_NE(loads[0].find(c.wantPicture), std::string::npos) << loads[0];
    }
    world.killAllTasks();
    world.container().sweep();
  }
}

// One update takes the battle from step 98 straight to 20, with no run-out frames to wait through.
TEST_F(EnemyDeathTest, Boss12500HandsTheSceneBackAtOnce) {
  auto boss = addBeatenBoss(12500);
  boss->update(world);
  EXPECT_EQ(State().enemy.bossBattleStep, 20);
  EXPECT_EQ(boss->fields.noLifeActive, 2);
  EXPECT_EQ(boss->sprite.graphic, 6);
  EXPECT_EQ(boss->fields.defence[0], -1000) << "no weapon reaches it";
}

}  // namespace
}  // namespace YMB::Testing
