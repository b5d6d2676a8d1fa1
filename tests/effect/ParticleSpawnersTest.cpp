// The spawners: halves of a burst, the floor scans, the arc and the debris.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ParticleFixture.h"
#include "effect/ParticleSpawners.h"

namespace YMB::Testing {
namespace {


// Fires particles through the spawners into a live world, then reads back each one's kind,
// parameter and origin. Where a spawner's result can differ from call to call, the test repeats
// the call hundreds of times and collects the places in a set. Rounds are separated by
// clearParticles(), because live() returns whatever particles the world still holds and leftovers
// would spoil the next count.
class ParticleSpawnersTest : public ParticleFixture {
 protected:
  // Walks the world's tasks and keeps those that cast to ParticleStatic, so enemies and other
  // tasks drop out. The pointers are raw: do not use them after clearParticles().
  std::vector<ParticleStatic*> live() {
    std::vector<ParticleStatic*> found;
    world.forEachTask(
        [&](ITask& task) {
          if (auto* particle = dynamic_cast<ParticleStatic*>(&task)) found.push_back(particle);
        },
        nullptr);
    return found;
  }
  void clearParticles() {
    // live() finishes its walk before the first kill, so no task is killed while forEachTask is
    // still running.
    for (ParticleStatic* particle : live()) particle->kill(world);
    world.container().sweep();
  }
  // A floor of solid cells on a row, empty above.
  void floorRow(int row, int from, int to) {
    // Both ends are included: from 3 to 8 sets six cells.
    for (int column = from; column <= to; ++column) setCell(0, column, row, 1);
  }
};

TEST_F(ParticleSpawnersTest, TheSecondHalfOfABurstTakesTheOddOne) {
  struct Case {
    int count;
    std::vector<int> halves;
  };
  // A count of 3 splits into one particle with half 0 and two with half 1. Zero and negative
  // counts must create nothing and return null.
  for (const Case& c : {Case{1, {1}}, Case{3, {0, 1, 1}}, Case{5, {0, 0, 1, 1, 1}}, Case{0, {}}, Case{-2, {}}}) {
    ITask* last = Particle::FireParticles(world, kIdleKind, {10, 20}, c.count, 7, {});
    std::vector<int> halves;
    for (ParticleStatic* particle : live()) {
      halves.push_back(particle->c_half);
      EXPECT_EQ(particle->c_param, 7);
      EXPECT_EQ(particle->c_priority, Const::PRIORITY_PARTICLE);
    }
    // Sorted because the order in which the world yields the particles is not part of the rule.
    std::sort(halves.begin(), halves.end());
    EXPECT_EQ(halves, c.halves) << c.count;
    EXPECT_EQ(last == nullptr, c.count <= 0) << c.count;
    clearParticles();
  }
}

TEST_F(ParticleSpawnersTest, FloorSparklesFireOnlyAtTheCentresOfQualifyingCells) {
  view(0, 0);
  floorRow(10, 3, 8);  // cells 3..8 of row 9 qualify
  // This block rules out the cell at column 5, row 9, but is itself a floor for row 7, which is
  // why that higher cell is allowed below.
  setCell(0, 5, 8, 1); // ...but a cell with a block above does not
  setCell(0, 6, 11, 0);
  setCell(0, 7, 10, 5);  // a pit below does not count as floor
  std::set<std::pair<int, int>> seen;
  for (int call = 0; call < 400; ++call) {
    Particle::ScatterOnFloorCells(world, 3, {});
    for (ParticleStatic* particle : live()) {
      EXPECT_EQ(particle->c_num, 74);
      seen.insert({particle->origin().x, particle->origin().y});
    }
    clearParticles();
  }
  std::set<std::pair<int, int>> allowed;
  // Columns 5 and 7 are left out. Cells are 32 wide, so column 3 in row 9 has its centre at (112,
  // 304).
  for (int column : {3, 4, 6, 8}) allowed.insert({column * 32 + 16, 9 * 32 + 16});
  allowed.insert({5 * 32 + 16, 7 * 32 + 16});  // on top of the block
  // Without this check, a scan that never fired would pass the loop below. The loop asks that each
  // place seen is allowed, not that each allowed place is seen.
  EXPECT_FALSE(seen.empty());
  for (const auto& at : seen) EXPECT_TRUE(allowed.count(at)) << at.first << "," << at.second;
}

TEST_F(ParticleSpawnersTest, CellsOutsideTheMapCountAsEmpty) {
  makeMap(22, 10);
  view(0, -2);  // rows 10..14 of the view lie below the map, two above it
  floorRow(9, 0, 21);  // the last row: what lies below it is outside
  floorRow(0, 0, 21);  // the first: what lies above it is outside
  int fired = 0;
  for (int call = 0; call < 300; ++call) {
    Particle::ScatterOnFloorCells(world, 0, {});
    Particle::ScatterOnFloorCellsSide(world, 0, 0, Facing::Right, {});
    for (ParticleStatic* particle : live()) {
      // On the floor row inside, or on the first row from above (outside reads empty).
      const int y = particle->origin().y;
      // The two heights are the centres of row 8 (272), above the last map row, and of row -1
      // (-16), above the first.
      EXPECT_TRUE(y == 8 * 32 + 16 || y == -32 + 16) << y;
      ++fired;
    }
    clearParticles();
  }
  EXPECT_GT(fired, 0);
}

TEST_F(ParticleSpawnersTest, ASideScanLeftOfAPointOffTheLeftEdgeTakesNoColumnTheRightSideAll) {
  view(0, 0);
  floorRow(10, 0, 21);
  // Nothing is cleared between these calls, so a single particle from any of the 400 would fail
  // the check that follows.
  for (int call = 0; call < 400; ++call) Particle::ScatterOnFloorCellsSide(world, -100, 0, Facing::Left, {});
  EXPECT_TRUE(live().empty());
  std::set<int> columns;
  for (int call = 0; call < 600; ++call) {
    Particle::ScatterOnFloorCellsSide(world, -100, 0, Facing::Right, {});
    for (ParticleStatic* particle : live()) {
      EXPECT_EQ(particle->c_num, 2);
      EXPECT_EQ(particle->c_param, 1);
      columns.insert(particle->origin().x / 32);
    }
    clearParticles();
  }
  // Reaching both end columns, 0 and 21, shows that the right side spans the whole width of the
  // floor.
  EXPECT_TRUE(columns.count(0));
  EXPECT_TRUE(columns.count(21));
}

TEST_F(ParticleSpawnersTest, TheRectangleScanSeesTheSameFloor) {
  view(0, 0);
  // One solid cell leaves one possible column, so the set can be compared exactly.
  floorRow(10, 2, 2);
  std::set<int> columns;
  for (int call = 0; call < 800; ++call) {
    Particle::ScatterOnFloorCellsRect(world, -100, 0, Facing::Right, {});
    for (ParticleStatic* particle : live()) columns.insert(particle->origin().x / 32);
    clearParticles();
  }
  EXPECT_EQ(columns, std::set<int>{2});
}

TEST_F(ParticleSpawnersTest, AnArcWithTheTasksOwnFacingIsMirroredExactlyWhenItFacesRight) {
  auto enemy = addEnemy(100, 300, 200);
  enemy->setHitRect(0, 64, 0, 64);
  // Returns the sorted x offsets from the enemy's hit centre, which makes arcs comparable whatever
  // the order of creation. With no facing given, the enemy's way decides the side.
  const auto arc = [&](int way, std::optional<Facing> facing) {
    enemy->sprite.way = way;
    Particle::FireArc(world, {.kind = 80, .around = enemy.get(), .facing = facing, .step = 3, .arcType = 1});
    std::vector<int> xs;
    for (ParticleStatic* particle : live()) xs.push_back(particle->origin().x - enemy->hitCenterX());
    clearParticles();
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const std::vector<int> left = arc(0, std::nullopt);
  const std::vector<int> right = arc(1, std::nullopt);
  ASSERT_EQ(left.size(), 2u);
  std::vector<int> mirrored;
  for (int x : left) mirrored.push_back(-x);
  // Negating reverses the order, so the list needs sorting again before it can be compared.
  std::sort(mirrored.begin(), mirrored.end());
  // A symmetric arc would equal its own mirror image, and the next check would then prove nothing.
  EXPECT_NE(left, mirrored);
  EXPECT_EQ(right, mirrored);
  // A facing that is passed in wins over the enemy's own way, which is 1 here.
  EXPECT_EQ(arc(1, Facing::Left), left);
  EXPECT_EQ(arc(0, std::nullopt).size(), 2u);
  enemy->sprite.way = 0;
  Particle::FireArc(world, {.kind = 80, .around = enemy.get(), .step = 3, .arcType = 3});
  EXPECT_EQ(live().size(), 4u);
}

TEST_F(ParticleSpawnersTest, DebrisByTheTasksKind) {
  struct Case {
    int kind;
    bool flying;
    int count;
    int particleKind;
  };
  // Kind 100 stands for tasks without debris. Its particle kind of 0 is never compared, as the
  // loop over an empty list does not run.
  for (const Case& c : {Case{240, false, 7, 18}, Case{250, false, 10, 17}, Case{9010, true, 1, 38},
                        Case{2020, false, 8, 38}, Case{100, false, 0, 0}}) {
    auto enemy = addEnemy(c.kind, 300, 200);
    enemy->c_flyF = c.flying;
    Particle::FireTaskDebris(*enemy, world);
    const std::vector<ParticleStatic*> made = live();
    EXPECT_EQ(static_cast<int>(made.size()), c.count) << c.kind;
    for (ParticleStatic* particle : made) EXPECT_EQ(particle->c_num, c.particleKind);
    clearParticles();
  }
}

TEST_F(ParticleSpawnersTest, APlayerBurstIsSixteenRingsAtTheHitCentre) {
  PlayerRecord& player = State().player.record;
  player.x = 100.7;
  player.y = 50.2;
  player.width = 96;
  player.hitTop = 50;
  player.hitBottom = 95;
  world.firePlayerBurst(2);
  std::multiset<int> params;
  for (ParticleStatic* particle : live()) {
    EXPECT_EQ(particle->c_num, 12);
    // The position loses its fraction: x is 100 plus half of 96, giving 148. The hit box is 45
    // high and its half is cut to 22, so y is 50 + 50 + 22 = 122.
    EXPECT_EQ(particle->origin(), (Point{100 + 48, 50 + 50 + 22}));
    params.insert(particle->c_param);
  }
  // A multiset keeps duplicates, so a parameter fired twice in place of another would show.
  EXPECT_EQ(params, (std::multiset<int>{20, 21, 22, 23, 24, 25, 26, 27, 120, 121, 122, 123, 124, 125, 126, 127}));
}

}  // namespace
}  // namespace YMB::Testing
