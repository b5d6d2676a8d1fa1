#pragma once
// An integer rectangle: boxes, hit boxes and screen areas. Half-open: x2 and y2
// lie one past the last covered pixel. Kept with the shell's records, below
// the game, so that those records may hold one.

#include <cstdint>

namespace YMB {

struct Square {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;

  friend bool operator==(const Square&, const Square&) = default;
  // Component-wise: a margin rectangle widens (or shifts) a box.
  friend constexpr Square operator+(const Square& a, const Square& b) {
    return {a.x1 + b.x1, a.y1 + b.y1, a.x2 + b.x2, a.y2 + b.y2};
  }
};

// Two half-open rectangles overlap unless one lies wholly beside the other;
// rectangles that only share an edge do not overlap. In 64 bits, so an edge
// at the bottom of the Int range cannot wrap.
constexpr bool Overlaps(const Square& a, const Square& b) {
  using Wide = std::int64_t;
  return !(Wide{a.x2} - 1 < b.x1 || Wide{b.x2} - 1 < a.x1 || Wide{a.y2} - 1 < b.y1 || Wide{b.y2} - 1 < a.y1);
}

}  // namespace YMB
