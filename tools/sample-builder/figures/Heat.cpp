/*
 * Builds glowing pictures in two steps: shapes raise a level per pixel, then paint turns the
 * levels into colours through a ramp. All the shapes write through raise, which keeps the higher
 * level, so the order in which they are added does not matter. Nothing reaches a canvas until
 * paint is called. LitBall and Warm work apart from this and change the canvas directly.
 */
#include "figures/Heat.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Three blends joined at 0.35 and 0.7. A level of 0.5 lies 0.15 / 0.35, or about 43 percent, of
// the way from warm to hot.
std::uint32_t RampColour(const Ramp& ramp, double level) {
  level = std::clamp(level, 0.0, 1.0);
  if (level < 0.35) return Mix(ramp.rim, ramp.warm, level / 0.35);
  if (level < 0.7) return Mix(ramp.warm, ramp.hot, (level - 0.35) / 0.35);
  return Mix(ramp.hot, ramp.core, (level - 0.7) / 0.3);
}

// Takes just the size from the cell and starts wholly cold. level_ is sized from width_ and
// height_, so those must stay declared before it.
Heat::Heat(const Canvas& cell)
    : width_(cell.width()), height_(cell.height()), level_(static_cast<std::size_t>(width_) * height_, 0.0) {}

void Heat::flame(Point base, Point tip, double half, double phase) {
  const double dx = tip.x - base.x, dy = tip.y - base.y;
  const double length = std::hypot(dx, dy);
  if (length <= 0.0 || half <= 0.0) return;
  const double ux = dx / length, uy = dy / length;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double px = x + 0.5 - base.x, py = y + 0.5 - base.y;
      const double along = px * ux + py * uy;
      // Pixels up to `half` behind the base are kept, for the round end that the width below gives
      // them.
      if (along < -half || along > length) continue;
      const double u = std::max(0.0, along / length);
      // The tongue sways more towards its tip.
      const double across = -px * uy + py * ux - half * 0.3 * u * std::sin(u * 7.0 + phase);
      // Behind the base the width follows a half circle; ahead of it, it shrinks to nothing at the
      // tip with a slight ripple.
      const double width = along < 0.0 ? std::sqrt(half * half - along * along)
                                       : half * std::pow(1.0 - u, 0.75) * (1.0 + 0.15 * std::sin(u * 11.0 + phase * 1.7));
      if (width <= 0.0 || std::abs(across) >= width) continue;
      raise(x, y, (1.0 - std::abs(across) / width) * (1.0 - 0.75 * u));
    }
  }
}

void Heat::glow(Point centre, double rx, double ry, double peak) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // An ellipse's edge lies at t = 1. Neither radius may be zero, since both divide here.
      const double t = std::hypot((x + 0.5 - centre.x) / rx, (y + 0.5 - centre.y) / ry);
      if (t < 1.0) raise(x, y, peak * std::pow(1.0 - t, 0.8));
    }
  }
}

void Heat::arc(Point centre, double radius, double thickness, double facing, double span, double peak) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      // The remainder brings the difference into -pi to pi, so an arc may cross the left side. A
      // pixel at -3.0 against a facing of 3.0 is about 0.28 away, not 6.
      const double off = std::abs(std::remainder(std::atan2(dy, dx) - facing, 2.0 * kPi));
      if (off >= span) continue;
      const double band = 1.0 - std::abs(std::hypot(dx, dy) - radius) / thickness;
      if (band > 0.0) raise(x, y, peak * band * (1.0 - (off / span) * (off / span)));
    }
  }
}

void Heat::stroke(Point a, Point b, double half, double peak) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  if (half <= 0.0) return;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      // Clamping to the ends rounds them off. Equal ends give t = 0, and so a round dot.
      const double t = lengthSquared > 0.0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0, 1.0) : 0.0;
      const double off = std::hypot(px - t * dx, py - t * dy) / half;
      if (off < 1.0) raise(x, y, peak * (1.0 - off * off));
    }
  }
}

void Heat::raise(int x, int y, double level) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  double& at = level_[static_cast<std::size_t>(y) * width_ + x];
  at = std::max(at, std::min(level, 1.0));
}

double Heat::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0;
  return level_[static_cast<std::size_t>(y) * width_ + x];
}

void Heat::paint(Canvas& cell, const Ramp& ramp) const {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double level = level_[static_cast<std::size_t>(y) * width_ + x];
      // Levels up to 0.04 are left unpainted; the others replace the pixel rather than blend with
      // it.
      if (level > 0.04) cell.pixel(x, y, RampColour(ramp, level));
    }
  }
}

void LitBall(Canvas& cell, Point centre, double rx, double ry, std::uint32_t colour) {
  for (int y = static_cast<int>(std::floor(centre.y - ry)); y <= static_cast<int>(std::ceil(centre.y + ry)); ++y) {
    for (int x = static_cast<int>(std::floor(centre.x - rx)); x <= static_cast<int>(std::ceil(centre.x + rx)); ++x) {
      const double dx = (x + 0.5 - centre.x) / rx, dy = (y + 0.5 - centre.y) / ry;
      const double flat = dx * dx + dy * dy;
      if (flat > 1.0) continue;
      // The three weights form a direction of almost unit length, so the light peaks near 1. The
      // 14th power keeps the glint small: 0.7 at the ball's middle gives under 0.01.
      const double light = std::max(0.0, -0.45 * dx - 0.55 * dy + 0.70 * std::sqrt(1.0 - flat));
      cell.pixel(x, y, Mix(Shade(colour, 0.3 + 0.9 * light), 0xFFFFFF, 0.85 * std::pow(light, 14.0)));
    }
  }
}

void Warm(Canvas& cell, Point centre, double radius, std::uint32_t glow, double amount) {
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const double t = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
      // Testing for drawn pixels first keeps the clear ones clear.
      if (t < 1.0 && cell.drawn(x, y)) cell.pixel(x, y, Mix(cell.at(x, y), glow, amount * (1.0 - t)));
    }
  }
}

}  // namespace sample
