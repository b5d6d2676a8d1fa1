#pragma once
// Stand-ins for the story scenes' talk window and demo backdrops that the
// layer tasks call, until the scenes land.

namespace YMB {
class ICtx;
class ICtxDraw;
}  // namespace YMB

namespace YMB::Talk {

// A talk runs (the talk driver has one open).
bool IsTalkActive();
bool IsTalkWindowShown();
void UpdateTalk(ICtx& ctx);
void DrawTalk(ICtxDraw& ctx);

}  // namespace YMB::Talk

namespace YMB::Demo {

void DrawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY);
void DemoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY);

}  // namespace YMB::Demo
