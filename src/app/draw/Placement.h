#pragma once
// Where a new task starts and which way it faces: the world's creation calls
// and the stage drawing take these instead of loose ints, so that a position,
// a cell and a facing cannot trade places unnoticed.

namespace YMB {

// A world position in pixels (y downwards).
struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// A map cell by column and row.
struct MapCell {
  int column = 0;
  int row = 0;

  friend bool operator==(const MapCell&, const MapCell&) = default;
};

// 0 faces left, the direction the sprite sheets are drawn in; 1 faces right,
// drawn mirrored. A script may pass any other number: it is kept as given.
enum class Facing : int { Left = 0, Right = 1 };

inline constexpr Facing FacingOf(int way) { return static_cast<Facing>(way); }
inline constexpr int ToInt(Facing facing) { return static_cast<int>(facing); }

}  // namespace YMB
