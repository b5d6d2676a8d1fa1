#include "world/StageStandIn.h"

namespace YMB {


void Stage::DrawMapEffectSurface(ICtxDraw&, int, int, int) {}
void Stage::StartSweatEffect() {}

}  // namespace YMB
