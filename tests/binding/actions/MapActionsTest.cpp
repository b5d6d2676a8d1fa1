// The map tests of scripts on a real world's map: the wall codes, centre
// chips, outside cells, the enemy's look-ahead for walls and pits, and huge
// offsets that read nothing instead of overflowing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "binding/actions/ActionFixture.h"
#include "binding/actions/MapActions.h"
#include "world/GameConstants.h"

namespace YMB {
namespace {

class MapActionsTest : public Testing::WorldFixture {
 protected:
  MapActionsTest() {
    world.stageData().header.width = 20;
    world.stageData().header.height = 15;
    world.stageMap().memory().allocateMapMemory(15, 20);
    enemy = std::make_shared<Testing::ProbeCharacter>(20);
    enemy->sprite.x = 96;
    enemy->sprite.y = 96;
    enemy->sprite.sizeX = 32;
    enemy->sprite.sizeY = 32;
    enemy->hitL = 0;
    enemy->hitR = 32;
    enemy->hitU = 0;
    enemy->hitD = 32;
    world.add(enemy);
    target = std::make_unique<Testing::ProbeTarget>(ScriptKind::Enemy, enemy, world);
  }
  void set(int column, int row, int code) { world.stageMap().setAttribute(world.stageData().header, column, row, code); }

  std::shared_ptr<Testing::ProbeCharacter> enemy;
  std::unique_ptr<Testing::ProbeTarget> target;
};

TEST_F(MapActionsTest, WallChipsAreTheSixStoppingCodes) {
  for (int code = -1; code < 2100; ++code) {
    const bool wall = code == 1 || code == 2 || code == 6 || code == 7 || code == 16 || code == 21;
    EXPECT_EQ(Action::IsWallChip(code), wall) << code;
  }
  EXPECT_FALSE(Action::IsWallChip(101));
  EXPECT_TRUE(Action::IsWallChip(16));
}

TEST_F(MapActionsTest, CentreChipsFoldTheOFormsAndOutsideCellsCount) {
  set(5, 5, Const::O_WALL);
  set(6, 5, Const::WALL);
  EXPECT_EQ(Action::CheckCenterMapChip(*target, 160, 160, {0, 0, 32, 32}), Const::WALL);
  EXPECT_EQ(Action::CheckCenterMapChip(*target, 192, 160, {0, 0, 32, 32}), Const::WALL);
  EXPECT_TRUE(Action::CheckOutside(*target, 160, 160, {0, 0, 32, 32}));
  EXPECT_FALSE(Action::CheckOutside(*target, 192, 160, {0, 0, 32, 32}));
  // Beyond the map every cell reads 0; huge offsets return at once.
  EXPECT_EQ(Action::CheckCenterMapChip(*target, INT_MAX, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}), 0);
  EXPECT_FALSE(Action::CheckOutside(*target, INT_MIN, 0, {INT_MIN, 0, INT_MAX, 32}));
  // Edges that no Int holds are clipped to the map's surroundings (the
  // sanitizer catches an overflowing sum).
  Action::CheckCharacterMapChip(*target, INT_MAX, INT_MIN, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0);
  Action::PcCenterMapChip(*target, {INT_MAX, INT_MAX, INT_MAX, INT_MAX});
}

TEST_F(MapActionsTest, TheLookAheadFindsWallsInFrontAndPitsBelowTheStep) {
  set(4, 3, Const::WALL);  // right of the enemy
  enemy->sprite.way = 1;
  EXPECT_TRUE(Action::FrontIsWall(*target, 8));
  enemy->sprite.way = 0;
  EXPECT_FALSE(Action::FrontIsWall(*target, 8));

  // Standing still: a pit whatever lies below.
  set(3, 4, Const::WALL);
  target->vx = 0;
  EXPECT_TRUE(Action::FrontIsFall(*target));
  target->vx = 2;
  EXPECT_FALSE(Action::FrontIsFall(*target));
  target->vx = -40;  // the step leaves the floor cell
  EXPECT_TRUE(Action::FrontIsFall(*target));
  target->vx = 1e300;  // the probes start far beyond the map
  EXPECT_TRUE(Action::FrontIsFall(*target));
  target->vx = NAN;
  EXPECT_TRUE(Action::FrontIsFall(*target));

  // Other kinds never look ahead.
  Testing::ProbeTarget shot(ScriptKind::EnemyShot, enemy, world);
  EXPECT_FALSE(Action::FrontIsWall(shot, 8));
  EXPECT_FALSE(Action::FrontIsFall(shot));
}

TEST_F(MapActionsTest, ParticlesTestNoCharacterRectangle) {
  set(3, 3, Const::WALL);
  Testing::ProbeTarget particle(ScriptKind::Particle, enemy, world);
  EXPECT_EQ(Action::CheckCharacterMapChip(particle, 96, 96, {0, 0, 32, 32}, 0), 0);
  EXPECT_EQ(Action::CheckCharacterMapChip(*target, 96, 96, {0, 0, 32, 32}, 0), 1);
  EXPECT_EQ(Action::PcCharacterMapChip(particle, {}, 0), 0);
}

TEST_F(MapActionsTest, SandMarksFromAPosition) {
  set(2, 2, Const::SAND);
  Action::ChangeSandDeath(*target, 64, 64);
  EXPECT_EQ(Action::CheckCenterMapChip(*target, 64, 64, {0, 0, 32, 32}), 3024 % 10000);
  Action::InitializeSandDeath(*target, 64, 64);
  EXPECT_EQ(Action::CheckCenterMapChip(*target, 64, 64, {0, 0, 32, 32}), Const::SAND);
  Action::ChangeSandDeath(*target, INT_MIN, INT_MAX);  // outside the map: nothing
}

}  // namespace
}  // namespace YMB
