#pragma once
// Stage 5's weather and scenery: snow over the volley room (the background
// command that starts the snow field, over the stage's own far picture) and
// a torch burning on its floor.

#include "StageLayout.h"

namespace sample {

void AddSnowAndTorch(YMB::StageFile::Image& image, const StageRoom& room, int floorRow);

}  // namespace sample
