/*
 * Helpers that build up a painting in layers: a figure is drawn in its own transparent cell, then
 * enlarged onto a canvas, words are stamped over a picture, and an oval cut softens the border.
 * The oval works on pixels already there, so it has to follow the painting it trims.
 */
#include "figures/StoryPainting.h"

#include <algorithm>
#include <cmath>

#include "LabelFont.h"
#include "figures/PlayerFigure.h"

namespace sample {

void PasteScaled(Canvas& canvas, const Picture& cell, int x, int y, int scale, bool mirror) {
  for (int row = 0; row < cell.height; ++row)
    for (int column = 0; column < cell.width; ++column) {
      const std::uint32_t colour = cell.pixels[static_cast<std::size_t>(row) * cell.width + column];
      // Skipping these keeps the scene visible around the figure.
      if (colour == kTransparent) continue;
      // Mirrored, column 0 of a 96-wide cell lands in place 95.
      const int at = mirror ? cell.width - 1 - column : column;
      canvas.rect(x + at * scale, y + row * scale, scale, scale, colour);
    }
}

Picture KindFigureCell(int kind, bool raisedArm) {
  Picture cell(96, 96, kTransparent);
  Canvas canvas(cell, 0, 0, 96, 96);
  FigurePose pose;
  if (raisedArm) {
    pose.grip = Grip::Raised;
    pose.frontUpper = 2.4;
    pose.frontFore = 2.6;
  }
  DrawPlayerFigure(canvas, KindStyle(kind), pose);
  return cell;
}

void RimmedWords(Picture& picture, int centreX, int y, const std::string& text, std::uint32_t colour, int scale) {
  const int x = centreX - LabelWidth(text, scale) / 2;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) DrawLabel(picture, x + dx, y + dy, text, 0x141018, scale);
  // An extra copy lower right thickens the rim into a shadow; the coloured words go last, on top.
  DrawLabel(picture, x + 1, y + 2, text, 0x141018, scale);
  DrawLabel(picture, x, y, text, colour, scale);
}

void SoftOval(Canvas& canvas, double x, double y, double w, double h, std::uint32_t edge) {
  const double cx = x + w / 2, cy = y + h / 2;
  for (int row = 0; row < canvas.height(); ++row)
    for (int column = 0; column < canvas.width(); ++column) {
      // Scaled so that a distance of 1 is the ellipse itself; w and h must not be zero.
      const double dx = (column + 0.5 - cx) / (w / 2), dy = (row + 0.5 - cy) / (h / 2);
      const double reach = std::sqrt(dx * dx + dy * dy);
      // A ragged rim, as of a brush.
      const double rim = 1.0 - 0.012 * Grain(static_cast<int>(std::atan2(dy, dx) * 60), 0, 77);
      if (reach >= rim) {
        canvas.erase(column, row);
      } else if (reach > rim - 0.12 && canvas.drawn(column, row)) {
        // Squaring keeps the fade faint until near the rim: halfway through the band the edge
        // colour's share is 0.175, at the rim 0.7.
        const double share = (reach - (rim - 0.12)) / 0.12;
        canvas.pixel(column, row, Mix(canvas.at(column, row), edge, share * share * 0.7));
      }
    }
}

}  // namespace sample
