#pragma once
// Stage positions written as screen offsets (stage = offset - scroll). The
// scroll can be anything a stage file or a script wrote; the arithmetic runs
// wide and ends clamped to the int range instead of overflowing.

#include <algorithm>
#include <climits>
#include <cmath>

#include "world/Scroll.h"

namespace YMB::Background {

inline int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

inline int StageX(double screenOffset) { return ClampToInt(screenOffset - Scroll::X()); }
inline int StageY(double screenOffset) { return ClampToInt(screenOffset - static_cast<double>(Scroll::Y())); }

}  // namespace YMB::Background
