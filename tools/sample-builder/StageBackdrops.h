#pragma once
// A stage's own backdrop: a long sky over hills and a middle layer of
// pillars, both in the stage's colour and labelled with its number, shown
// over every room of its map. Stages that have no backdrop of their own
// otherwise show black behind their chips.

#include <cstdint>

#include "SampleStep.h"
#include "world/map/StageFileWriter.h"

namespace sample {

// The test stages (91 on) show stage 3's backdrop: their own numbers would
// name other pictures.
inline constexpr int kBorrowedBackdrop = 3;

// The graphic numbers of the two pictures ("data/common/graphic/bg/bgNNN.bmp").
int StageSkyGraphic(int stage);
int StagePillarsGraphic(int stage);

// Map layers 5 to 7 over the whole map: the sky at half the view's speed,
// the pillars at four tenths, no short layer.
void FillStageBackdrop(YMB::StageFile::Image& image, int stage);
// The same over one room's cells only.
void FillStageBackdropRoom(YMB::StageFile::Image& image, int stage, int column, int row, int columns, int rows);

// Writes both pictures.
void WriteStageBackdrop(const Context& context, int stage, std::uint32_t colour);

}  // namespace sample
