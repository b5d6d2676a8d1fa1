#pragma once
// Repeating one picture across the screen: a horizontally wrapping strip and
// rows or columns of one cell. Widths and cell sizes come from scripts and
// stage data; a value below 1 draws nothing.

namespace YMB::Draw {

// The source strip shifted left by offset (any sign) and wrapped around.
void LoopedRectGraph(int offset, int left, int top, int right, int bottom, int x, int y, int graph,
                     int transparent, int flipX, int flipY);

// The scenes' backdrop strip: the graph's columns 0..width from sourceY down
// to the screen's bottom, wrapped so that source column c lands at
// x + (c + scroll / rate) mod width (rate 0 counts as 1). Not flipped; nothing
// on a frame that is not drawn.
void DrawWrapScrollX(int graph, int width, int sourceY, int scroll, int rate, int transparent, int x, int y);

// One cell repeated to the right of x until totalWidth is covered or the screen
// ends; cells left of the screen are not drawn, a partial cell ends the run.
void TileColumns(int sourceTop, int sourceLeft, int totalWidth, int cellWidth, int cellHeight, int x, int y,
                 int graph, int flipX, int flipY);
// The same downwards, for totalHeight and the screen height.
void TileRows(int sourceTop, int sourceLeft, int totalHeight, int cellWidth, int cellHeight, int x, int y,
              int graph, int flipX, int flipY);

}  // namespace YMB::Draw
