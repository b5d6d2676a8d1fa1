// Pictures met on the way through the game: the thunder before the first
// map, the flight's sky, the battle draw and the logo's warning sign.
#include <algorithm>
#include <cmath>

#include "backdrops/Scenery.h"
#include "backdrops/SceneryShapes.h"
#include "figures/StoryPainting.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A forked bolt from `top` down to `bottom`, with its glow.
void Bolt(Canvas& canvas, Point top, double bottom, int seed) {
  // The glow is laid first, centred halfway down, so the bolt stays sharp on top of it.
  Glow(canvas, {top.x, (top.y + bottom) / 2}, (bottom - top.y) * 0.8, 0xE8F0FF, 0.5);
  Point at = top;
  // Each piece falls 20 pixels plus up to 20 more for a Grain of 0 to 1, and that steady fall is
  // what ends the loop. The last piece may run past `bottom`.
  for (int piece = 0; at.y < bottom; ++piece) {
    const Point next{at.x + 40 * (Grain(piece, 1, seed) - 0.5), at.y + 20 + 20 * Grain(piece, 2, seed)};
    canvas.limb(at, next, 6, 0xC8D8FF);
    canvas.limb(at, next, 3, 0xFFFFF0);
    if (Grain(piece, 3, seed) < 0.3)
      canvas.limb(next, {next.x + 50 * (Grain(piece, 4, seed) - 0.5), next.y + 30}, 2, 0xE0E8FF);
    at = next;
  }
}

}  // namespace

Picture ThunderOverLand() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 340, 0x1A1E30, 0x4A5470);
  for (int cloud = 0; cloud < 9; ++cloud)
    Cloud(canvas, {cloud * 80.0 + 20 * Grain(cloud, 1, 601), 50 + 70 * Grain(cloud, 2, 601)}, 200, 0x5A6078, 0x262A3C,
          cloud + 600);
  Bolt(canvas, {380, 90}, 300, 602);
  // Painted after the bolt, so the ridge hides the uneven place where its last piece ends.
  FillBelowRidge(canvas, 300, 24, 603, 0.8, 0x2A3040);
  // A keep on the hill the bolt strikes beside, lit by it.
  canvas.rect(420, 240, 50, 70, 0x3A4054);
  // Five merlons 11 pixels apart and 6 wide: the last ends at 420 + 44 + 6 = 470, flush with the
  // keep's right side.
  for (int merlon = 0; merlon < 5; ++merlon) canvas.rect(420 + merlon * 11, 232, 6, 8, 0x3A4054);
  canvas.rect(436, 262, 8, 12, 0xF0D080);
  FillBelowRidge(canvas, 360, 16, 604, 0.5, 0x1C2230);
  for (int drop = 0; drop < 400; ++drop) {
    const double x = Grain(drop, 1, 605) * kWidth, y = Grain(drop, 2, 605) * kHeight;
    // Each drop mixes half its own colour with the pixel at its upper end, which makes it look
    // thin. The rain therefore has to come after everything it falls across.
    canvas.line({x, y}, {x - 5, y + 16}, Mix(canvas.at(static_cast<int>(x), static_cast<int>(y)), 0xA8B8D8, 0.5));
  }
  return picture;
}

Picture FlightSky() {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, 280, 0x283C78, 0xF0A878);
  Stars(canvas, 50, 611, 0, 110, 0xF0F0FF);
  for (int streak = 0; streak < 8; ++streak)
    Tiled(kWidth, streak * 80.0 + 30 * Grain(streak, 1, 612), [&](double x) {
      canvas.ellipse(x, 140 + 100 * Grain(streak, 2, 612), 90, 4, Mix(0x7A6A9A, 0xF0B090, Grain(streak, 3, 612)));
    });
  // The lower half restarts at row 280 with a paler colour, which leaves a visible horizon. The
  // streaks above reach down to about 244 at a Grain of 1, so this does not cut them.
  Gradient(canvas, 280, kHeight, 0xF0C0A0, 0xA07890);
  for (int cloud = 0; cloud < 10; ++cloud)
    Tiled(kWidth, cloud * 64.0 + 20 * Grain(cloud, 1, 613), [&](double x) {
      Cloud(canvas, {x, 300 + 150 * Grain(cloud, 2, 613)}, 140 + 60 * Grain(cloud, 3, 613), 0xF8E0D0, 0xB08898,
            cloud + 610);
    });
  return picture;
}

// The whole background comes from `tint`, darkened at the top and brightened for the glow, so one
// colour is enough to vary the picture.
Picture BattleDraw(std::uint32_t tint) {
  Picture picture(kWidth, kHeight);
  Canvas canvas = CanvasOf(picture);
  Gradient(canvas, 0, kHeight, Shade(tint, 0.35), Shade(tint, 0.9));
  Glow(canvas, {320, 230}, 240, Shade(tint, 1.5), 0.5);
  // Two blades crossed, points up, and their hilts.
  for (const int side : {-1, 1}) {
    // Hilt and point lie on opposite sides of the middle, so the two blades cross at about y 219,
    // close to the glow's centre.
    const Point hilt{320.0 + side * 120, 360}, point{320.0 - side * 110, 90};
    canvas.limb(hilt, point, 14, 0xC8CCD8);
    canvas.limb(hilt, point, 4, 0xF0F4FF);
    const double dx = point.x - hilt.x, dy = point.y - hilt.y, length = std::hypot(dx, dy);
    const Point guard{hilt.x + dx * 0.12, hilt.y + dy * 0.12};
    // (-dy, dx) / length is the unit vector across the blade; 30 pixels each way give a guard 60
    // long, square to the blade at any slant.
    canvas.limb({guard.x - dy / length * 30, guard.y + dx / length * 30}, {guard.x + dy / length * 30, guard.y - dx / length * 30},
                8, 0xC8A040);
    // A negative step along the blade carries the grip a tenth of its length beyond the hilt.
    canvas.limb(hilt, {hilt.x - dx * 0.1, hilt.y - dy * 0.1}, 8, 0x5A3A28);
    canvas.disc({hilt.x - dx * 0.1, hilt.y - dy * 0.1}, 7, 0xC8A040);
  }
  RimmedWords(picture, 320, 392, "DRAW", 0xF8F0D8, 10);
  return picture;
}

Picture CautionSign() {
  Picture picture(320, 48, kTransparent);
  Canvas canvas = CanvasOf(picture);
  canvas.rect(0, 0, 320, 48, 0x201C18);
  for (int stripe = -2; stripe < 24; ++stripe) {
    const double x = stripe * 16.0;
    // Each stripe is 8 pixels wide with 8 between, and moves 48 to the right over the 48 rows, a
    // slant of 45 degrees.
    canvas.polygon({{x, 0}, {x + 8, 0}, {x + 8 + 48, 48}, {x + 48, 48}}, 0xF0C020);
  }
  // The dark panel is 2 pixels larger on each side than the yellow one, which leaves a border
  // between the words and the stripes.
  canvas.rect(40, 6, 240, 36, 0x201C18);
  canvas.rect(42, 8, 236, 32, 0xF0C020);
  RimmedWords(picture, 160, 14, "CAUTION", 0x201C18, 4);
  // A painted metal sign: lit at the top, worn, its bolts at the ends.
  for (const double x : {8.0, 312.0}) {
    canvas.disc({x, 24}, 4, 0x8A8478);
    canvas.disc({x - 1, 23}, 2, 0xD0C8B8);
  }
  // Comes last so that the words and bolts are shaded along with the plate.
  canvas.shadeDrawn(0.45, 621);
  return picture;
}

}  // namespace sample
