#pragma once
// What the layer tasks call of the scenes outside stage play: the talk
// window (a stand-in until the talk system lands) and the demo backdrops.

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
