// Trial room 95: in each of its four rooms the shot emitter plays a round of
// built-in enemy shot kinds while the player watches from the room's left.
// Each round is played from its own buttons file; the test looks at the
// stage after every frame and checks that every kind of the round flew and
// did what a player sees it do. A round ends on the kinds that need a
// built-in parent, which end on the frame the emitter fires them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/LoadFailures.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "enemy/shot/EnemyShotTask.h"
#include "world/ITask.h"
#include "world/StageData.h"

namespace YMB {
namespace {

constexpr int kShotRoom = 95;

class SimShotTrialTest : public Testing::SimFixture {
 protected:
  // A round: the shot kinds seen alive, the frame each kind was first made
  // on (frames counted from 0 by the looks), and the player's life after
  // every frame.
  struct Round {
    std::set<int> kindsSeen;
    std::map<int, std::size_t> firstMade;
    std::vector<int> lives;
    int fewestLife = 28;
  };

  Sim::Options room(const std::string& point, const std::string& file) const {
    Sim::Options given = sampleStage(kShotRoom, file);
    given.startPoint = point;
    return given;
  }

  // Plays the room's file, noting the shot kinds alive after each frame and
  // handing the world to `look` as well.
  Round play(const Sim::Options& given, const std::function<void(TaskSystem::Impl&)>& look = {}) {
    Round round;
    outcome = Testing::PlayWatching(given, err, [&](TaskSystem::Impl& world) {
      // A shot made in a frame counts for the look that follows it.
      if (!world.creationWatch)
        world.creationWatch = [&round](const ITask& task) {
          if (task.isEnemyShot()) round.firstMade.try_emplace(task.c_num, round.lives.size());
        };
      for (EnemyShotTask* shot : Testing::LiveTasks<EnemyShotTask>(world)) round.kindsSeen.insert(shot->c_num);
      round.lives.push_back(State().player.record.life);
      round.fewestLife = std::min(round.fewestLife, State().player.record.life);
      if (look) look(world);
    });
    return round;
  }

  static void expectSeen(const Round& round, const std::vector<int>& kinds) {
    for (int kind : kinds) EXPECT_TRUE(round.kindsSeen.count(kind)) << "shot kind " << kind << " never flew";
  }

  // Kinds that need a built-in parent (a path list, marker children): the
  // emitter fired them, and they ended on that frame, leaving no shot behind
  // and the player's life as it was, to the round's end.
  static void expectEndedAtOnce(const Round& round, const std::vector<int>& kinds) {
    for (int kind : kinds) {
      const auto made = round.firstMade.find(kind);
      ASSERT_NE(made, round.firstMade.end()) << "shot kind " << kind << " was never fired";
      EXPECT_FALSE(round.kindsSeen.count(kind)) << "shot kind " << kind << " outlived the frame it was fired on";
      ASSERT_GT(made->second, 0u);
      ASSERT_LT(made->second, round.lives.size()) << "the round ends before the frame after shot kind " << kind;
      const int lifeBefore = round.lives[made->second - 1];
      EXPECT_TRUE(std::all_of(round.lives.begin() + static_cast<std::ptrdiff_t>(made->second), round.lives.end(),
                              [&](int life) { return life == lifeBefore; }))
          << "the player was hurt after shot kind " << kind << " was fired";
    }
  }

  // The round ran to its end with nothing missing, and the player, hit now
  // and then, lived through it.
  void expectWatchedToTheEnd(const Round& round) const {
    // Every picture and sound the kinds ask for is in the sample data.
    EXPECT_EQ(System::LoadFailures(), std::vector<std::string>{});
    EXPECT_GT(round.fewestLife, 0);
    EXPECT_EQ(outcome.lives, 2);
  }

  Sim::Outcome outcome;
};

TEST_F(SimShotTrialTest, BulletsBeamsStarsMirrorsAndOrbs) {
  int widestBeam = 0;
  int icicleFirers = 0;
  bool darkOrbInThePool = false;
  const Round round = play(room("p1", "room95-bullets-kind0.txt"), [&](TaskSystem::Impl& world) {
    for (EnemyShotTask* shot : Testing::LiveTasks<EnemyShotTask>(world)) {
      if (shot->c_num == 250) widestBeam = std::max(widestBeam, shot->sprite.sizeX);
      // The falling dark orb sinks into the pool under the emitter.
      if (shot->c_num == 911 && shot->c_gravity == EnemyShot::kWaterGravity) darkOrbInThePool = true;
    }
    icicleFirers = std::max<int>(icicleFirers, Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
                                                 return s.c_num >= 280 && s.c_num <= 283;
                                               }).size());
  });
  expectWatchedToTheEnd(round);
  expectSeen(round, {200, 210, 2605, 2600, 2601, 2602, 220, 230, 240, 250, 260, 261, 262, 263, 264, 265, 266, 267,
                     268, 270, 271, 272, 273, 274, 275, 276, 280, 281, 282, 283, 420, 430, 440, 450, 520, 521, 910,
                     911, 1099});
  expectEndedAtOnce(round, {2606});
  EXPECT_EQ(widestBeam, 640) << "the growing beam reaches its full length";
  EXPECT_GE(icicleFirers, 2) << "the mirror images fire their icicles";
  EXPECT_TRUE(darkOrbInThePool);
}

TEST_F(SimShotTrialTest, SparksTheStormThePillarAndTheWallBossesEye) {
  int lifeBeforeStorm = -1;
  int lifeAfterStorm = -1;
  int lastLife = 28;
  bool stormRained = false;
  bool stormOver = false;
  int longestBar = 0;
  const Round round = play(room("p2", "room95-sparks-kind0.txt"), [&](TaskSystem::Impl& world) {
    const bool storm = !Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
                          return s.c_num == 800;
                        }).empty();
    const int life = State().player.record.life;
    if (storm) {
      if (lifeBeforeStorm < 0) lifeBeforeStorm = lastLife;
      lifeAfterStorm = life;
      stormRained = stormRained || world.stageData().gimmicks.storm.on;
    } else if (lifeBeforeStorm >= 0 && !stormOver) {
      stormOver = true;
      EXPECT_FALSE(world.stageData().gimmicks.storm.on) << "the rain stops with the storm";
    }
    lastLife = life;
    for (EnemyShotTask* bar : Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
           return s.c_num == 1100;
         }))
      longestBar = std::max(longestBar, bar->sprite.sizeX);
  });
  expectWatchedToTheEnd(round);
  expectSeen(round, {700, 701, 702, 703, 704, 705, 706, 707, 708, 800, 801, 2603, 1000, 1002, 1003, 1004, 1010, 1100});
  expectEndedAtOnce(round, {2604});
  EXPECT_TRUE(stormRained);
  EXPECT_LT(lifeAfterStorm, lifeBeforeStorm) << "the storm over the screen hurts the player";
  EXPECT_TRUE(stormOver);
  EXPECT_EQ(longestBar, 128) << "the pull-out bar grows to its length";
}

TEST_F(SimShotTrialTest, TheRailMachineryTheCrusherAndTheScytheBossesPieces) {
  std::size_t mostBlocks = 0;
  bool blockShotOut = false;
  double slowestClimb = 0.0;
  bool pulledTowardThePillar = false;
  double lastX = 0.0;
  const Round round = play(room("p3", "room95-rails-kind0.txt"), [&](TaskSystem::Impl& world) {
    const auto blocks = Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) { return s.c_num == 1121; });
    mostBlocks = std::max(mostBlocks, blocks.size());
    for (const EnemyShotTask* block : blocks) blockShotOut = blockShotOut || std::abs(block->c_vx) == 10.0;
    for (const EnemyShotTask* controller : Testing::LiveTasks<EnemyShotTask>(
             world, [](const EnemyShotTask& s) { return s.c_num == 1110; }))
      slowestClimb = std::min(slowestClimb, controller->c_org_v);
    // The pillar pulls a player standing still toward its axis.
    const double x = State().player.record.x;
    const bool pillar = !Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
                           return s.c_num == 1210;
                         }).empty();
    if (pillar && std::abs(x - lastX) == 4.0) pulledTowardThePillar = true;
    lastX = x;
  });
  expectWatchedToTheEnd(round);
  expectSeen(round, {1110, 1111, 1121, 1122, 1200, 1201, 1210, 1211, 1223, 1220, 1222, 1230, 1240, 1241, 1245, 1246,
                     1260, 1250});
  EXPECT_GE(mostBlocks, 9u) << "the spawners fill their columns and feed them";
  EXPECT_TRUE(blockShotOut) << "an attack run sends the blocks out sideways";
  EXPECT_EQ(slowestClimb, -3.0) << "once the emitter is cruel the blocks reverse into their fastest climb";
  EXPECT_TRUE(pulledTowardThePillar);
}

TEST_F(SimShotTrialTest, FireBombsGlassShardsRingsAndLasers) {
  int columnsOfOneBomb = 0;
  bool shardThrownOff = false;
  std::size_t mostBeamBodies = 0;
  // A column is counted when it first shows; a task's address alone would
  // count a column born where a gone one lay as the same column.
  std::set<const ITask*> columnsLastFrame;
  const Round round = play(room("pb", "room95-fire-kind0.txt"), [&](TaskSystem::Impl& world) {
    std::set<const ITask*> columnsNow;
    for (EnemyShotTask* column : Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
           return s.c_num == 1307;
         })) {
      columnsNow.insert(column);
      if (columnsLastFrame.count(column) == 0) ++columnsOfOneBomb;
    }
    columnsLastFrame = std::move(columnsNow);
    for (const EnemyShotTask* shard : Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
           return s.c_num == 1400 || s.c_num == 1401;
         }))
      shardThrownOff = shardThrownOff || shard->c_status == 9;
    mostBeamBodies = std::max(mostBeamBodies, Testing::LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) {
                                                return s.c_num == 2165;
                                              }).size());
  });
  expectWatchedToTheEnd(round);
  expectSeen(round, {1300, 1301, 1302, 1307, 1308, 1309, 1310, 1400, 1401, 1500, 2110, 2111, 2112, 2150, 2151, 2152,
                     2153, 2154, 2155, 2156, 2157, 2158, 2165, 2184, 2185, 2189, 2190, 2191, 2192, 2193, 2194, 2195,
                     2196, 2197, 2198, 2199});
  expectEndedAtOnce(round, {2100, 2170});
  EXPECT_EQ(columnsOfOneBomb, 8) << "the small bomb raises eight flame columns after it lands";
  EXPECT_TRUE(shardThrownOff) << "the shards fly off as their owner reaches its step 9";
  EXPECT_GE(mostBeamBodies, 3u) << "the fixed lasers fire their beams";
}

TEST_F(SimShotTrialTest, ARoundRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(room("p3", "room95-rails-kind0.txt"));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
}

}  // namespace
}  // namespace YMB
