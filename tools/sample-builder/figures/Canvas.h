#pragma once
// Drawing on one cell of a sample picture: discs, polygons, limbs, outlines
// and a little texture, clipped to the cell. Pure black is the kit's
// transparent colour, so nothing drawn here is ever pure black: a dark
// colour is lifted to the nearest visible one.

#include <cstdint>
#include <initializer_list>

#include "SampleStep.h"

namespace sample {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

inline constexpr std::uint32_t kTransparent = 0x000000;

// A colour scaled towards black (factor < 1) or white (factor > 1).
std::uint32_t Shade(std::uint32_t colour, double factor);
// Between two colours; amount 0 gives `from`, 1 gives `to`.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, double amount);
// A repeatable value in [0, 1) for a pixel and a seed: texture without a
// random generator.
double Grain(int x, int y, int seed);

class Canvas {
 public:
  // The cell of `picture` at (left, top), width x height pixels.
  Canvas(Picture& picture, int left, int top, int width, int height);

  // The part of this cell at (x, y), drawn on the same picture.
  Canvas part(int x, int y, int width, int height) const { return Canvas(picture_, left_ + x, top_ + y, width, height); }

  int width() const { return width_; }
  int height() const { return height_; }

  void pixel(int x, int y, std::uint32_t colour);
  // Back to the transparent colour.
  void erase(int x, int y);
  std::uint32_t at(int x, int y) const;
  bool drawn(int x, int y) const { return at(x, y) != kTransparent; }

  void rect(double x, double y, double w, double h, std::uint32_t colour);
  void ellipse(double cx, double cy, double rx, double ry, std::uint32_t colour);
  void disc(Point centre, double radius, std::uint32_t colour) { ellipse(centre.x, centre.y, radius, radius, colour); }
  void polygon(std::initializer_list<Point> points, std::uint32_t colour);
  // A capsule from a to b, `thickness` across.
  void limb(Point a, Point b, double thickness, std::uint32_t colour);
  // A ring between two radii, from angle `from` to `to` (radians, 0 to the
  // right, growing clockwise on screen).
  void arc(Point centre, double inner, double outer, double from, double to, std::uint32_t colour);
  // A one-pixel line.
  void line(Point a, Point b, std::uint32_t colour);

  // Every transparent pixel beside a drawn one takes `colour`: the figure's
  // outline.
  void outline(std::uint32_t colour);
  // Drawn pixels darken towards the bottom and right and take a grain, so a
  // flat colour reads as a lit solid.
  void shadeDrawn(double strength, int seed);

 private:
  Picture& picture_;
  int left_;
  int top_;
  int width_;
  int height_;
};

// A point at `length` from `from` at `angle` from straight down; a positive
// angle turns towards the left (the way the sample figures face).
Point Towards(Point from, double angle, double length);

// A sheet of `columns` x `rows` cells, each drawn by `drawCell(cell, column,
// row)` on a transparent ground.
template <typename DrawCell>
Picture SheetOf(int cellWidth, int cellHeight, int columns, int rows, DrawCell&& drawCell) {
  Picture sheet(cellWidth * columns, cellHeight * rows, kTransparent);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      Canvas cell(sheet, column * cellWidth, row * cellHeight, cellWidth, cellHeight);
      drawCell(cell, column, row);
    }
  }
  return sheet;
}

}  // namespace sample
