/*
 * Paints shapes into one cell of a shared picture and does the colour arithmetic for them. The
 * slanted and round fills walk a bounding box, test each pixel's centre and pass the hits to
 * pixel(), which clips them and keeps pure black out. A canvas holds no pixels of its own, so
 * canvases over the same picture see each other's work. Transparency is simply the colour zero,
 * which the finishing passes read back to find the figure. Shading belongs before the outline, or
 * the outline is shaded too.
 */
#include "figures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sample {

namespace {

constexpr std::uint32_t kDarkestVisible = 0x080808;

int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// The clamp comes before the shifts because a negative or too large channel would spill into its
// neighbours.
std::uint32_t Compose(int red, int green, int blue) {
  const auto clamp = [](int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); };
  return clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
}

// Projects p onto the line through a and b, t being 0 at a and 1 at b. Clamping t gives the
// segment its ends; a zero length uses t = 0, so a limb with equal ends is a disc.
double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

// Up to 1 the channels scale and truncate; above 1 the excess is the share of the way to white.
// Factor 1.3 lifts a channel of 55 by 0.3 x 200 to 115, and factors from 2 up give white.
std::uint32_t Shade(std::uint32_t colour, double factor) {
  if (factor <= 1.0) {
    return Compose(static_cast<int>(Channel(colour, 16) * factor), static_cast<int>(Channel(colour, 8) * factor),
                   static_cast<int>(Channel(colour, 0) * factor));
  }
  return Mix(colour, 0xFFFFFF, std::min(factor - 1.0, 1.0));
}

std::uint32_t Mix(std::uint32_t from, std::uint32_t to, double amount) {
  const auto blend = [&](int shift) {
    return static_cast<int>(std::lround(Channel(from, shift) + (Channel(to, shift) - Channel(from, shift)) * amount));
  };
  return Compose(blend(16), blend(8), blend(0));
}

// Unsigned arithmetic wraps on overflow, so negative coordinates work too. Keeping 16 bits caps
// the result at 65535 / 65536, just under 1.
double Grain(int x, int y, int seed) {
  std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^
                       static_cast<std::uint32_t>(seed) * 0xC2B2AE3Du;
  hash ^= hash >> 15;
  hash *= 0x2C1B3C6Du;
  hash ^= hash >> 12;
  return static_cast<double>(hash & 0xFFFF) / 65536.0;
}

Point Towards(Point from, double angle, double length) {
  return {from.x - length * std::sin(angle), from.y + length * std::cos(angle)};
}

Canvas::Canvas(Picture& picture, int left, int top, int width, int height)
    : picture_(picture), left_(left), top_(top), width_(width), height_(height) {}

// Both clips are needed: part() checks no bounds, so a canvas can reach past the picture.
void Canvas::pixel(int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int px = left_ + x;
  const int py = top_ + y;
  if (px < 0 || py < 0 || px >= picture_.width || py >= picture_.height) return;
  // Pure black would read as a hole.
  if (colour == kTransparent) colour = kDarkestVisible;
  picture_.at(px, py) = colour;
}

// Writes the transparent colour directly, because pixel() would lift it to a visible one.
void Canvas::erase(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int px = left_ + x;
  const int py = top_ + y;
  if (px < 0 || py < 0 || px >= picture_.width || py >= picture_.height) return;
  picture_.at(px, py) = kTransparent;
}

// Anything outside reads as transparent, which lets outline() ask for neighbours beyond the border
// without checks of its own.
std::uint32_t Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kTransparent;
  const int px = left_ + x;
  const int py = top_ + y;
  if (px < 0 || py < 0 || px >= picture_.width || py >= picture_.height) return kTransparent;
  return picture_.pixels[static_cast<std::size_t>(py) * picture_.width + px];
}

// Rounds both edges, not the width, so rectangles sharing an edge meet without gap or overlap. A
// width of 0.4 fills one column from x = 0.4 but none from x = 0.6.
void Canvas::rect(double x, double y, double w, double h, std::uint32_t colour) {
  const int x0 = static_cast<int>(std::lround(x));
  const int y0 = static_cast<int>(std::lround(y));
  const int x1 = static_cast<int>(std::lround(x + w));
  const int y1 = static_cast<int>(std::lround(y + h));
  for (int row = y0; row < y1; ++row) {
    for (int column = x0; column < x1; ++column) pixel(column, row, colour);
  }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, std::uint32_t colour) {
  if (rx <= 0.0 || ry <= 0.0) return;
  for (int row = static_cast<int>(std::floor(cy - ry)); row <= static_cast<int>(std::ceil(cy + ry)); ++row) {
    for (int column = static_cast<int>(std::floor(cx - rx)); column <= static_cast<int>(std::ceil(cx + rx)); ++column) {
      const double dx = (column + 0.5 - cx) / rx;
      const double dy = (row + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) pixel(column, row, colour);
    }
  }
}

void Canvas::polygon(std::initializer_list<Point> points, std::uint32_t colour) {
  const std::vector<Point> corners(points);
  if (corners.size() < 3) return;
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  // Even-odd crossings of a ray to the right, per pixel centre.
  for (int row = static_cast<int>(std::floor(minY)); row <= static_cast<int>(std::ceil(maxY)); ++row) {
    for (int column = static_cast<int>(std::floor(minX)); column <= static_cast<int>(std::ceil(maxX)); ++column) {
      const Point centre{column + 0.5, row + 0.5};
      bool inside = false;
      for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Exactly one end must lie below the centre, so horizontal edges are skipped and the
        // division never meets a zero b.y - a.y.
        if ((a.y > centre.y) != (b.y > centre.y) &&
            centre.x < (b.x - a.x) * (centre.y - a.y) / (b.y - a.y) + a.x) {
          inside = !inside;
        }
      }
      if (inside) pixel(column, row, colour);
    }
  }
}

void Canvas::limb(Point a, Point b, double thickness, std::uint32_t colour) {
  const double radius = thickness / 2.0;
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - radius));
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + radius));
  const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - radius));
  const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + radius));
  for (int row = y0; row <= y1; ++row) {
    for (int column = x0; column <= x1; ++column) {
      if (DistanceToSegment({column + 0.5, row + 0.5}, a, b) <= radius) pixel(column, row, colour);
    }
  }
}

void Canvas::arc(Point centre, double inner, double outer, double from, double to, std::uint32_t colour) {
  constexpr double kTurn = 6.283185307179586;
  for (int row = static_cast<int>(std::floor(centre.y - outer)); row <= static_cast<int>(std::ceil(centre.y + outer)); ++row) {
    for (int column = static_cast<int>(std::floor(centre.x - outer)); column <= static_cast<int>(std::ceil(centre.x + outer));
         ++column) {
      const double dx = column + 0.5 - centre.x;
      const double dy = row + 0.5 - centre.y;
      const double distance = std::hypot(dx, dy);
      if (distance < inner || distance > outer) continue;
      // atan2 answers within half a turn either side of 0, so the angle is moved into the turn
      // that starts at `from`. For an arc from 3 to 4, a pixel at -2.5 becomes 3.78 and is drawn.
      double angle = std::atan2(dy, dx);
      while (angle < from) angle += kTurn;
      while (angle > from + kTurn) angle -= kTurn;
      if (angle <= to) pixel(column, row, colour);
    }
  }
}

void Canvas::line(Point a, Point b, std::uint32_t colour) {
  // The extra step avoids a division by zero when both ends are equal and keeps samples less than
  // a pixel apart, so the line has no holes.
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))) + 1;
  for (int step = 0; step <= steps; ++step) {
    const double t = static_cast<double>(step) / steps;
    pixel(static_cast<int>(std::floor(a.x + (b.x - a.x) * t)), static_cast<int>(std::floor(a.y + (b.y - a.y) * t)), colour);
  }
}

// Marks first and paints afterwards: in a single pass fresh outline pixels would count as drawn
// and the edge would creep across the cell. Diagonal neighbours do not count, and a figure
// touching the border gets no outline there.
void Canvas::outline(std::uint32_t colour) {
  std::vector<bool> edge(static_cast<std::size_t>(width_) * height_, false);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (drawn(x, y)) continue;
      edge[static_cast<std::size_t>(y) * width_ + x] = drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1);
    }
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      if (edge[static_cast<std::size_t>(y) * width_ + x]) pixel(x, y, colour);
  }
}

void Canvas::shadeDrawn(double strength, int seed) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Empty pixels must be skipped, as pixel() would turn them into a visible near-black.
      if (!drawn(x, y)) continue;
      // With strength 0.6 the top left gets about 1.15 and the bottom right about 0.73, give or
      // take 0.09 of grain. It scales the colour already there, so repeated calls compound.
      const double light = 1.0 + strength * (0.25 - 0.5 * y / height_ - 0.2 * x / width_) +
                           strength * 0.3 * (Grain(x, y, seed) - 0.5);
      pixel(x, y, Shade(at(x, y), light));
    }
  }
}

}  // namespace sample
