#pragma once
// The routes of the two area maps: for each map its start cell and one
// segment per stage (the way to that stage, step by step, each step a move
// and the tile of the line graphic drawn in the cell it reaches), with one
// move without a tile between segments; the first map also has a branch
// drawn beside part of its last segment. The grid the route is drawn into
// holds 40 x 30 cells of 16 x 16 pixels.

#include <array>

namespace YMB::MapRoute {

inline constexpr int kSteps = 90;
inline constexpr int kColumns = 40;
inline constexpr int kRows = 30;
inline constexpr int kNoTile = -1;

enum class Direction : int { Left = 0, Right = 1, Up = 2, Down = 3, None = -1 };

struct Cell {
  int column = 0;
  int row = 0;
};

// A whole map's route. A step whose tile is kNoTile ends a segment: its
// direction is the move between two segments.
struct Route {
  Cell start;
  std::array<Direction, kSteps> directions{};
  std::array<int, kSteps> tiles{};
  // Beside the main route: the branch's own move (None: as the main route)
  // and its tile (kNoTile: none).
  std::array<Direction, kSteps> branchDirections{};
  std::array<int, kSteps> branchTiles{};
};

// The first map serves stages 10 to 13, the second 14 to 17; any other
// stage gets an empty route, which ends at its first step.
Route RouteOfStage(int stage);
bool HasRoute(int stage);
// The map's stage segments before this stage's own: (stage - 10) mod 4.
int SegmentsBefore(int stage);

Cell Moved(Cell cell, Direction direction);

class Grid {
 public:
  Grid() { clear(); }
  void clear();
  // Cells outside the grid are not written; false for them.
  bool set(Cell cell, int tile);
  int at(int column, int row) const;

 private:
  std::array<std::array<int, kColumns>, kRows> cells_{};
};

}  // namespace YMB::MapRoute
