#pragma once
// One cell of a creature sheet in fractions of its size, so one drawing
// serves every cell size; shared by the common families and the bosses'
// own great creatures.

#include <algorithm>
#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

inline constexpr std::uint32_t kCreatureOutline = 0x141018;
inline constexpr std::uint32_t kCreatureEyeWhite = 0xF8F8F0;
inline constexpr std::uint32_t kCreaturePupil = 0x200808;
inline constexpr std::uint32_t kCreatureGlow = 0xFFE070;
inline constexpr std::uint32_t kCreatureGold = 0xE0B830;

struct CreatureCell {
  Canvas& canvas;
  double w;
  double h;
  double scale;  // the smaller side, for round things

  Point at(double fx, double fy) const { return {fx * w, fy * h}; }
  double size(double fraction) const { return fraction * scale; }
  void blob(double fx, double fy, double rx, double ry, std::uint32_t colour) const {
    canvas.ellipse(fx * w, fy * h, rx * w, ry * h, colour);
  }
  void round(double fx, double fy, double r, std::uint32_t colour) const { canvas.disc(at(fx, fy), size(r), colour); }
  void limb(double ax, double ay, double bx, double by, double thickness, std::uint32_t colour) const {
    canvas.limb(at(ax, ay), at(bx, by), std::max(1.5, size(thickness)), colour);
  }
  void eye(double fx, double fy, double r, bool angry) const {
    round(fx, fy, r, kCreatureEyeWhite);
    canvas.disc({fx * w - size(r) * 0.35, fy * h + size(r) * 0.1}, std::max(1.0, size(r) * 0.55), kCreaturePupil);
    if (angry) limb(fx - r * 1.4, fy - r * 1.6, fx + r * 1.4, fy - r * 0.6, r * 0.5, kCreatureOutline);
  }
};

// -1, 0 or 1 through the columns: 1, 0, -1, 0 ...
inline double CreaturePhase(int column) {
  static constexpr double kSteps[] = {1.0, 0.0, -1.0, 0.0};
  return kSteps[column % 4];
}

}  // namespace sample
