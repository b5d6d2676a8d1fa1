#pragma once
// The hurry blocks and hurry text, the timer and the score panel that some
// stages show over the map.

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw::Panels {

void HurryBlocks(StageDrawContext& world);
// The sliding "hurry" text, shown on drawn frames only while it blinks.
void HurryText(StageDrawContext& world);
void Timer(StageDrawContext& world);
void Score(StageDrawContext& world);

}  // namespace YMB::Draw::Panels
