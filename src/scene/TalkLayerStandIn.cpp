#include "scene/TalkLayerStandIn.h"

#include "app/draw/DrawTiles.h"
#include "app/stagedraw/PlayerPose.h"
#include "world/ICtxDraw.h"

namespace YMB {

// The demo map-chip layer's strip is the chip sheet, at rate 1 with its
// transparent colour, shaken with the world.
void Demo::DrawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY) {
  Draw::DrawWrapScrollX(ctx.stagePictures().chipSheet, wrapWidth, sourceY, offset, 1, 1, quakeX, quakeY);
}

void Demo::DemoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY) { Draw::PlayerSprite(ctx, quakeX, quakeY); }

}  // namespace YMB
