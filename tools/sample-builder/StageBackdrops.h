#pragma once
// A stage's own backdrop: the place it is set in (backdrops/Sceneries.h), a
// far picture scrolled by the long layer and a nearer one by the middle
// layer, shown over every room of its map. Stages that have no backdrop of
// their own otherwise show black behind their chips.

#include <cstdint>

#include "SampleStep.h"
#include "backdrops/Sceneries.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {

// The test stages (91 on) show stage 3's backdrop: their own numbers would
// name other pictures.
inline constexpr int kBorrowedBackdrop = 3;

// Where stages 2 to 17 are set; stage 1 and the opening have pictures of
// their own (BackgroundSamples.cpp, OpeningStageSamples.cpp).
Scenery StageScenery(int stage);

// The graphic numbers of the two pictures ("data/common/graphic/bg/bgNNN.bmp").
int StageSkyGraphic(int stage);
int StagePillarsGraphic(int stage);

// The packed background command that shows a picture at a rate (in tenths).
constexpr std::int32_t BackdropCommand(int rateTenths, int graphic) { return -(rateTenths * 10'000'000 + graphic); }

// Rate 0 takes each layer's own divisor: the long layer's far picture (two
// screens wide) then drifts at an eighth of the view's speed and the middle
// layer's near one (a screen wide) at a third. A written rate below one
// would not do: a picture a screen wide would slide the wrong way and be
// read past its edge (a smeared band of its first column across the sky),
// a wider one would race ahead of the view; and a rate of ten tenths or
// more marks the cell as a background script's.
inline constexpr int kLayerDefaultRate = 0;

// Map layers 5 to 7 over the whole map: the far picture and the near one at
// their layers' own rates, no short layer.
void FillStageBackdrop(YMB::StageFile::Image& image, int stage);
// The same over one room's cells only.
void FillStageBackdropRoom(YMB::StageFile::Image& image, int stage, int column, int row, int columns, int rows);

// The lights that drift at the far picture's rate (kinds 5020 to 5039) stand
// on a map row: a light centres on its cell's top-left corner and its flames
// burn about 36 pixels below that, so with the 16 rows the view hides at the
// top their flames end just above this row of the far picture, wherever the
// light drifts to across it.
inline constexpr int kCandleRow = 8;
inline constexpr int kHighCandleRow = 4;  // the tower's second light
constexpr int CandleLedgeTop(int mapRow) { return mapRow * 32 + 32; }

// A ledge across the whole far picture at each height the stage's far lights
// burn at, so every flame rests on it: a light moving at the far layer's
// rate sits wherever the view first met it, so only a ledge as wide as the
// picture is sure to be under it.
void AddCandleLedges(Picture& far, int stage);

// Writes both pictures of the stage's place.
void WriteStageBackdrop(const Context& context, int stage);

}  // namespace sample
