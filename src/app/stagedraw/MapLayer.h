#pragma once
// The parallax background layers: each scrolls at its own rate, wraps
// horizontally (and vertically with c_scroll_y), bends under its wave,
// changes picture in some bosses' last phase and slides with the room in the
// room transitions.

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

enum class LayerKind : int { Long = 0, Middle = 1, Short = 2, MiddleLong = 105 };

// Pictures with an id of 800 or more are fixed: drawn without scrolling.
inline constexpr int kFixedLayerId = 800;

// The layer task's draw; base x and y are the quake offsets divided by the
// layer's rate.
void MapLayer(StageDrawContext& world, LayerKind kind, int baseX, int baseY);

// The frame of an animated background picture.
int AnimatedLayerGraph(StageDrawContext& world, int id, int picture);

// The picture wrapped at width, shifted by the offset divided by the rate
// (0 counts as 1); a width below 1 (a missing picture) draws nothing.
// The final boss's vertically scrolling background, drawn in the place of the
// wrap while the stage's special-long-layer flag is set; position is the
// truncated special position, a rate of 0 counts as 1.
void MapLayerSpecial(StageDrawContext& world, int picture, int secondPicture, int position, float rate);

void MapLayerWrap(WaveRecord* wave, int picture, int transparent, bool enabled, int x, int y, float rate,
                  int width, int baseX, int baseY, bool verticalLoop);

void LayerFlicker(StageDrawContext& world, LayerKind kind, bool firstPass, int id);
void LayerFlickerReset(StageDrawContext& world, int id);
void AdvanceFlicker(StageDrawContext& world, float step);

}  // namespace YMB::Draw
