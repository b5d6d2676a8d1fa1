/*
 * Hands the map effect draw to the stage drawing code, arguments unchanged.
 */
#include "world/StageStandIn.h"

#include "app/stagedraw/MapEffectSurface.h"
#include "world/ICtxDraw.h"

namespace YMB {

void Stage::DrawMapEffectSurface(ICtxDraw& ctx, int a, int b, int c) { Draw::MapEffectSurface(ctx, a, b, c); }

}  // namespace YMB
