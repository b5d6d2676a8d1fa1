/*
 * Empty bodies: calls are accepted and nothing is drawn.
 */
#include "world/layer/DrawStandIns.h"

namespace YMB::LayerDraw {

void MapEffect(ICtxDraw&, int, int, int, int, int) {}
void ShotEffect(ICtxDraw&, int) {}

}  // namespace YMB::LayerDraw
