#pragma once
// Stand-ins for the story scenes' demo backdrops that the layer tasks call,
// until the scenes land.

namespace YMB {
class ICtxDraw;
}  // namespace YMB

namespace YMB::Demo {

void DrawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY);
void DemoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY);

}  // namespace YMB::Demo
