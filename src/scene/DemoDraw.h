#pragma once
// What the layer tasks of the scenes outside stage play draw: the demo
// map-chip backdrop strip and the demo player figure.

namespace YMB {
class ICtxDraw;
}  // namespace YMB

namespace YMB::Demo {

void DrawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY);
void DemoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY);

}  // namespace YMB::Demo
