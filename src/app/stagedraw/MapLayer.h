#pragma once
// The parallax background layers: each scrolls at its own rate, wraps
// horizontally (and vertically with c_scroll_y), bends under its wave,
// changes picture in some bosses' last phase and slides with the room in the
// room transitions.

#include <cstddef>
#include <span>
#include <vector>

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

enum class LayerKind : int { Long = 0, Middle = 1, Short = 2, MiddleLong = 105 };

// Pictures with an id of 800 or more are fixed: drawn without scrolling.
inline constexpr int kFixedLayerId = 800;

// The layer's slot in the fields' per-layer display records.
std::size_t LayerSlot(LayerKind kind);

// The display step's half of a layer task, once a world frame for each layer
// the draw pass would show, in the draw order, drawn or not: the flicker,
// boss 11500's cross-fade, the special layer's position and its noise rows'
// random shifts. MapLayer draws what it left.
void AdvanceMapLayer(StageDrawContext& world, LayerKind kind);

// The layer task's draw; base x and y are the quake offsets divided by the
// layer's rate. Changes nothing but the screen.
void MapLayer(StageDrawContext& world, LayerKind kind, int baseX, int baseY);

// The frame of an animated background picture.
int AnimatedLayerGraph(StageDrawContext& world, int id, int picture);

// The final boss's vertically scrolling background, drawn in the place of the
// wrap while the stage's special-long-layer flag is set; position is the
// truncated special position, a rate of 0 counts as 1. Its noise rows take
// the shifts in order (rows past their end unshifted).
void MapLayerSpecial(StageDrawContext& world, int picture, int secondPicture, int position, float rate,
                     std::span<const int> noiseShifts = {});
// The random shifts of every noise row MapLayerSpecial draws with the same
// arguments, drawn from System::Rand now, in the order the rows are drawn.
std::vector<int> SpecialNoiseShifts(StageDrawContext& world, int picture, int secondPicture, int position,
                                    float rate);

// The picture wrapped at width, shifted by the offset divided by the rate
// (0 counts as 1); a width below 1 (a missing picture) draws nothing.
void MapLayerWrap(WaveRecord* wave, int picture, int transparent, bool enabled, int x, int y, float rate,
                  int width, int baseX, int baseY, bool verticalLoop);

}  // namespace YMB::Draw
