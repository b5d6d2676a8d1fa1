#pragma once
// An integer rectangle: boxes, hit boxes and screen areas. Half-open: x2 and y2
// lie one past the last covered pixel.

#include <cstdint>

namespace YMB {

struct Square {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;

  friend bool operator==(const Square&, const Square&) = default;
};

// Two half-open rectangles overlap unless one lies wholly beside the other;
// rectangles that only share an edge do not overlap.
constexpr bool Overlaps(const Square& a, const Square& b) {
  return !(a.x2 - 1 < b.x1 || b.x2 - 1 < a.x1 || a.y2 - 1 < b.y1 || b.y2 - 1 < a.y1);
}

}  // namespace YMB
