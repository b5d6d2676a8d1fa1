// The built-in shot kinds of the last bosses (1300 to 2199): fire bombs and
// columns, the fire orb, glass shards, the final battle's orbs, lasers,
// the sword run and rings.
#include <gtest/gtest.h>

#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "../player/shot/StillEnemy.h"
#include "EnemyShotFixture.h"
#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "platform/Kit.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using Testing::EnemyShotFixture;
using Testing::StillEnemy;

// A marker the final boss holds: a still enemy shot whose step the run reads.
class Marker final : public Testing::TestEnemyShot {
 public:
  // The box is 32 pixels square, so a marker's centre is 16 right of and below the corner given
  // here. The tests take 16 off when they want the centre on a certain point.
  Marker(int x, int y) : TestEnemyShot(40, 0, x, y) {
    sprite.sizeX = 32;
    sprite.sizeY = 32;
    // The step a waiting marker shows. The sword run turns it to 9, which is how its test sees
    // that the run let go of a marker.
    c_status = 22;
    c_NotDeleteF = true;
  }
};

class ShotKinds1300Test : public EnemyShotFixture {
 protected:
  // Puts the player's centre 48 to the right of the x given to parkPlayer, which the sword run's
  // stored point depends on.
  ShotKinds1300Test() { State().player.record.width = 96; }
  std::shared_ptr<StillEnemy> boss(int x, int y, int status = 1) {
    auto enemy = std::make_shared<StillEnemy>(x, y);
    enemy->c_priority = Const::PRIORITY_BOSS;
    enemy->c_status = status;
    enemy->sprite.sizeX = 128;
    enemy->sprite.sizeY = 128;
    // The hit area is stretched over the whole 128 pixel box, so the boss's box centre and hit
    // centre are the same point.
    enemy->c_hit_r = 128;
    enemy->c_hit_d = 128;
    world.add(enemy);
    return enemy;
  }
  // Frames until the shot ends (at most `limit`); -1 when it lives on.
  int framesToEnd(EnemyShotStatic& shot, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      shot.update(world);
      if (shot.isDead()) return frame;
    }
    return -1;
  }
};

TEST_F(ShotKinds1300Test, AFireBombRaisesEightColumnsTheLastOnItsGroundFrame106) {
  wallRow(12);  // floor at y 384
  EnemyShotStatic* bomb = fire(1300, 40, 340, Facing::Right);
  ASSERT_NE(bomb, nullptr);
  while (bomb->c_status == 3 && !bomb->isDead()) bomb->update(world);
  // The loop above also stops when the bomb dies in the air, so landing has to be proved before
  // the ground frames are counted.
  ASSERT_EQ(bomb->c_status, 1);
  std::vector<int> raised;
  for (int i = 0; i < 120 && !bomb->isDead(); ++i) {
    const int before = countKind(1307);
    // Read before the update, so it is the count the bomb's own frame works with; after the call
    // it would be one too high to compare with 106.
    const int c = bomb->c_count;
    bomb->update(world);
    if (countKind(1307) > before) raised.push_back(c);
  }
  EXPECT_EQ(raised.size(), 8u);
  // The size check above does not stop the test, and back() on an empty vector is undefined.
  if (!raised.empty()) {
    EXPECT_EQ(raised.back(), 106);
  }
}

// A fire bomb's flame takes its first draw across and its second down, in
// every build: drawn inside one call's arguments, the order was each
// compiler's own, and GCC's and clang's builds put the flames apart.
TEST_F(ShotKinds1300Test, AFireBombsFlameDrawsAcrossFirstThenDown) {
  struct Case {
    int kind;
    int acrossRange, across;  // KitRandom(range) - offset
    int downRange, down;
  };
  // The two ranges of a kind differ, 11 against 3 and 17 against 5, so drawing in the wrong order
  // shows up as a misplaced flame.
  constexpr Case kCases[] = {{1300, 11, 6, 3, 6}, {1301, 17, 9, 5, 9}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    EnemyShotStatic* bomb = fire(c.kind, 200, 100, Facing::Right);
    ASSERT_NE(bomb, nullptr);
    bomb->update(world);  // set up
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      // Seeds the generator, takes the two expected draws and seeds it again, so that the bomb
      // meets the same numbers. This works only while the flame's draws are the first ones in the
      // bomb's update.
      KitSeedRandom(seed);
      const int first = KitRandom(c.acrossRange);
      const int second = KitRandom(c.downRange);
      KitSeedRandom(seed);
      // Where the flame goes from: the bomb's place before it moves on.
      const int centreX = bomb->centerX();
      const int bottom = bomb->sprite.y + bomb->c_hit_d;
      // The tasks present before the update are remembered by address, which lets the new flame be
      // told from those of earlier seeds.
      std::set<const ITask*> before;
      world.forEachTask([&](ITask& task) { before.insert(&task); }, nullptr);
      bomb->update(world);
      const ITaskDrawable* flame = nullptr;
      world.forEachTask(
          [&](ITask& task) {
            if (task.isParticle() && task.c_num == 59 && before.count(&task) == 0) {
              flame = static_cast<const ITaskDrawable*>(&task);
            }
          },
          nullptr);
      // The search leaves a null pointer when no new particle 59 turned up.
      ASSERT_NE(flame, nullptr);
      // The flame centres itself on that point.
      EXPECT_EQ(flame->sprite.x, centreX + first - c.across - flame->sprite.sizeX / 2) << "seed " << seed;
      EXPECT_EQ(flame->sprite.y, bottom + second - c.down - flame->sprite.sizeY / 2) << "seed " << seed;
    }
    bomb->kill(world);
  }
}

TEST_F(ShotKinds1300Test, AFireBombLeavesTheScreenByTheRealScrollX) {
  // In a boss battle the common far-off removal waits a screen further: the
  // bomb's own edge test is what ends it.
  State().enemy.shotRemovalRangeFactor = 1;
  // World x 740 comes to 639.5 on screen and 741 to 640.5, so the two cases stand on either side
  // of the right edge at 640.
  State().stage.drawValues.scrollX = -100.5;
  struct Case {
    int x;
    bool ends;
  };
  for (const Case& c : {Case{740, false}, Case{741, true}}) {
    EnemyShotStatic* bomb = fire(1300, 300, 100, Facing::Right);
    ASSERT_NE(bomb, nullptr);
    // Moved after the set-up frame, so the edge test of the next update is the first to see this
    // place.
    bomb->setPosition(c.x, 100);
    bomb->update(world);
    EXPECT_EQ(bomb->isDead(), c.ends) << c.x << ": screen x " << c.x - 100.5;
    bomb->kill(world);
  }
}

TEST_F(ShotKinds1300Test, TheSmallBombRaisesOneColumnAndEnds) {
  wallRow(12);
  EnemyShotStatic* bomb = fire(1302, 300, 300, Facing::Right);
  int frames = 0;
  while (!bomb->isDead() && frames < 100) {
    bomb->update(world);
    ++frames;
  }
  EXPECT_TRUE(bomb->isDead());
  // Landing gives a single column of kind 1309, where bomb 1300 leaves a row of 1307.
  EXPECT_EQ(countKind(1309), 1);
}

TEST_F(ShotKinds1300Test, ColumnsGrowAndShrinkOrFade) {
  struct Case {
    int kind;
    int grow;   // frames to full height
    int after;  // frames of shrinking or fading after that
  };
  for (const Case& c : {Case{1307, 40, 40}, Case{1308, 20, 20}, Case{1309, 20, 20}}) {
    EnemyShotStatic* column = fire(c.kind, 300, 400);
    ASSERT_NE(column, nullptr);
    // The set-up frame stores the full height in c_org, before the column has grown to it.
    const int full = column->c_org;
    int tallestAt = 0;
    int tallest = 0;
    int frames = 0;
    while (!column->isDead() && frames < 200) {
      column->update(world);
      ++frames;
      // A strict comparison keeps the first frame at the greatest height, so a column that fades
      // without shrinking still reports the end of its growth.
      if (column->sprite.sizeY > tallest) {
        tallest = column->sprite.sizeY;
        tallestAt = frames;
      }
    }
    EXPECT_NEAR(tallestAt, c.grow, 1) << c.kind;
    // What is left after the peak is the shrinking or fading. For 1307 that means about 40 frames
    // up and 40 more to the end, some 80 in all.
    EXPECT_NEAR(frames - tallestAt, c.after, 2) << c.kind;
    // The tolerance is a twentieth of the height in whole pixels, since growth in steps need not
    // land exactly on the full size.
    EXPECT_NEAR(tallest, full, full / 20) << c.kind;
  }
}

TEST_F(ShotKinds1300Test, TheFireOrbLevelsOffAtItsHeightAndRollsAtEight) {
  EnemyShotStatic* orb = fire(1310, 300, 50, Facing::Right);
  ASSERT_NE(orb, nullptr);
  // For this kind c_radius holds the height at which the fall ends. It is compared with the middle
  // of the box, not with its top.
  const float target = orb->c_radius;
  int frames = 0;
  while (orb->c_vy != 0.0 && frames < 100) {
    orb->update(world);
    ++frames;
  }
  EXPECT_DOUBLE_EQ(orb->c_vy, 0.0);
  EXPECT_DOUBLE_EQ(orb->c_vx, 8.0);
  EXPECT_NEAR(orb->sprite.y + orb->sprite.sizeY / 2, target, 1.0);
}

TEST_F(ShotKinds1300Test, GlassShardsBurstReturnAndOrbitTheirBoss) {
  auto glass = boss(300, 200);
  // Fired from the middle of the boss: 300 plus half of 128 is 364, and 200 plus 64 is 264.
  EnemyShotStatic* shard = fire(1400, 364, 264, Facing::Left, glass);
  ASSERT_NE(shard, nullptr);
  EXPECT_EQ(shard->c_status, 3);
  int frames = 0;
  while (shard->c_status != 5 && frames < 400 && !shard->isDead()) {
    shard->update(world);
    ++frames;
  }
  // Status 5 is the orbit. The loop may also stop on a dead shard or after 400 frames, so the
  // status is what proves the return.
  EXPECT_EQ(shard->c_status, 5);
  glass->c_status = 9;  // the boss throws them off
  shard->update(world);
  EXPECT_EQ(shard->c_status, 9);
  EXPECT_EQ(shard->c_attack, 0);
  EXPECT_FALSE(shard->c_NotDeleteF);
  // Fired while the boss lives and updated after its death, so it is the loss of the parent that
  // ends it and not a refused set-up.
  EnemyShotStatic* orphan = fire(1401, 364, 264, Facing::Left, glass);
  glass->kill(world);
  orphan->update(world);
  EXPECT_TRUE(orphan->isDead());
}

TEST_F(ShotKinds1300Test, BouncingOrbsWaveOrLandAndRoll) {
  parkPlayer(0, 300);
  EnemyShotStatic* wave = fire(2110, 400, 200, Facing::Left);
  // Only a lower bound of 3 is asked for, away from the start in the direction faced.
  EXPECT_LE(wave->c_vx, -3.0);
  EnemyShotStatic* right = fire(2110, 400, 200, Facing::Right);
  EXPECT_GE(right->c_vx, 3.0);
  for (int kind : {2111, 2112}) {
    EnemyShotStatic* orb = fire(kind, 400, 100, Facing::Left);
    int frames = 0;
    while (orb->c_status != 5 && frames < 100) {
      orb->update(world);
      ++frames;
    }
    ASSERT_EQ(orb->c_status, 5) << kind;
    // No wall row is laid in this test, so the orb comes to rest with its hit area's lower edge at
    // y 400 without one.
    EXPECT_EQ(orb->sprite.y + orb->c_hit_d, 400) << kind;
    // Both kinds are fired facing left, so the direction of the roll comes from the kind: 2111
    // goes left and 2112 right.
    EXPECT_DOUBLE_EQ(orb->c_vx, kind == 2111 ? -8.0 : 8.0) << kind;
  }
}

TEST_F(ShotKinds1300Test, TouchingTheDeadlyOrbLeavesOnePointOfLife) {
  parkPlayer(300, 300);
  State().player.record.life = 28;
  // Set beforehand so that the clearing by the touch can be seen.
  State().sound.voiceBlocked = 1;
  EnemyShotStatic* orb = fire(2159, 600, 360, Facing::Left);
  ASSERT_NE(orb, nullptr);
  int frames = 0;
  while (!orb->isDead() && frames < 60) {
    orb->update(world);
    ++frames;
  }
  EXPECT_TRUE(orb->isDead());
  // The orb leaves 1 whatever was there, rather than taking a fixed amount from 28.
  EXPECT_EQ(State().player.record.life, 1);
  EXPECT_TRUE(State().stage.flashRequest);
  EXPECT_EQ(State().sound.voiceBlocked, 0) << "the touch lets the voices speak again";
}

TEST_F(ShotKinds1300Test, TheSweepingLaserTurnsFiresAndEnds) {
  parkPlayer(400, 300);
  EnemyShotStatic* laser = fire(2160, 100, 100, Facing::Left);
  ASSERT_NE(laser, nullptr);
  std::vector<int> turned;
  std::vector<int> fired;
  int ended = -1;
  for (int i = 0; i < 80 && !laser->isDead(); ++i) {
    // The count, the angle and the number of bodies are all taken before the update, so each event
    // is noted under the count that caused it.
    const int c = laser->c_count;
    const float angle = laser->sprite.angle;
    const int bodies = countKind(2165);
    laser->update(world);
    if (laser->sprite.angle != angle) turned.push_back(c);
    if (countKind(2165) > bodies) fired.push_back(c);
    if (laser->isDead()) ended = c;
  }
  ASSERT_FALSE(turned.empty());
  EXPECT_EQ(turned.front(), 20);
  EXPECT_EQ(turned.back(), 49);
  // From 20 to 49 are 30 counts, so the size together with both ends shows a turn in every one of
  // them.
  EXPECT_EQ(turned.size(), 30u);
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.front(), 20);
  EXPECT_EQ(fired.back(), 61);
  // The last body comes in the same frame in which the laser ends, so firing is done before the
  // laser goes.
  EXPECT_EQ(ended, 61);
}

TEST_F(ShotKinds1300Test, AFixedEmitterFiresOn40To111) {
  EnemyShotStatic* emitter = fire(2184, 0, 0);
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->sprite.x, 0);
  // The kind places itself at (0, 100), not at the point (0, 0) it was fired from.
  EXPECT_EQ(emitter->sprite.y, 100);
  std::vector<int> fired;
  int ended = -1;
  for (int i = 0; i < 130 && !emitter->isDead(); ++i) {
    const int c = emitter->c_count;
    const int bodies = countKind(2165);
    emitter->update(world);
    if (countKind(2165) > bodies) fired.push_back(c);
    if (emitter->isDead()) ended = c;
  }
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.front(), 40);
  EXPECT_EQ(fired.back(), 111);
  EXPECT_EQ(ended, 111);
  // A laser body fired without an emitter as its parent does not survive its set-up.
  EnemyShotStatic* orphan = fire(2165, 0, 0);
  EXPECT_TRUE(orphan == nullptr || orphan->isDead());
}

TEST_F(ShotKinds1300Test, AConvergingRingClosesOnFrame67AndEndsOn76) {
  EnemyShotStatic* ring = fire(2193, 300, 300);
  int closed = -1;
  int ended = -1;
  for (int frame = 1; frame <= 100 && !ring->isDead(); ++frame) {
    ring->update(world);
    // Comparing with exactly zero works only because the radius is brought to zero itself and not
    // merely near it.
    if (closed < 0 && ring->c_radius == 0.0f) closed = frame;
    if (ring->isDead()) ended = frame;
  }
  EXPECT_EQ(closed, 67);
  // The closed ring stays for nine more frames before it ends.
  EXPECT_EQ(ended, 76);
}

TEST_F(ShotKinds1300Test, TheSwordVisitsTheMarkersThenThePlayerAndTheRunEnds) {
  auto finalBoss = boss(250, 100);
  const int points[4][2] = {{100, 100}, {400, 100}, {250, 250}, {0, 0}};
  std::vector<std::shared_ptr<Marker>> markers;
  for (const auto& point : points) {
    auto marker = std::make_shared<Marker>(point[0] - 16, point[1] - 16);
    world.add(marker);
    // The run finds its markers through the boss's children, so they have to be in that list
    // before the run is fired. The shared pointers are also kept here to read the statuses at the
    // end.
    finalBoss->children().push_back(marker->self());
    markers.push_back(marker);
  }
  parkPlayer(300, 300);
  EnemyShotStatic* run = fire(2170, 250, 200, Facing::Left, finalBoss);
  ASSERT_NE(run, nullptr);
  ASSERT_FALSE(run->isDead());
  std::vector<EnemyShotStatic*> swords = liveOf(2171);
  ASSERT_EQ(swords.size(), 1u);
  EnemyShotStatic* sword = swords.front();
  std::vector<int> visited;
  int last = 0;
  for (int frame = 0; frame < 300 && !run->isDead(); ++frame) {
    // The run goes first in every frame and the sword after it, and the sword's index is read once
    // both are done.
    run->update(world);
    if (!sword->isDead()) sword->update(world);
    if (!sword->isDead() && sword->c_buf_count != last) {
      // Notes the index being left, not the new one. Leaving 0, 1 and 2 gives three entries; the
      // final target, 3, is not left and so not noted.
      visited.push_back(last);
      last = sword->c_buf_count;
    }
    // The test itself ends a sword that has flown off the screen, and the run is expected to
    // finish after that.
    if (sword->isDead() || sword->isBoxOffScreen()) sword->kill(world);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
  // Slot 3 holds the player's centre, 348, although the fourth marker stands at 0.
  EXPECT_EQ(run->trail[IShotTask::TrailX][3], 300 + 48);  // the player's stored point
  for (const auto& marker : markers) EXPECT_EQ(marker->c_status, 9);
  EXPECT_TRUE(run->isDead());
}

TEST_F(ShotKinds1300Test, AStrikeRunsBetweenItsMarkersAndHarmsInItsMiddle) {
  auto finalBoss = boss(250, 100);
  // The markers' centres are at y 56 and 376 on x 316, so the strike between them should be about
  // 320 long.
  auto upper = std::make_shared<Marker>(300, 40);
  auto lower = std::make_shared<Marker>(300, 360);
  world.add(upper);
  world.add(lower);
  finalBoss->children().push_back(upper->self());
  finalBoss->children().push_back(lower->self());
  EnemyShotStatic* strike = fire(2100, 316, 0, Facing::Left, finalBoss);
  ASSERT_NE(strike, nullptr);
  ASSERT_FALSE(strike->isDead());
  EXPECT_NEAR(strike->sprite.sizeY, 320, 16);
  std::vector<int> attacks;
  while (!strike->isDead() && attacks.size() < 60) {
    strike->update(world);
    attacks.push_back(strike->c_attack);
  }
  EXPECT_TRUE(strike->isDead());
  // Entry i belongs to count i + 1, and h is half the count rounded down: 5 gives 2, 6 gives 3 and
  // 27 gives 13. The strike harms at 3 and no longer at 13.
  EXPECT_EQ(attacks[4], 0);   // h 2
  EXPECT_EQ(attacks[5], 4);   // c 6: h 3
  EXPECT_EQ(attacks[26], 0);  // c 27: h 13
  // A boss whose children hold no markers gives the strike no ends to run between, so it does not
  // come up.
  auto lonely = boss(250, 100);
  EnemyShotStatic* noMarkers = fire(2100, 316, 0, Facing::Left, lonely);
  EXPECT_TRUE(noMarkers == nullptr || noMarkers->isDead());
}

}  // namespace
}  // namespace YMB
