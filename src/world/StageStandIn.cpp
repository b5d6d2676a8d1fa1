#include "world/StageStandIn.h"

namespace YMB {


void Stage::DrawMapEffectSurface(ICtxDraw&, int, int, int) {}

}  // namespace YMB
