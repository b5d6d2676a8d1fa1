/*
 * Checks how MapCheck turns a rectangle of cells into one code. A test plants codes, moving walls
 * and player state in a FakeMapWorld, then asks for a subject, because the same cell can answer
 * differently for the player, an NPC or a plain task. The map cells are judged first, and moving
 * walls are searched when the map has not already blocked the way. Other tests cover single-cell
 * lookups, the screen edges and extreme coordinates.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeMapWorld.h"
#include "world/GameConstants.h"
#include "world/map/MapCheck.h"

namespace YMB {
namespace {

using Testing::FakeMapWorld;
using Testing::FakeMoveWall;

// Pixels along one side of a cell: column 20 starts at x 640, and the 15 rows of the fixture's map
// end at y 480.
constexpr int kCell = 32;

class MapCheckTest : public ::testing::Test {
 protected:
  FakeMapWorld world{30, 15};
  MapSubject npc = MapSubject{MapSubjectKind::Npc};
  MapSubject player = MapSubject::Player();

  // The rectangle of whole cells from (column, row), `columns` x `rows` cells.
  int checkCells(const MapSubject& subject, int column, int row, int columns = 1, int rows = 1, int flags = 0) {
    // The corner is passed as the position and the size as offsets from it. Cell (2, 5) becomes x
    // 64 to 96 and y 160 to 192, the edges the moving wall test reads back from lastSearch.
    return MapCheck::CheckRect(world, subject, column * kCell, row * kCell, 0, columns * kCell, 0, rows * kCell, 0,
                               flags);
  }
};

TEST_F(MapCheckTest, CellLookupsFoldCodesAndReadZeroOutside) {
  world.set(1, 1, 10000 + Const::O_MAGMA);
  world.set(2, 1, Const::O_SPACE);
  world.set(3, 1, Const::O_FALL_P);
  // GetChip takes the row before the column, whereas GetBaseChip and set() take the column first.
  // IsFallChip also has the row first.
  EXPECT_EQ(MapCheck::GetChip(world, 1, 1, 0), Const::O_MAGMA);  // value mod 10000
  EXPECT_EQ(MapCheck::GetChip(world, 1, 1, Const::MAPCHECK_BASE_CODE), Const::MAGMA);
  EXPECT_EQ(MapCheck::GetBaseChip(world, 1, 1), 10122);
  world.set(1, 1, Const::O_MAGMA);
  EXPECT_EQ(MapCheck::GetBaseChip(world, 1, 1), Const::O_MAGMA);  // not folded
  EXPECT_EQ(MapCheck::GetBaseChip(world, 2, 1), Const::SPACE);
  EXPECT_EQ(MapCheck::GetBaseChip(world, 3, 1), Const::FALL_P);
  EXPECT_EQ(MapCheck::IsFallChip(world, 1, 3), 1);
  world.set(4, 1, 10001);
  // The added 10000 makes a fall cell even of code 1, whereas the O_SPACE cell checked next has no
  // such mark.
  EXPECT_EQ(MapCheck::IsFallChip(world, 1, 4), 1);
  EXPECT_EQ(MapCheck::IsFallChip(world, 1, 2), 0);
  for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {30, 0}, {0, 15}, {INT_MIN, INT_MAX}}) {
    // The write comes first so that the zeros below mean more than an empty map: even after a wall
    // was set at an outside position, both lookups must read 0.
    world.map.setAttribute(world.record, column, row, Const::WALL);
    EXPECT_EQ(MapCheck::GetChip(world, row, column, 0), 0);
    EXPECT_EQ(MapCheck::GetBaseChip(world, column, row), 0);
  }
}

TEST_F(MapCheckTest, OutOfScreenSpaceKeepsACellStartingAtTheRightEdge) {
  world.set(20, 2, Const::WALL);  // x 640..671
  EXPECT_EQ(MapCheck::GetChip(world, 2, 20, Const::MAPCHECK_OUT_SCREEN_SPACE), Const::WALL);
  EXPECT_EQ(checkCells(npc, 20, 2, 1, 1, Const::MAPCHECK_OUT_SCREEN_SPACE), 1);
  // Screen x is map x plus the scroll, so 640 + 1 lies past the right edge at 640. The last check
  // reads the same cell without the flag and still finds the wall.
  world.sx = 1.0;  // the cell now starts at screen x 641
  EXPECT_EQ(MapCheck::GetChip(world, 2, 20, Const::MAPCHECK_OUT_SCREEN_SPACE), Const::SPACE);
  EXPECT_EQ(checkCells(npc, 20, 2, 1, 1, Const::MAPCHECK_OUT_SCREEN_SPACE), 0);
  EXPECT_EQ(MapCheck::GetChip(world, 2, 20, 0), Const::WALL);
}

// The name becomes the suffix of the generated test name, where googletest accepts letters, digits
// and underscores but no spaces.
struct RowCase {
  const char* name;
  std::vector<int> codes;  // one row of cells from column 2, row 5
  int expected;
};

class MapCheckRowTest : public MapCheckTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MapCheckRowTest, FoldsTheCodesOfARow) {
  const RowCase& row = GetParam();
  for (std::size_t i = 0; i < row.codes.size(); ++i) world.set(2 + static_cast<int>(i), 5, row.codes[i]);
  EXPECT_EQ(checkCells(npc, 2, 5, static_cast<int>(row.codes.size())), row.expected);
}

// The mixed rows show which code wins: a wall beats a needle, 21 beats the needle's 2, -1 for
// outside beats a ladder, and magma beats sand. Some codes change on the way, such as ice, which
// reads as a plain wall, and water, which does not block and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, MapCheckRowTest,
    ::testing::Values(RowCase{"NeedleThenWall", {Const::NEEDLE, Const::WALL}, 1},
                      RowCase{"NeedleAlone", {Const::NEEDLE}, 2},
                      RowCase{"NeedleThenDamageNeedle", {Const::NEEDLE, Const::DAMAGE_NEEDLE}, 21},
                      RowCase{"OutsideThenLadder", {Const::OUTSIDE, Const::LADDER, Const::SPACE}, -1},
                      RowCase{"ShutterOverSpace", {Const::O_SHUTTER}, Const::SHUTTER},
                      RowCase{"BossDoor", {Const::BOSS}, Const::BOSS},
                      RowCase{"LadderKeepsShutterOut", {Const::LADDER, Const::SHUTTER}, Const::LADDER_CATCH},
                      RowCase{"MagmaOverSand", {Const::SAND, Const::MAGMA}, Const::MAGMA},
                      RowCase{"SandAlone", {Const::O_SAND}, Const::SAND},
                      RowCase{"Ice", {Const::ICE}, 1},
                      RowCase{"Water", {Const::WATER, Const::O_WATER_UP}, 0},
                      RowCase{"ELadderForNpcs", {Const::E_LADDER}, Const::LADDER_CATCH},
                      RowCase{"MarkedSandForNpcs", {3024}, 0},
                      RowCase{"ShutterTopUpIsWall", {Const::SHUTTER_TOP_UP}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapCheckTest, HazardsTurnIntoWallsForAHurtOrProtectedPlayer) {
  world.set(2, 5, Const::NEEDLE);
  world.playerRecord.damageCount = 5;
  EXPECT_EQ(checkCells(player, 2, 5), 1);
  EXPECT_EQ(checkCells(npc, 2, 5), 2);  // an enemy is not protected by the player's damage
  world.playerRecord.damageCount = 0;
  // The immunity flag reaches every subject asked here, so the NPC now gets 1 as well, while the
  // damage count above changed the player's answer alone.
  world.playerRecord.hazardImmuneF = true;
  EXPECT_EQ(checkCells(player, 2, 5), 1);
  EXPECT_EQ(checkCells(npc, 2, 5), 1);
}

TEST_F(MapCheckTest, EChipsHurtOnlyThePlayer) {
  world.set(2, 5, Const::E_WATER);
  EXPECT_EQ(checkCells(player, 2, 5), 21);
  EXPECT_EQ(checkCells(npc, 2, 5), 0);
  world.set(2, 5, 3024);  // sand marked lethal
  EXPECT_EQ(checkCells(player, 2, 5), 2);
  // With both fields set, the marked sand reads as open, not as the wall that a needle becomes for
  // a hurt player.
  world.playerRecord.noDamage = 1;
  world.playerRecord.damageCount = 3;
  EXPECT_EQ(checkCells(player, 2, 5), 0);
}

TEST_F(MapCheckTest, LadderCatchNeedsALadderInTheCentreColumn) {
  world.set(5, 5, Const::LADDER);
  // Columns 4 to 6 span x 128 to 224, so the centre at 176 lies in column 5. The same query with a
  // ladder in column 4 alone still reports a ladder, but not one to catch.
  EXPECT_EQ(checkCells(npc, 4, 5, 3), Const::LADDER_CATCH);
  world.set(5, 5, Const::SPACE);
  world.set(4, 5, Const::E_O_LADDER);
  EXPECT_EQ(checkCells(npc, 4, 5, 3), Const::LADDER);
}

TEST_F(MapCheckTest, LadderTopCountsOnlyInTheLastRowUnderNormalGravity) {
  world.set(5, 5, Const::LADDER_TOP);
  // The rectangle covers rows 5 and 6, so the ladder top is in its first row and is ignored.
  // Started at row 4, the rectangle has it in the last row and it counts.
  EXPECT_EQ(checkCells(npc, 5, 5, 1, 2), 0);
  EXPECT_EQ(checkCells(npc, 5, 4, 1, 2), Const::LADDER_TOP);
  world.playerRecord.reversedGravityF = true;  // every row counts
  EXPECT_EQ(checkCells(npc, 5, 5, 1, 2), Const::LADDER_TOP);
}

TEST_F(MapCheckTest, PitUnderMagmaIsAMagmaPitWhileThePlayerIsOnScreen) {
  world.set(5, 4, Const::MAGMA);
  world.set(5, 5, Const::FALL_P);
  // A one-pixel column at the cell's right edge: only the shape pass sees it.
  const auto check = [&] { return MapCheck::CheckRect(world, npc, 5 * kCell + 31, 5 * kCell, 0, 1, 0, 8, 0, 0); };
  EXPECT_EQ(check(), Const::MAGMA_FALL_P);
  // 440 + 50 = 490 is past the view height of 480, and with the player out of view the magma above
  // the pit no longer matters.
  world.playerRecord.y = 440;  // the player's top edge (y + 50) below the view
  EXPECT_EQ(check(), Const::FALL_P);
  world.playerRecord.y = 0;
  EXPECT_EQ(checkCells(npc, 5, 5), 2);  // the hazard pass sees the magma pit first
}

TEST_F(MapCheckTest, SandIsAWallToTasksThatStandOnIt) {
  world.set(5, 5, Const::SAND);
  MapSubject walker = npc;
  // The flag belongs to the subject and not to the cell, so the same sand answers 1 for the walker
  // and its own code for the plain NPC.
  walker.sandWall = true;
  EXPECT_EQ(checkCells(walker, 5, 5), 1);
  EXPECT_EQ(checkCells(npc, 5, 5), Const::SAND);
}

TEST_F(MapCheckTest, ARectangleAboveTheViewIsTestedAtTheViewTop) {
  world.set(3, 0, Const::WALL);
  // The rectangle ends at y -168, well above the map. It still meets the wall in row 0 because it
  // is moved down to the view's top edge first.
  EXPECT_EQ(MapCheck::CheckRect(world, npc, 3 * kCell, -200, 0, 32, 0, 32, 0, 0), 1);
  world.flags.verticalSection = true;  // vertical sections test where the rectangle is
  EXPECT_EQ(MapCheck::CheckRect(world, npc, 3 * kCell, -200, 0, 32, 0, 32, 0, 0), 0);
}

TEST_F(MapCheckTest, BelowTheLockedScreenIsAPit) {
  world.flags.screenLock = true;
  // From y 470 the rectangle reaches 502, past the last row at 480. The lock turns that space into
  // a pit; without it the outside reads 0.
  EXPECT_EQ(MapCheck::CheckRect(world, npc, 64, 470, 0, 32, 0, 32, 0, 0), Const::FALL_P);
  world.flags.screenLock = false;
  EXPECT_EQ(MapCheck::CheckRect(world, npc, 64, 470, 0, 32, 0, 32, 0, 0), 0);
}

TEST_F(MapCheckTest, WideEdgesDoNotOverflow) {
  // Adding two of these values gives 4294967294, which does not fit an int, and signed overflow is
  // undefined in C++. The edges therefore have to be summed in a wider type.
  EXPECT_EQ(MapCheck::CheckRect(world, npc, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0), 0);
  EXPECT_EQ(MapCheck::CheckRect(world, player, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0, 0), 0);
  EXPECT_EQ(MapCheck::RectHasOChip(world, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX), 0);
  EXPECT_EQ(MapCheck::GetCenterChip(world, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX), 0);
}

TEST_F(MapCheckTest, MovingWallsAreSearchedOnlyWhenTheMapLeftRoom) {
  // The wall covers exactly cell (2, 5), which is empty in the map, so a 1 can come from nothing
  // but the wall search.
  world.walls.push_back(FakeMoveWall{64, 160, 96, 192, 1});
  EXPECT_EQ(checkCells(npc, 2, 5), 1);
  EXPECT_EQ(world.lastSearch.left, 64);
  EXPECT_EQ(world.lastSearch.bottom, 192);
  EXPECT_EQ(checkCells(npc, 2, 5, 1, 1, Const::MAPCHECK_NOT_MOVE_WALL), 0);

  MapSubject enemy = npc;
  enemy.isEnemy = true;
  enemy.enemyKind = 200000;  // a built-in kind this high ignores moving walls
  EXPECT_EQ(checkCells(enemy, 2, 5), 0);
  enemy.enemyKind = 100000000;  // a scripted kind does not
  EXPECT_EQ(checkCells(enemy, 2, 5), 1);
  enemy.solidMoveWall = false;
  EXPECT_EQ(checkCells(enemy, 2, 5), 0);

  world.set(2, 5, Const::WALL);
  // The count is saved because the result alone proves nothing here: the map and the moving wall
  // would both answer 1.
  const int searches = world.npcSearches;
  EXPECT_EQ(checkCells(npc, 2, 5), 1);
  EXPECT_EQ(world.npcSearches, searches);  // the map already answered
}

TEST_F(MapCheckTest, ThePlayersWallSearchWaitsWhileThePlayerCannotAct) {
  world.walls.push_back(FakeMoveWall{64, 160, 96, 192, 1});
  EXPECT_EQ(checkCells(player, 2, 5), 1);
  // Scrolling and a running death count each suppress the search, so the same rectangle reads as
  // free.
  world.scrolling = true;
  EXPECT_EQ(checkCells(player, 2, 5), 0);
  world.scrolling = false;
  world.playerRecord.deathCount = 1;
  EXPECT_EQ(checkCells(player, 2, 5), 0);
}

TEST_F(MapCheckTest, OtherTasksSearchNoWalls) {
  world.walls.push_back(FakeMoveWall{64, 160, 96, 192, 1});
  EXPECT_EQ(checkCells(MapSubject{}, 2, 5), 0);
  // A result of 0 could also come from a search that found nothing, so the counters show that
  // neither search ran.
  EXPECT_EQ(world.npcSearches + world.playerSearches, 0);
}

TEST_F(MapCheckTest, OChipsAndCentreChips) {
  world.set(3, 3, Const::E_O_LADDER);
  EXPECT_EQ(MapCheck::RectHasOChip(world, 96, 96, 0, 32, 0, 32), -1);
  // The rectangle starts where the ladder cell ends. The 0 shows that a neighbour that merely
  // touches the edge is not counted.
  EXPECT_EQ(MapCheck::RectHasOChip(world, 128, 96, 0, 32, 0, 32), 0);
  world.set(4, 3, Const::OUTSIDE);
  EXPECT_EQ(MapCheck::RectHasOChip(world, 128, 96, 0, 32, 0, 32), -1);
  world.set(5, 3, Const::O_FALL_P);
  // The centre is (176, 112), inside cell (5, 3), and the O_ code found there is folded to its
  // base code.
  EXPECT_EQ(MapCheck::GetCenterChip(world, 160, 96, 0, 32, 0, 32), Const::FALL_P);
}

TEST_F(MapCheckTest, BlockingCodes) {
  // The range starts at -1 to include the code for outside, which is not blocking although
  // CheckRect can return it.
  for (int code = -1; code < 3000; ++code) {
    const bool blocking = code == 1 || code == 2 || code == 6 || code == 7 || code == 16 || code == 21;
    EXPECT_EQ(MapCheck::IsBlockingCode(code), blocking ? 1 : 0) << code;
  }
}

}  // namespace
}  // namespace YMB
