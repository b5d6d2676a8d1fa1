#pragma once
// The sample stage's background commands (map layers 5 to 7) and its
// background event cells, laid over whatever rooms the stage has.

#include "stage-file-writer/StageFileWriter.h"

namespace sample {

// Fills every room (20 x 16 cells) of the map: the first room a parallax
// room, then a fog room with other pictures, then a rain room, repeating.
void FillBackgroundLayers(YMB::StageFile::Image& image);

}  // namespace sample
