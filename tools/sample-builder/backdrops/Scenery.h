#pragma once
// Painting a stage's backdrop: a far picture two screens wide that the long
// layer scrolls, and a nearer one a screen wide on the transparent colour
// for the middle layer. Both wrap around as they scroll, so everything here
// that runs across a picture tiles: ridges are sums of sines whose periods
// divide the width, and a shape drawn near one edge is drawn again past the
// other.

#include <cstdint>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {

inline constexpr int kFarWidth = 1280;
inline constexpr int kNearWidth = 640;
inline constexpr int kBackdropHeight = 480;
// Where a stage's floor starts on the screen (row 13, less the 16 pixels the
// view hides at the top): below it the backdrop is never seen.
inline constexpr int kGroundLine = 400;

struct Backdrop {
  Picture far{kFarWidth, kBackdropHeight};
  Picture near{kNearWidth, kBackdropHeight, kTransparent};
};

// A canvas over the whole picture.
Canvas CanvasOf(Picture& picture);

// From `from` at row `top` to `to` at row `bottom`, across the whole width.
void Gradient(Canvas& canvas, int top, int bottom, std::uint32_t from, std::uint32_t to);

// A value in [-1, 1] that wanders along x and repeats every `width` pixels;
// `detail` adds finer wiggles.
double Wander(double x, double width, int seed, double detail);

// The height of the wandering line FillBelowRidge draws, at x.
double RidgeAt(double x, double width, double base, double amplitude, int seed, double detail);

// Fills from a wandering line (at `base`, `amplitude` up and down) to the
// bottom of the canvas.
void FillBelowRidge(Canvas& canvas, double base, double amplitude, int seed, double detail, std::uint32_t colour);

// Moves the pixels already drawn towards `colour`, by `strength` at the
// centre falling to nothing at `radius`: a glow, a halo, a beam of light.
void Glow(Canvas& canvas, Point centre, double radius, std::uint32_t colour, double strength);
// The same over a band of rows, strongest at `top` and gone at `bottom`
// (or the other way when `top` > `bottom`): mist and haze.
void Haze(Canvas& canvas, int top, int bottom, std::uint32_t colour, double strength);

// Points of light scattered over a band, a few brighter than the rest.
void Stars(Canvas& canvas, int count, int seed, int top, int bottom, std::uint32_t colour);

// A heaped cloud `width` across, its lit top in `light` and its base in `shade`.
void Cloud(Canvas& canvas, Point centre, double width, std::uint32_t light, std::uint32_t shade, int seed);

// Draws `shape(x)` at x and, where the picture wraps, one width to either side.
template <typename Shape>
void Tiled(double width, double x, Shape&& shape) {
  shape(x);
  shape(x - width);
  shape(x + width);
}

}  // namespace sample
