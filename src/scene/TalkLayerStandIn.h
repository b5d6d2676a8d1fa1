#pragma once
// What the layer tasks call of the scenes outside stage play: the demo
// backdrops.

namespace YMB {
class ICtxDraw;
}  // namespace YMB

namespace YMB::Demo {

void DrawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY);
void DemoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY);

}  // namespace YMB::Demo
