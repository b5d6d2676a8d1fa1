/*
 * Paints skies, ridges, light and clouds onto a canvas, each call covering or tinting what earlier
 * calls left, so callers work from back to front. Ridges share one periodic curve, Wander, which
 * RidgeAt scales and FillBelowRidge fills column by column. Glow and Haze change only pixels
 * already drawn, so they have to follow whatever they light.
 */
#include "backdrops/Scenery.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

constexpr double kTurn = 6.283185307179586;

}  // namespace

Canvas CanvasOf(Picture& picture) { return Canvas(picture, 0, 0, picture.width, picture.height); }

// Rows count downwards, so a positive wander lowers the line: base 300 and amplitude 40 keep it
// between 260 and 340. To stand something on a filled ridge, pass the canvas width and the fill's
// own seed and detail.
double RidgeAt(double x, double width, double base, double amplitude, int seed, double detail) {
  return base + amplitude * Wander(x, width, seed, detail);
}

void Gradient(Canvas& canvas, int top, int bottom, std::uint32_t from, std::uint32_t to) {
  const double span = std::max(1, bottom - top);
  for (int y = top; y < bottom; ++y) canvas.rect(0, y, canvas.width(), 1, Mix(from, to, (y - top) / span));
}

double Wander(double x, double width, int seed, double detail) {
  double value = 0.0, total = 0.0;
  // Whole numbers of waves across the width, so the line meets itself.
  static constexpr int kWaves[] = {1, 2, 3, 5, 8, 13, 21};
  for (int k = 0; k < 7; ++k) {
    // The three long waves weigh 1, 1/2 and 1/3 whatever the detail; the four short ones scale
    // with it. Dividing by the total holds the result within [-1, 1] for a detail of zero or more.
    const double weight = k < 3 ? 1.0 / (k + 1) : detail / (k + 1);
    const double phase = Grain(k, 7, seed) * kTurn;
    value += weight * std::sin(kTurn * kWaves[k] * x / width + phase);
    total += weight;
  }
  return total > 0.0 ? value / total : 0.0;
}

void FillBelowRidge(Canvas& canvas, double base, double amplitude, int seed, double detail, std::uint32_t colour) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double top = RidgeAt(x, canvas.width(), base, amplitude, seed, detail);
    canvas.rect(x, top, 1, canvas.height() - top, colour);
  }
}

void Glow(Canvas& canvas, Point centre, double radius, std::uint32_t colour, double strength) {
  const int x0 = static_cast<int>(std::floor(centre.x - radius)), x1 = static_cast<int>(std::ceil(centre.x + radius));
  const int y0 = static_cast<int>(std::floor(centre.y - radius)), y1 = static_cast<int>(std::ceil(centre.y + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!canvas.drawn(x, y)) continue;
      const double distance = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
      if (distance >= 1.0) continue;
      // Squared, so the light gathers at the centre: halfway out, strength 0.4 leaves 0.4 * 0.25 =
      // 0.1.
      const double falloff = (1.0 - distance) * (1.0 - distance);
      canvas.pixel(x, y, Mix(canvas.at(x, y), colour, strength * falloff));
    }
  }
}

void Haze(Canvas& canvas, int top, int bottom, std::uint32_t colour, double strength) {
  const int from = std::min(top, bottom), to = std::max(top, bottom);
  for (int y = from; y < to; ++y) {
    // Measured from `bottom`, which makes both directions work: 100 to 200 gives 1 at row 100 and
    // 0.01 at row 199, while 200 to 100 gives 0 and 0.99.
    const double share = std::abs(static_cast<double>(y - bottom)) / std::max(1, to - from);
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.drawn(x, y)) canvas.pixel(x, y, Mix(canvas.at(x, y), colour, strength * share));
  }
}

void Stars(Canvas& canvas, int count, int seed, int top, int bottom, std::uint32_t colour) {
  for (int star = 0; star < count; ++star) {
    const double x = Grain(star, 1, seed) * canvas.width();
    const double y = top + Grain(star, 2, seed) * (bottom - top);
    const double bright = Grain(star, 3, seed);
    // Blends with the pixel beneath, so the sky has to be painted before its stars.
    canvas.pixel(static_cast<int>(x), static_cast<int>(y), Mix(canvas.at(static_cast<int>(x), static_cast<int>(y)), colour, 0.5 + bright / 2));
    if (bright > 0.85) {
      for (const Point arm : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
        const int px = static_cast<int>(x + arm.x), py = static_cast<int>(y + arm.y);
        canvas.pixel(px, py, Mix(canvas.at(px, py), colour, 0.5));
      }
    }
  }
}

void Cloud(Canvas& canvas, Point centre, double width, std::uint32_t light, std::uint32_t shade, int seed) {
  const int puffs = 5 + static_cast<int>(Grain(seed, 0, 11) * 4);
  // The shaded underside first, then the lit puffs a little higher.
  canvas.ellipse(centre.x, centre.y + width * 0.06, width * 0.5, width * 0.1, shade);
  for (int puff = 0; puff < puffs; ++puff) {
    const double t = (puff + 0.5) / puffs;
    const double x = centre.x - width * 0.42 + t * width * 0.84;
    // The sine swells the middle of the heap: at width 100 with five puffs, radii run from about
    // 13.7 at the ends to 22 in the middle, plus the grain's share.
    const double r = width * (0.1 + 0.12 * std::sin(t * 3.14159) + 0.04 * Grain(seed, puff, 12));
    canvas.disc({x, centre.y - r * 0.4}, r, Mix(light, shade, 0.35));
    canvas.disc({x - r * 0.15, centre.y - r * 0.55}, r * 0.8, light);
  }
}

}  // namespace sample
