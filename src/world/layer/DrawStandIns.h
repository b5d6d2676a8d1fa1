#pragma once
// Stand-ins for the shell's drawing routines the layer tasks call that have
// not landed yet: the map effects and the shot effects.

namespace YMB {
class ICtxDraw;
}

namespace YMB::LayerDraw {

void MapEffect(ICtxDraw& ctx, int scrollX, int scrollY, int quakeX, int quakeY, int effect);
void ShotEffect(ICtxDraw& ctx, int argument);

}  // namespace YMB::LayerDraw
