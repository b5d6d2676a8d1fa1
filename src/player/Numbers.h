#pragma once
// Conversions for speeds and positions that scripts may write: a NaN or an
// infinity counts as 0 and a double turns into an int by truncation toward
// zero, saturating at the int range instead of being undefined.

#include <climits>
#include <cmath>

namespace YMB::Numbers {

constexpr double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

constexpr int Trunc(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Speeds and pushes beyond this many pixels per frame are cut to it: far
// more than any map is wide, and small enough that no position sum overflows.
inline constexpr double kMaxDisplacement = 65536.0;

constexpr double Displacement(double value) {
  const double finite = Finite(value);
  return finite > kMaxDisplacement ? kMaxDisplacement : finite < -kMaxDisplacement ? -kMaxDisplacement : finite;
}

// Why 640: no step or push moves farther than a screen width in one frame, so
// a far-to-near search never needs more tries, and a huge value written by a
// script cannot hold up the frame.
inline constexpr int kMaxStepTries = 640;

}  // namespace YMB::Numbers
