/*
 * Empty bodies: both backdrop calls return without drawing or changing anything.
 */
#include "scene/TalkLayerStandIn.h"

namespace YMB {

void Demo::DrawWrapScrollX(ICtxDraw&, int, int, int, int, int) {}
void Demo::DemoPlayerEvent(ICtxDraw&, int, int) {}

}  // namespace YMB
