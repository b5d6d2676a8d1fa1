/*
 * Turns route texts into fixed arrays of moves and tiles, one index per step, and provides the
 * cell arithmetic and the grid they are drawn into. A route is filled segment by segment without
 * gaps, and a step without a tile marks where one segment stops. Whoever walks it moves a cell by
 * each direction in turn and writes the tile there.
 */
#include "scene/map/MapRoute.h"

#include <string_view>

namespace YMB::MapRoute {
namespace {

// Steps as a letter and a tile digit ("R0"); a bar and a letter close a
// segment with its move to the next.
constexpr std::string_view kFirstMap[] = {
    "R0 R0 R0 R0 R5 U1 U1 U1 U2 R5 U1 U1 U2 |R",
    "R0 R3 D1 D1 D1 D4 R0 R5 U1 U1 U1 U2 R0 R0 R0 R3 D1 |D",
    "R0 R5 U1 U1 U1 U1 U1 U1 U1 U1 U2 R0 R0 R0 R0 R0 R0 |R",
    "D1 D1 D1 D1 D1 D1 D1 D1 D4 R6 U1 U1 U2 R0 R0 R3 D1 D1 D1 D1 D1 D7 R5 U1 U1 U1 U1 U1 U1 U1 U1 |U",
};
constexpr std::string_view kSecondMap[] = {
    "U1 U1 U2 R0 R0 R3 D1 D1 D1 D1 D4 R0 R0 |R",
    "R0 R5 U1 U1 U1 U1 U1 U1 U2 R0 R0 R0 |R",
    "R0 R3 D1 D4 R0 R3 D1 D1 D1 D1 |D",
    "R0 R5 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 U1 |U",
};
constexpr std::string_view kFirstMapBranch = "D1 D1 D1 D4 R5 U1 U1 U2 R3 D1 D4";
// Steps 0 to 59 come before the fork: three segments of 14, 18 and 18 steps, then the ten steps
// from D1 to R6. The eleven branch steps run beside main steps 60 to 70, so a change in the length
// of the earlier text must move this number too.
constexpr int kFirstBranchStep = 60;

Direction DirectionOf(char letter) {
  switch (letter) {
    case 'L': return Direction::Left;
    case 'R': return Direction::Right;
    case 'U': return Direction::Up;
    case 'D': return Direction::Down;
    default: return Direction::None;
  }
}

// Fills the steps from index `at` on; the index after the last.
int Fill(std::string_view text, std::array<Direction, kSteps>& directions, std::array<int, kSteps>& tiles, int at) {
  // Each letter or bar must have a character after it, which is read with it and skipped. Steps
  // beyond the arrays' size are dropped.
  for (std::size_t k = 0; k < text.size() && at < kSteps; ++k) {
    const char c = text[k];
    if (c == '|') {
      directions[static_cast<std::size_t>(at)] = DirectionOf(text[k + 1]);
      tiles[static_cast<std::size_t>(at++)] = kNoTile;
      ++k;
    } else if (c != ' ') {
      directions[static_cast<std::size_t>(at)] = DirectionOf(c);
      tiles[static_cast<std::size_t>(at++)] = text[k + 1] - '0';
      ++k;
    }
  }
  return at;
}

Route EmptyRoute() {
  // The arrays' own zeros would mean a move to the left with tile 0, so unused steps need these
  // values to end the route.
  Route route;
  route.directions.fill(Direction::None);
  route.tiles.fill(kNoTile);
  route.branchDirections.fill(Direction::None);
  route.branchTiles.fill(kNoTile);
  return route;
}

}  // namespace

bool HasRoute(int stage) { return stage >= 10 && stage <= 17; }

int SegmentsBefore(int stage) { return HasRoute(stage) ? (stage - 10) % 4 : 0; }

Route RouteOfStage(int stage) {
  Route route = EmptyRoute();
  if (!HasRoute(stage)) return route;
  const bool first = stage < 14;
  route.start = first ? Cell{3, 21} : Cell{5, 20};
  int at = 0;
  for (std::string_view segment : first ? kFirstMap : kSecondMap) at = Fill(segment, route.directions, route.tiles, at);
  if (first) Fill(kFirstMapBranch, route.branchDirections, route.branchTiles, kFirstBranchStep);
  return route;
}

// Rows grow downwards. There is no range check here; Grid::set ignores cells outside.
Cell Moved(Cell cell, Direction direction) {
  switch (direction) {
    case Direction::Left: --cell.column; break;
    case Direction::Right: ++cell.column; break;
    case Direction::Up: --cell.row; break;
    case Direction::Down: ++cell.row; break;
    case Direction::None: break;
  }
  return cell;
}

void Grid::clear() {
  for (auto& row : cells_) row.fill(kNoTile);
}

bool Grid::set(Cell cell, int tile) {
  if (cell.column < 0 || cell.column >= kColumns || cell.row < 0 || cell.row >= kRows) return false;
  cells_[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = tile;
  return true;
}

int Grid::at(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return kNoTile;
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace YMB::MapRoute
