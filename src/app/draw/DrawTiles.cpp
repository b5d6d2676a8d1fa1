#include "app/draw/DrawTiles.h"

#include <algorithm>
#include <cmath>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/WorkScreens.h"

namespace YMB::Draw {

namespace {

// Calls draw(position, length) for every cell along one axis that may be
// visible: from one cell before the first visible one up to the last whole
// cell, then the visible fraction of the next one.
template <class DrawCell>
void TileAlongAxis(int origin, int cell, int total, int screenExtent, DrawCell draw) {
  const double last = std::min(static_cast<double>(screenExtent - origin) / cell,
                               static_cast<double>(total) / cell - 1.0);
  int index = std::max(0, static_cast<int>(static_cast<double>(-origin) / cell - 1.0));
  for (; index <= last; ++index) draw(origin + index * cell, cell);
  const double fraction = last - std::trunc(last);
  if (fraction > 0.0) draw(origin + index * cell, static_cast<int>(cell * fraction));
}

}  // namespace

void LoopedRectGraph(int offset, int left, int top, int right, int bottom, int x, int y, int graph,
                     int transparent, int flipX, int flipY) {
  const int width = right - left;
  if (width < 1) return;
  const int shift = (offset % width + width) % width;
  RectGraph(left + shift, top, right, bottom, x, y, graph, transparent, flipX, flipY);
  RectGraph(left, top, left + shift, bottom, x + (width - shift), y, graph, transparent, flipX, flipY);
}

void DrawWrapScrollX(int graph, int width, int sourceY, int scroll, int rate, int transparent, int x, int y) {
  if (!System::IsFrameDrawn() || width < 1) return;
  const long long divisor = rate == 0 ? 1 : rate;
  // Truncated division and remainder: the offset keeps the scroll's sign
  // (in 64 bits, so the lowest scroll over rate -1 cannot overflow).
  const int offset = static_cast<int>((scroll / divisor) % width);
  LoopedRectGraph(-offset, 0, sourceY, width, Graphic::kScreenHeight, x, y, graph, transparent, 0, 0);
}

void TileColumns(int sourceTop, int sourceLeft, int totalWidth, int cellWidth, int cellHeight, int x, int y,
                 int graph, int flipX, int flipY) {
  if (cellWidth < 1 || cellHeight < 1) return;
  TileAlongAxis(x, cellWidth, totalWidth, Graphic::kScreenWidth, [&](int position, int length) {
    RectGraph(sourceLeft, sourceTop, sourceLeft + length, sourceTop + cellHeight, position, y, graph, 1, flipX,
              flipY);
  });
}

void TileRows(int sourceTop, int sourceLeft, int totalHeight, int cellWidth, int cellHeight, int x, int y,
              int graph, int flipX, int flipY) {
  if (cellWidth < 1 || cellHeight < 1) return;
  TileAlongAxis(y, cellHeight, totalHeight, Graphic::kScreenHeight, [&](int position, int length) {
    RectGraph(sourceLeft, sourceTop, sourceLeft + cellWidth, sourceTop + length, x, position, graph, 1, flipX,
              flipY);
  });
}

}  // namespace YMB::Draw
