#pragma once
// The background layers' flicker: a brightness that falls for four counts of
// the animation counter and rises for four, restarting at 1 every eight. The
// stage's flicker flag makes every layer flicker; backgrounds 302 to 304 and
// 402 flicker on their own. The display step advances it once for each pass
// of each layer and keeps the brightness each pass shows; the drawing sets it.

#include <optional>

#include "app/stagedraw/MapLayer.h"

namespace YMB::Draw {

// Advances the flicker for one pass of a layer (the first: the room shown or
// being left; the second: the room entered, by its incoming id) and answers
// the brightness that pass shows, none where the layer does not flicker.
std::optional<float> StepLayerFlicker(StageDrawContext& world, LayerKind kind, bool firstPass, int id);

// Sets the brightness a pass shows, and takes it off again after the pass.
void ApplyLayerFlicker(const std::optional<float>& gray);
void EndLayerFlicker(const std::optional<float>& gray);

}  // namespace YMB::Draw
