#pragma once
// Glowing things drawn by heat: flames, glows and bright arcs raise how hot
// each pixel of a cell is, and a ramp of colours paints it from the rim to
// the heart; and solid balls lit from the upper left. The enemy shots and
// their later kinds share them.

#include <cstdint>
#include <vector>

#include "figures/Canvas.h"

namespace sample {

// The colours of a glowing thing from its rim (level 0) to its heart (1).
struct Ramp {
  std::uint32_t rim;
  std::uint32_t warm;
  std::uint32_t hot;
  std::uint32_t core;
};

inline constexpr Ramp kFire{0x801808, 0xE05010, 0xF8B030, 0xFFF8D0};

std::uint32_t RampColour(const Ramp& ramp, double level);

// How hot each pixel of a cell is. Flames, glows and arcs each raise it
// where they reach (the hottest wins, so overlapping tongues merge), then
// the cell is painted through a ramp; what stays cold stays clear.
class Heat {
 public:
  explicit Heat(const Canvas& cell);

  // A tongue of flame from a round `base` to a pointed `tip`, `half` wide at
  // the base; `phase` sets how it sways and flickers.
  void flame(Point base, Point tip, double half, double phase);
  // A glow hottest at its centre, `peak` there.
  void glow(Point centre, double rx, double ry, double peak);
  // A bright arc of `radius` round `centre`, `thickness` across, spanning
  // `span` radians either side of `facing`, fading towards its ends.
  void arc(Point centre, double radius, double thickness, double facing, double span, double peak);
  // A bright stroke from a to b, `half` wide either side of it, fading
  // across; `peak` along its middle.
  void stroke(Point a, Point b, double half, double peak);
  // Raises one pixel (a heat outside the cell is left out).
  void raise(int x, int y, double level);
  double at(int x, int y) const;

  void paint(Canvas& cell, const Ramp& ramp) const;

 private:
  int width_;
  int height_;
  std::vector<double> level_;
};

// A solid ball lit from the upper left: its colour in the middle, darker to
// the lower right, a white glint.
void LitBall(Canvas& cell, Point centre, double rx, double ry, std::uint32_t colour);
// Warms what is already drawn inside a circle, most at its middle.
void Warm(Canvas& cell, Point centre, double radius, std::uint32_t glow, double amount);

}  // namespace sample
