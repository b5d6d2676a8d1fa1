#include "scene/TalkLayerStandIn.h"

namespace YMB {

bool Talk::IsTalkActive() { return false; }
bool Talk::IsTalkWindowShown() { return false; }
void Talk::UpdateTalk(ICtx&) {}
void Talk::DrawTalk(ICtxDraw&) {}
void Demo::DrawWrapScrollX(ICtxDraw&, int, int, int, int, int) {}
void Demo::DemoPlayerEvent(ICtxDraw&, int, int) {}

}  // namespace YMB
