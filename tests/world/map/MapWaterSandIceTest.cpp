/*
 * Covers the map rules that do more than look up a cell. Water is decided from a fixed level, the
 * cells, their neighbours and water walls. The mark functions spread from a start cell through
 * joined cells of the same kind, and their counterparts undo it. Ice acts through CheckRect: a
 * query for the player also changes the player record and calls back into the world to push him.
 * Dust and the small math helpers close the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "FakeMapWorld.h"
#include "platform/RecordingKit.h"
#include "world/GameConstants.h"
#include "world/map/MapCheck.h"
#include "world/map/MapMath.h"

namespace YMB {
namespace {

using Testing::FakeMapWorld;
using Testing::FakeMoveWall;

class MapWaterTest : public ::testing::Test {
 protected:
  FakeMapWorld world{20, 15};
  MapSubject npc = MapSubject{MapSubjectKind::Npc};

  // The box is one pixel high, so its vertical centre falls on the given y. The last argument lets
  // surface cells count as water.
  int waterAtCentreY(int centreY) { return MapCheck::CheckWater(world, npc, 64, centreY, 0, 32, 0, 1, 0, 0, 1); }
};

TEST_F(MapWaterTest, AFixedWaterLevelDecidesWithoutTheMap) {
  // The sign picks the side and the absolute value is the line, so both levels meet at y 200 with
  // opposite results. The map is empty, so no cell can supply the water.
  world.flags.waterLevel = -200;  // water above y 200
  EXPECT_EQ(waterAtCentreY(150), Const::WATER);
  EXPECT_EQ(waterAtCentreY(250), 0);
  world.flags.waterLevel = 200;  // water below y 200
  EXPECT_EQ(waterAtCentreY(150), 0);
  EXPECT_EQ(waterAtCentreY(250), Const::WATER);
}

TEST_F(MapWaterTest, WaterCellsSurfacesAndLaddersInWater) {
  world.set(2, 4, Const::WATER_UP);
  // The column comes before the row here. The last argument decides whether a surface cell counts:
  // the same cell gives WATER with 1 and 0 with 0.
  EXPECT_EQ(MapCheck::GetWaterChip(world, 2, 4, 0, 0, 1), Const::WATER);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 2, 4, 0, 0, 0), 0);
  // A ladder reads as its left neighbour, and past a ladder top there as its right one.
  world.set(7, 4, Const::LADDER_TOP);
  // The left neighbour in column 7 is a ladder top, so the ladder reads column 9 instead and turns
  // to water or space along with it.
  world.set(8, 4, Const::LADDER);
  world.set(9, 4, Const::O_WATER);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 8, 4, 0, 0, 1), Const::WATER);
  world.set(9, 4, Const::SPACE);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 8, 4, 0, 0, 1), Const::SPACE);
  world.set(5, 4, Const::E_O_WATER);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 5, 4, 0, 0, 1), Const::E_WATER);
  // With the fourth argument set, the harmful water is reported as plain water.
  EXPECT_EQ(MapCheck::GetWaterChip(world, 5, 4, 1, 0, 1), Const::WATER);
  world.set(6, 5, Const::FALL_P);  // a pit reads the cell above
  world.set(6, 4, Const::WATER);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 6, 5, 0, 0, 1), Const::WATER);
  world.flags.wholeStageWater = true;
  // The cell at (10, 10) was never set, so the water comes from the flag alone.
  EXPECT_EQ(MapCheck::GetWaterChip(world, 10, 10, 0, 0, 1), Const::WATER);
}

TEST_F(MapWaterTest, TheGroupTestReadsTheAnimatedWaterOfLayerFour) {
  // The attribute layer stays empty at this cell, so the answer comes from the chip layer, which
  // is read when the fifth argument is 1. Of the two values, -100003 counts as water and -90003
  // does not.
  world.set(2, 2, -100003, MapLayer::ThirdChip);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 2, 2, 0, 1, 0), Const::WATER);
  world.set(2, 2, -90003, MapLayer::ThirdChip);
  EXPECT_EQ(MapCheck::GetWaterChip(world, 2, 2, 0, 1, 0), 0);
}

TEST_F(MapWaterTest, AWaterWallMakesWaterExceptForWaterWallsThemselves) {
  world.walls.push_back(FakeMoveWall{64, 100, 96, 140, 9});
  EXPECT_EQ(waterAtCentreY(120), Const::WATER);
  // A water wall that asked about its own place would find itself and report water, so a subject
  // flagged as one has to skip this search.
  MapSubject waterWall = npc;
  waterWall.isEnemy = true;
  waterWall.moveWallWater = true;
  EXPECT_EQ(MapCheck::CheckWater(world, waterWall, 64, 120, 0, 32, 0, 1, 0, 0, 1), 0);
}

class MapSandTest : public ::testing::Test {
 protected:
  FakeMapWorld world{20, 15};
};

TEST_F(MapSandTest, AnLOfFiveSandCellsIsMarkedAndRestored) {
  // Each cell shares a side with the next one, which is what joins them. The cell at (5, 5)
  // touches the foot by a corner only and must stay unmarked.
  const std::vector<std::pair<int, int>> shape = {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}};
  for (auto [column, row] : shape) world.set(column, row, Const::SAND);
  world.set(3, 2, Const::O_SAND);
  world.set(5, 5, Const::SAND);  // diagonal to the L's foot
  MapCheck::MarkSandDeath(world, 2, 2);
  // The mark adds 3000 and leaves the last two digits alone: 24 becomes 3024, and the O_ variant
  // 124 becomes 3124, so unmarking can restore each kind.
  for (auto [column, row] : shape) EXPECT_EQ(world.at(column, row) % 100, 24) << column << "," << row;
  EXPECT_EQ(world.at(2, 2), 3024);
  EXPECT_EQ(world.at(3, 2), 3124);
  EXPECT_EQ(world.at(5, 5), Const::SAND);
  // Unmarking starts at the far end of the shape, which shows that any of its cells will do as the
  // start.
  MapCheck::UnmarkSandDeath(world, 4, 4);
  EXPECT_EQ(world.at(2, 2), Const::SAND);
  EXPECT_EQ(world.at(3, 2), Const::O_SAND);
  EXPECT_EQ(world.at(4, 4), Const::SAND);
}

TEST_F(MapSandTest, TheStartCellChangesOnlyFromTheExpectedStateAndKeepsItsFallDigit) {
  // The leading 10000 is the fall digit: 10024 + 3000 = 13024, and taking the 3000 away gives
  // 10024 again. A second mark that was added blindly would give 16024.
  world.set(1, 1, 10024);
  MapCheck::MarkSandDeath(world, 1, 1);
  EXPECT_EQ(world.at(1, 1), 13024);
  MapCheck::MarkSandDeath(world, 1, 1);  // already marked: no second 3000
  EXPECT_EQ(world.at(1, 1), 13024);
  MapCheck::UnmarkSandDeath(world, 1, 1);
  EXPECT_EQ(world.at(1, 1), 10024);
  world.set(3, 3, Const::WALL);
  MapCheck::MarkSandDeath(world, 3, 3);
  EXPECT_EQ(world.at(3, 3), Const::WALL);
  MapCheck::MarkSandDeath(world, -1, 40);  // outside: nothing
}

TEST(MapSandLargeTest, AWholeMapOfSandFillsWithoutRecursion) {
  FakeMapWorld world{1000, 1000};
  // Filling the layer directly gives a million joined cells. A fill that called itself for each
  // cell could exhaust the stack, so the two far corners show that the spread finished.
  std::fill_n(world.map.memory().layerData(0), 1000 * 1000, Const::SAND);
  MapCheck::MarkSandDeath(world, 500, 500);
  EXPECT_EQ(world.at(0, 0), 3024);
  EXPECT_EQ(world.at(999, 999), 3024);
}

class MapWaterMarkTest : public ::testing::Test {
 protected:
  FakeMapWorld world{12, 8};

  // A copy of all 96 cells, row by row. Comparing copies catches a change in any cell, including
  // those a test does not name.
  std::vector<std::int32_t> cells() const {
    std::vector<std::int32_t> out;
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 12; ++column) out.push_back(world.at(column, row));
    return out;
  }
};

TEST_F(MapWaterMarkTest, OnlyTheJoinedWaterCellsChangeEvenUnderWholeStageWater) {
  world.flags.wholeStageWater = true;  // every cell reads as water to the water test
  const std::vector<std::pair<int, int>> pool = {{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}, {4, 5}};
  for (auto [column, row] : pool) world.set(column, row, Const::WATER);
  world.set(1, 3, Const::WALL);
  world.set(5, 5, Const::WALL);
  world.set(5, 6, Const::WATER);  // diagonal to the pool: apart
  world.set(8, 3, Const::WATER);  // another pool
  const std::vector<std::int32_t> before = cells();
  // The spread has to follow the stored codes. If it used the water test, the whole-stage flag
  // would make the walls and the empty cells look like water and the mark would cover the map.
  MapCheck::MarkWaterCells(world, 3, 4);
  for (auto [column, row] : pool) EXPECT_EQ(world.at(column, row), Const::E_WATER) << column << "," << row;
  EXPECT_EQ(world.at(1, 3), Const::WALL);
  EXPECT_EQ(world.at(5, 5), Const::WALL);
  EXPECT_EQ(world.at(5, 6), Const::WATER);
  EXPECT_EQ(world.at(8, 3), Const::WATER);
  EXPECT_EQ(world.at(0, 0), Const::SPACE);
  // The start is another cell of the pool, and the full comparison shows that the marks are gone
  // and that nothing else moved.
  MapCheck::UnmarkWaterCells(world, 4, 5);
  EXPECT_EQ(cells(), before);
}

TEST_F(MapWaterMarkTest, AStartCellInTheOtherStateOrOutsideChangesNothing) {
  world.set(2, 2, Const::WATER);
  world.set(3, 2, Const::WALL);
  world.set(4, 2, Const::WATER);
  const std::vector<std::int32_t> before = cells();
  MapCheck::MarkWaterCells(world, 3, 2);  // a wall between two water cells
  MapCheck::UnmarkWaterCells(world, 2, 2);  // unmarked water
  MapCheck::MarkWaterCells(world, -1, 2);
  // Column 12 is the first one past the right edge of a map 12 cells wide.
  MapCheck::MarkWaterCells(world, 12, 2);
  EXPECT_EQ(cells(), before);
  MapCheck::MarkWaterCells(world, 2, 2);
  MapCheck::MarkWaterCells(world, 2, 2);  // marked already: no second 1000
  EXPECT_EQ(world.at(2, 2), Const::E_WATER);
  // The wall between them keeps the second water cell out of the pool, so it stays unmarked.
  EXPECT_EQ(world.at(4, 2), Const::WATER);
}

TEST(MapWaterMarkLargeTest, AThousandByAHundredPoolFillsWithoutRecursion) {
  FakeMapWorld world{1000, 100};
  world.flags.wholeStageWater = true;
  std::fill_n(world.map.memory().layerData(0), 1000 * 100, Const::WATER);
  // The spread starts in the middle of 100,000 cells and must reach both opposite corners. The
  // unmarking below starts in a corner and has to cross the whole map.
  MapCheck::MarkWaterCells(world, 500, 50);
  EXPECT_EQ(world.at(0, 0), Const::E_WATER);
  EXPECT_EQ(world.at(999, 99), Const::E_WATER);
  MapCheck::UnmarkWaterCells(world, 0, 0);
  EXPECT_EQ(world.at(999, 99), Const::WATER);
}

class MapIceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This cell spans x 96 to 127 and y 192 to 223. The feet box of checkFeet runs from y 190 to
    // 194, so it reaches just the top of the ice.
    world.set(3, 6, Const::ICE);
    PlayerRecord& p = world.playerRecord;
    // Direction 4 together with the negative vx below describes a player walking left on the
    // ground, the case traced in the first test.
    p.lastStepDirection = 4;
    p.moveState = Player::MoveState::Ground;
    p.width = 96;
    p.height = 96;
    p.vx = -4;
    p.x = 64;
    p.y = 100;
  }
  // The player's feet on the ice cell.
  int checkFeet(const MapSubject& subject) { return MapCheck::CheckRect(world, subject, 96, 190, 0, 32, 0, 4, 0, 0); }

  FakeMapWorld world{20, 15};
  RecordingKit kit;
  // Members are destroyed in reverse order, so declaring this after the kit means it goes away
  // while the kit still exists.
  ScopedKit installed{kit};
};

TEST_F(MapIceTest, WalkingLeftOnIceBuildsMomentumAndPushes) {
  EXPECT_EQ(checkFeet(MapSubject::Player()), 1);
  const PlayerRecord& p = world.playerRecord;
  EXPECT_TRUE(p.onIceF);
  // The step brings the momentum to 4.00 and the slowing takes 0.04 off, which leaves 3.96. The
  // push speed was set before that, from the full 4.00: 4 - 5 = -1.
  EXPECT_DOUBLE_EQ(p.iceMomentum, 3.96);
  // The step set the push to momentum - 5, then the post-step slowed it by 0.04.
  EXPECT_NEAR(p.iceVx, -1.0, 1e-9);
  ASSERT_EQ(world.effects.size(), 1u);
  EXPECT_EQ(world.effects[0].kind, 19);
  // The effect appears at the middle of the 96 pixel wide player, x 112, and at foot height, y
  // 194.
  EXPECT_EQ(world.effects[0].x, 64 + 48);
  EXPECT_EQ(world.effects[0].y, 100 + 95 - 1);
  ASSERT_EQ(world.pushes.size(), 1u);  // momentum 3.96 / 2 while walking left
  EXPECT_DOUBLE_EQ(world.pushes[0], 1.98);
}

TEST_F(MapIceTest, OtherTasksOnIceLeaveThePlayerAlone) {
  // The NPC gets the same solid answer, but the query must not touch the player's ice state.
  EXPECT_EQ(checkFeet(MapSubject{MapSubjectKind::Npc}), 1);
  EXPECT_FALSE(world.playerRecord.onIceF);
  EXPECT_EQ(world.playerRecord.iceMomentum, 0.0);
  EXPECT_TRUE(world.effects.empty());
}

TEST_F(MapIceTest, LeavingTheIceKeepsOnlyTheMomentumsSign) {
  // The ice is replaced by a wall, so the player stands firm at the same place. The push speed
  // drops to 0 and the momentum of 3.0 shrinks to 1.0, which still tells the direction.
  world.set(3, 6, Const::WALL);
  world.playerRecord.iceMomentum = 3.0;
  world.playerRecord.iceVx = -2.0;
  checkFeet(MapSubject::Player());
  EXPECT_EQ(world.playerRecord.iceVx, 0.0);
  EXPECT_EQ(world.playerRecord.iceMomentum, 1.0);
}

// A world whose pushes test the map again, as the real player push does.
class ReenteringWorld : public FakeMapWorld {
 public:
  using FakeMapWorld::FakeMapWorld;
  void pushPlayer(double dx, int a, int b, int c) override {
    FakeMapWorld::pushPlayer(dx, a, b, c);
    // The same feet box is tested again from inside the push. Without a guard, this check would
    // push once more and the two would call each other without end.
    MapCheck::CheckRect(*this, MapSubject::Player(), 96, 190, 0, 32, 0, 4, 0, 0);
  }
};

TEST(MapIceGuardTest, ThePushesDoNotRunThePostStepAgain) {
  RecordingKit kit;
  ScopedKit installed(kit);
  ReenteringWorld world(20, 15);
  world.set(3, 6, Const::ICE);
  world.playerRecord.lastStepDirection = 4;
  world.playerRecord.moveState = Player::MoveState::Ground;
  world.playerRecord.vx = -4;
  MapCheck::CheckRect(world, MapSubject::Player(), 96, 190, 0, 32, 0, 4, 0, 0);
  EXPECT_EQ(world.pushes.size(), 1u);
  // The guard must be open again afterwards, or later checks would skip the ice step for good.
  EXPECT_FALSE(world.map.iceStepGuard);
}

TEST(MapDustTest, DustFallsOnlyOnEmptyFloorAwayFromThePlayer) {
  RecordingKit kit;
  ScopedKit installed(kit);
  FakeMapWorld world(22, 17);
  for (int column = 0; column < 22; ++column) world.set(column, 10, Const::WALL);
  // A gap in the floor: column 3 must give no dust, so x 3 * 32 + 16 = 112 is excluded below.
  world.set(3, 10, Const::FALL_P);
  // The many turns give the spawner enough chances, since the checks below need at least one
  // particle to mean anything.
  for (int turn = 0; turn < 400; ++turn) MapCheck::SpawnAmbientDust(world, 320);
  ASSERT_FALSE(world.particles.empty());
  for (const auto& dust : world.particles) {
    EXPECT_EQ(dust.kind, 2);
    // Dust starts in the middle of the cell above the floor: row 9 starts at y 288, and half a
    // cell more makes 304.
    EXPECT_EQ(dust.y, 9 * 32 + 16);
    EXPECT_NE(dust.x, 3 * 32 + 16);
    // The clearance is 80 pixels to each side of the reference: 320 - 80 = 240 and 320 + 80 = 400,
    // with both limits allowed.
    EXPECT_TRUE(dust.x <= 240 || dust.x >= 400) << dust.x;
    EXPECT_EQ(dust.parameter, 320 >= dust.x ? 1 : 0);
  }
}

// A script can set the reference x anywhere in the Int range: the clearance
// around it must not overflow, and dust still falls away from it.
TEST(MapDustTest, ReferenceAtTheIntEdgesKeepsDustFalling) {
  for (const int reference : {INT32_MIN, INT32_MAX}) {
    RecordingKit kit;
    ScopedKit installed(kit);
    FakeMapWorld world(22, 17);
    for (int column = 0; column < 22; ++column) world.set(column, 10, Const::WALL);
    for (int turn = 0; turn < 400; ++turn) MapCheck::SpawnAmbientDust(world, reference);
    ASSERT_FALSE(world.particles.empty()) << reference;
    // The parameter tells on which side the dust lies. At the lowest reference it is 0 for every
    // particle, at the highest it is 1.
    for (const auto& dust : world.particles) EXPECT_EQ(dust.parameter, reference >= dust.x ? 1 : 0) << reference;
  }
}

TEST(MapMathTest, PingPongAndTheSmallHelpers) {
  std::vector<int> frames;
  // The end frames are not repeated, so three frames make a cycle of four: count 4 is back at
  // frame 0.
  for (int count = 0; count < 7; ++count) frames.push_back(Math::PingPongFrame(count, 3, 1));
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
  frames.clear();
  // With two counts per frame, four frames make a cycle of six steps. The last count, 14, is step
  // 7 and so frame 1.
  for (int count = 0; count < 8; ++count) frames.push_back(Math::PingPongFrame(count * 2, 4, 2));
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
  // One frame gives a cycle length of zero, and the step of zero below cannot be divided by
  // either, so such input returns frame 0.
  EXPECT_EQ(Math::PingPongFrame(5, 1, 1), 0);
  EXPECT_EQ(Math::PingPongFrame(5, 3, 0), 0);
  EXPECT_EQ(Math::PingPongFrame(5, 3, -2), 0);
  EXPECT_EQ(Math::FrameCycle3(0), 2);
  EXPECT_EQ(Math::FrameCycle3(4), 1);
  EXPECT_EQ(Math::FrameCycle3(8), 0);
  EXPECT_EQ(Math::ApplyWay(3.0, 1), 3.0);
  // A way of 1 keeps the sign and 0 turns it round, which mirrors a speed for the other direction.
  EXPECT_EQ(Math::ApplyWay(3.0, 0), -3.0);
  // Selector 0 behaves as the cosine and 1 as the sine, with the fraction cut off: 10.5 becomes
  // 10. The unknown selector 2 and the result 1e30, too large for an int, both give 0.
  EXPECT_EQ(Math::ScaledTrig(0, 0.0f, 10.5f), 10);
  EXPECT_EQ(Math::ScaledTrig(1, 0.0f, 10.0f), 0);
  EXPECT_EQ(Math::ScaledTrig(2, 1.0f, 10.0f), 0);
  EXPECT_EQ(Math::ScaledTrig(0, 0.0f, 1e30f), 0);
  EXPECT_DOUBLE_EQ(Math::Distance(0, 0, 3, 4), 5.0);
  const float turn = static_cast<float>(2.0 * 3.14159265358979323846);
  // Angles are brought into one turn starting at 0: a turn plus 1 becomes 1, and -1 becomes a turn
  // minus 1.
  EXPECT_FLOAT_EQ(Math::WrapRadian(turn + 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Math::WrapRadian(-1.0f), turn - 1.0f);
  float angle = 6.0f;
  // The angle is changed in place and wrapped after the addition: 6 + 1 = 7 exceeds a turn of
  // about 6.283, which leaves about 0.717.
  Math::AddRadian(angle, 1.0f);
  EXPECT_FLOAT_EQ(angle, 7.0f - turn);
}

}  // namespace
}  // namespace YMB
