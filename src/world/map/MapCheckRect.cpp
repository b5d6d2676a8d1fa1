// The rectangle test. Two passes over the cells under the rectangle fold their
// codes into one result: the first finds hazards (needles, damage chips,
// lethal sand), the second the shape (walls, ladders, pits, shutters, magma,
// sand), each later cell able to replace what came before by the rules below.
#include <algorithm>
#include <cmath>

#include "world/GameConstants.h"
#include "world/map/MapCells.h"
#include "world/map/MapCheck.h"
#include "world/map/MapIce.h"

namespace YMB::MapCheck {
namespace {

using Wide = std::int64_t;

// SecondPass uses this to list the results that the current cell may not replace; the list differs
// from case to case, and that is how the priorities between codes are kept.
bool IsOneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The player's top edge is on or above the view's bottom: a pit under magma
// is then a magma pit.
bool PlayerTopOnScreen(const PlayerRecord& player, int sy) { return player.y + player.hitTop + sy <= kScreenHeight; }

// An inclusive cell range clipped to the map: cells outside read 0, and a 0
// changes no result, so they need no visit.
struct CellRange {
  Wide first = 0;
  Wide last = -1;
};

// A range wholly outside the map comes out with last below first, so the loops run zero times.
// With size 10, cells 12 to 14 become 12 to 9; with size 0, last is -1.
CellRange Clip(Wide first, Wide last, Wide size) {
  return CellRange{std::max<Wide>(first, 0), std::min<Wide>(last, size - 1)};
}

// The working rectangle after the screen-edge rules.
struct WorkRect {
  Wide x, y, left, right, top, bottom;
};

// Moves the origin to the view's top line, map y -sy, and keeps the bottom edge where it was, or
// at the top line if it lay above. With sy 0, y -20 and bottom 36 the rectangle becomes 0 to 16. A
// rectangle wholly above that view gets bottom 0, and since -1 / 32 and -4 / 32 truncate to 0,
// both passes still read row 0.
void ClipToViewTop(WorkRect& rect, int sy) {
  rect.bottom = std::max<Wide>(0, rect.y + rect.bottom + sy);
  rect.y = -Wide{sy};
  rect.top = 0;
}

// The player is clipped by the last step direction: 4 looks at the bottom edge, 3 at the top edge,
// any other value at both, with a band of 16 to 32 pixels for the bottom. Other subjects are left
// alone in a vertical section; elsewhere they lose only the part above the view, or are moved to
// its top line when nothing of them is inside.
void ClipTop(WorkRect& rect, const MapSubject& subject, const PlayerRecord& player, int sy, bool verticalSection) {
  const Wide topEdge = rect.y + rect.top;
  const Wide bottomEdge = rect.y + rect.bottom;
  if (subject.kind == MapSubjectKind::Player) {
    bool clip = false;
    switch (player.lastStepDirection) {
      case 4: clip = bottomEdge < 32 - Wide{sy}; break;
      case 3: clip = topEdge < -16 - Wide{sy}; break;
      default:
        clip = (16 - Wide{sy} <= bottomEdge && bottomEdge < 32 - Wide{sy}) || topEdge < -16 - Wide{sy};
        break;
    }
    if (clip) ClipToViewTop(rect, sy);
    return;
  }
  if (verticalSection) return;
  if (bottomEdge < -Wide{sy}) {
    ClipToViewTop(rect, sy);
  } else if (topEdge < -Wide{sy}) {
    rect.top = -Wide{sy} - rect.y;
  }
}

// Needles and damage chips: a player already hit, or anyone while the player
// is protected, meets a wall instead.
int AdjustHazard(int result, const MapSubject& subject, const PlayerRecord& player) {
  if (subject.kind == MapSubjectKind::Player && player.damageCount > 0) result = 1;
  if (player.hazardImmuneF || player.noDamage == 1) result = 1;
  return result;
}

// E_ ladders and water hurt the player.
int HurtByEChip(int result, const PlayerRecord& player) {
  // Protection is tested last, so it wins: it also clears a hazard that an earlier cell of the
  // pass had found. With a damage count running and no protection the result passes through
  // unchanged.
  if (player.damageCount == 0) result = 21;
  if (player.hazardImmuneF || player.noDamage == 1) result = 0;
  return result;
}

// The rows are inset by 4 pixels, so a hazard that is barely touched does not count. A top edge at
// 60 gives 64 / 32 = row 2 here, while SecondPass reads row 1; a bottom edge at 99 gives row 2
// here and row 3 there. Cells are visited row by row, and a later cell may overwrite the result of
// an earlier one.
int FirstPass(const AttributeView& map, const PlayerRecord& player, const MapSubject& subject, const WorkRect& rect,
              int flags) {
  const bool isPlayer = subject.kind == MapSubjectKind::Player;
  const int sy = static_cast<int>(map.sy);
  const CellRange rows = Clip((rect.y + rect.top + 4) / kCell, (rect.y + rect.bottom - 4) / kCell, map.rows);
  const CellRange columns = Clip((rect.x + rect.left + 1) / kCell, (rect.x + rect.right - 1) / kCell, map.columns);
  int result = 0;
  for (Wide row = rows.first; row <= rows.last; ++row) {
    for (Wide column = columns.first; column <= columns.last; ++column) {
      const int code = map.chip(row, column, flags);
      switch (code) {
        case 2: case 102:
          result = AdjustHazard(2, subject, player);
          break;
        case 21: case 121:
          result = AdjustHazard(21, subject, player);
          break;
        case 5:
          // Row 0 has no row above it; baseCode then reads 0, so the test simply fails. The
          // player's record decides here whatever the subject is.
          if (player.damageCount == 0 && map.baseCode(row - 1, column) == Const::MAGMA &&
              PlayerTopOnScreen(player, sy)) {
            result = 2;
          }
          if (player.noDamage == 1) result = 0;
          break;
        case 1003: case 1004: case 1009: case 1103: case 1104: case 1109:
          if (isPlayer) result = HurtByEChip(result, player);
          break;
        // The feet row is taken 32 pixels above the bottom edge, so bottom edges of 160 and 170
        // both give row 4. The box comes from the player's record, not from the tested rectangle,
        // and the cell is read with flags 0, so no screen test applies.
        case 1023: case 1123:
          if (isPlayer) {
            // Only when the surface cell at the player's feet is E_ water too.
            const Wide feetRow = (static_cast<Wide>(player.y) + player.hitBottom - kCell) / kCell;
            const Wide feetColumn =
                (static_cast<Wide>(player.x) + player.hitLeft + (player.hitRight - player.hitLeft - 1) / 2) / kCell;
            int feet = map.chip(feetRow, feetColumn, 0);
            if (IsOForm(feet)) feet -= 100;
            if (feet == Const::E_WATER_UP) result = HurtByEChip(result, player);
          }
          break;
        case 3003: case 3004: case 3024: case 3103: case 3104: case 3124:
          if (isPlayer) {
            // The order differs from HurtByEChip: with damageCount 0 the result is 2 whether or
            // not the player is protected, and protection clears it only while the count is
            // nonzero.
            if (player.damageCount == 0) {
              result = 2;
            } else if (player.hazardImmuneF || player.noDamage == 1) {
              result = 0;
            }
          }
          break;
        default:
          break;
      }
    }
  }
  return result;
}

// Screen-bottom rule: the player's head below the view falls.
int ScreenBottomRule(int result, const PlayerRecord& player, int sy) {
  const int head = player.reversedGravityF ? player.height - player.hitBottom : player.hitTop;
  if (static_cast<Wide>(player.y) + head > kScreenHeight - Wide{sy}) return Const::FALL_P;
  return result;
}

// Starts from the hazard result and folds every cell into it, top row first and left to right, so
// the order of cells matters where a case replaces u without a check. Codes 2 and 21 have no case
// here, which leaves the first pass's answer standing. It is not a pure read: for the player it
// changes onIceF and may run Ice::Step.
int SecondPass(MapWorld& world, const AttributeView& map, const MapSubject& subject, const WorkRect& rect, int flags,
               int result) {
  PlayerRecord& player = world.player();
  const bool isPlayer = subject.kind == MapSubjectKind::Player;
  const int sy = static_cast<int>(map.sy);
  // Kept from before the clipping, because the ladder-top case needs the row of the rectangle's
  // real foot; the clipped last row would make the map's bottom row pass for it.
  const Wide lastRow = (rect.y + rect.bottom - 1) / kCell;
  const CellRange rows = Clip((rect.y + rect.top) / kCell, lastRow, map.rows);
  const CellRange columns = Clip((rect.x + rect.left) / kCell, (rect.x + rect.right - 1) / kCell, map.columns);
  const Wide centreColumn = (rect.x + rect.left + (rect.right - rect.left - 1) / 2) / kCell;
  // Cleared before the scan so that only an ice cell found by this test can set it again through
  // Ice::Step; Ice::PostStep reads the outcome afterwards.
  if (isPlayer && player.lastStepDirection == 4) player.onIceF = false;

  int u = result;
  for (Wide row = rows.first; row <= rows.last; ++row) {
    for (Wide column = columns.first; column <= columns.last; ++column) {
      const int code = map.chip(row, column, flags);
      switch (code) {
        case -1:
          if (!IsOneOf(u, {1, 2, 21})) u = -1;
          break;
        // A wall replaces everything, even a hazard from the first pass: a rectangle over a needle
        // and a wall goes 2, then 1.
        case 1: case 16: case 101: case 116:
          u = 1;
          break;
        case 3: case 103: case 1003: case 1103: case 3003: case 3103: {
          if (isPlayer) {
            const bool offView = player.reversedGravityF ? player.y + sy + 36 > kScreenHeight
                                                         : player.y + player.height + sy - 36 < 0;
            if (offView) break;
          }
          if (IsOneOf(u, {1, 2, 21, -1})) break;
          // The ladder can be caught only if the rectangle's centre column has a ladder in this
          // row. Once found, the catch is not downgraded by a ladder cell further on that lies off
          // centre.
          if (map.baseCode(row, centreColumn) == Const::LADDER) {
            u = Const::LADDER_CATCH;
          } else if (u != Const::LADDER_CATCH) {
            u = Const::LADDER;
          }
          break;
        }
        case 4: case 104: case 1004: case 1104: case 3004: case 3104: {
          if (isPlayer) {
            const bool offView = player.reversedGravityF ? player.y + player.hitTop + 16 + sy >= kScreenHeight
                                                         : player.y + player.hitBottom - 1 - 16 + sy <= 0;
            if (offView) break;
          }
          // Under normal gravity only a ladder top at the rectangle's foot counts.
          if (!player.reversedGravityF && row != lastRow) break;
          if (!IsOneOf(u, {1, 2, 21})) u = Const::LADDER_TOP;
          break;
        }
        case 5: case 105:
          if (IsOneOf(u, {1, 2, 21, -1, 10})) break;
          // A pit below magma outranks plain magma, and a plain pit replaces neither of them. A
          // ladder result of 3 is not in the list above, so a later pit cell replaces it.
          if (map.baseCode(row - 1, column) == Const::MAGMA && PlayerTopOnScreen(player, sy)) {
            u = Const::MAGMA_FALL_P;
          } else if (u != Const::MAGMA && u != Const::MAGMA_FALL_P) {
            u = Const::FALL_P;
          }
          break;
        case 6: case 7: case 106: case 107:
          if (!IsOneOf(u, {1, 2, 21, -1, 3, 10})) u = Const::SHUTTER;
          break;
        case 8:
          if (!IsOneOf(u, {1, 2, 21, -1, 3, 10})) u = Const::BOSS;
          break;
        case 20: case 120:
          // This runs for each ice cell under the rectangle, so feet across two ice cells take two
          // momentum steps in one test. For the result, ice is a wall.
          if (isPlayer) Ice::Step(world);
          u = 1;
          break;
        case 22: case 122:
          if (!IsOneOf(u, {1, 2, 21, -1, 3, 10})) u = Const::MAGMA;
          if (isPlayer) {
            // These lines ignore the list above, so magma can replace a wall found earlier: wall
            // then magma gives 2, magma then wall gives 1. A protected player gets the magma code
            // instead of 2.
            if (player.damageCount == 0) u = 2;
            if (player.noDamage == 1) u = Const::MAGMA;
            u = ScreenBottomRule(u, player, sy);
          }
          break;
        case 24: case 124:
          if (!IsOneOf(u, {2, 21, -1, 3, 10})) {
            // Subjects with sandWall stand on sand as on a wall; for the others sand never weakens
            // a wall already found.
            if (subject.sandWall) {
              u = 1;
            } else if (u != 1) {
              u = Const::SAND;
            }
          }
          if (isPlayer) u = ScreenBottomRule(u, player, sy);
          break;
        default:
          break;
      }
    }
  }
  return u;
}

bool IsScriptEnemyKind(std::int32_t kind) {
  // Widened first, since the absolute value of INT32_MIN does not fit in 32 bits.
  const Wide magnitude = std::abs(Wide{kind});
  return (magnitude >= 30000 && magnitude <= 59999) || (magnitude >= 100000000 && magnitude <= 999999999);
}

int SearchMoveWalls(MapWorld& world, const MapSubject& subject, const MoveWallSearch& search, int result) {
  const PlayerRecord& player = world.player();
  switch (subject.kind) {
    case MapSubjectKind::Npc:
      if (subject.isEnemy) {
        if (!subject.solidMoveWall) return result;
        // Kinds from 200000 up skip moving walls unless they are script kinds: 250000 returns
        // here, 150000000 goes on to the search.
        if (subject.enemyKind >= 200000 && !IsScriptEnemyKind(subject.enemyKind)) return result;
      }
      return world.searchMoveWallsForNpc(subject, search, result);
    case MapSubjectKind::Player:
      if (world.gameMode() == GameMode::LifeOut || player.deathCount != 0 || world.isScrolling() || player.stopControlF) return result;
      return world.searchMoveWallsForPlayer(search, result);
    case MapSubjectKind::Other:
      break;
  }
  // Particles and background objects have no moving-wall rules.
  return result;
}

int HoldInInt(Wide value) { return static_cast<int>(std::clamp<Wide>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

// The order matters: clip the rectangle, scan hazards, scan shape, apply the view's bottom, run
// the ice post-step, then ask the moving walls, which receive the result so far.
int CheckRect(MapWorld& world, const MapSubject& subject, int x, int y, int left, int right, int top, int bottom,
              int /*callerMark*/, int flags) {
  PlayerRecord& player = world.player();
  const int sy = world.scrollY();
  const MapStageFlags stage = world.stageFlags();
  const bool isPlayer = subject.kind == MapSubjectKind::Player;

  WorkRect rect{x, y, left, right, top, bottom};
  ClipTop(rect, subject, player, sy, stage.verticalSection);
  // Must be taken before the move below: a moved rectangle ends exactly at the view's bottom and
  // would no longer test as beyond it.
  const bool belowView = stage.screenLock && rect.y + rect.bottom > kScreenHeight - Wide{sy};
  // A rectangle starting below the view's last 16 pixels is tested on that strip instead. With sy
  // 0, a top edge at 500 becomes 464 to 480, and both passes read row 14.
  if (!(stage.verticalSection && !isPlayer) && rect.y + rect.top > kScreenHeight - 16 - Wide{sy}) {
    rect.y = kScreenHeight - 16 - Wide{sy};
    rect.top = 0;
    rect.bottom = 16;
  }

  const AttributeView map = AttributeView::Of(world);
  int result = FirstPass(map, player, subject, rect, flags);
  result = SecondPass(world, map, subject, rect, flags, result);
  if (belowView) result = Const::FALL_P;
  if (isPlayer && player.y + sy > kScreenHeight) return result;

  StageMap::Impl& stageMap = world.stageMap();
  // The pushes in PostStep can lead back into CheckRect; the flag keeps such a nested test from
  // starting another post-step. The destructor clears it on every way out, exceptions included.
  if (!stageMap.iceStepGuard) {
    struct Guard {
      bool& flag;
      explicit Guard(bool& f) : flag(f) { flag = true; }
      ~Guard() { flag = false; }
    } guard(stageMap.iceStepGuard);
    Ice::PostStep(world, subject);
  }

  // A wall or -1 already settles the answer, so moving walls are not asked.
  if (result == 1 || result == -1 || (flags & Const::MAPCHECK_NOT_MOVE_WALL) != 0) return result;
  // Built from the caller's rectangle, not the clipped one, with sums made in 64 bits and held to
  // the int range instead of wrapping.
  const MoveWallSearch search{HoldInInt(Wide{x} + left), HoldInInt(Wide{y} + top), HoldInInt(Wide{x} + right),
                              HoldInInt(Wide{y} + bottom), flags};
  return SearchMoveWalls(world, subject, search, result);
}

}  // namespace YMB::MapCheck
