/*
 * Defines a five-argument MapLayerSpecial whose empty body draws nothing.
 */
#include "app/stagedraw/MapLayer.h"

namespace YMB::Draw {

void MapLayerSpecial(StageDrawContext&, int, int, int, float) {}

}  // namespace YMB::Draw
