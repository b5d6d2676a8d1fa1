// The chip sheets of stages 4, 6, 7 and 8 ("mapchip004.bmp" and on): their
// maps are laid out on stage 1's chips, so each sheet is stage 1's redrawn
// in the stage's stone (StageFloors.h), with the same transparent-chip
// table. Chip set 7 also loads three more long-layer frames ("bg/bg071.bmp"
// to "bg073": the works with their gears turning) and has breakable blocks
// of its own ("block_007.bmp", which the second and third characters load
// without falling back to "block.bmp").
#include <algorithm>
#include <cstdio>
#include <string>

#include "SampleStep.h"
#include "Stage1Chips.h"
#include "StageBackdrops.h"
#include "StageFloors.h"
#include "backdrops/Sceneries.h"

namespace sample {
namespace {

constexpr int kChip = 32;
constexpr std::uint32_t kTransparent = 0x000000;

constexpr int kTintedStages[] = {4, 6, 7, 8};

std::uint32_t Channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// The pixel's brightness carried over into the stage's colour; the
// transparent colour stays as it is, and nothing else becomes it.
std::uint32_t Tinted(std::uint32_t pixel, std::uint32_t colour) {
  if (pixel == kTransparent) return pixel;
  const std::uint32_t light = (Channel(pixel, 16) * 3 + Channel(pixel, 8) * 6 + Channel(pixel, 0)) / 10;
  const auto channel = [&](int shift) {
    const std::uint32_t value = Channel(colour, shift) * (90 + light * 230 / 255) / 255;
    return std::min<std::uint32_t>(value, 255) << shift;
  };
  const std::uint32_t tinted = channel(16) | channel(8) | channel(0);
  return tinted == kTransparent ? 0x010101 : tinted;
}

Picture TintedSheet(int stage) {
  Picture sheet = Stage1ChipSheet();
  for (std::uint32_t& pixel : sheet.pixels) pixel = Tinted(pixel, StageFloorColour(stage));
  return sheet;
}

// Four 32 x 32 frames, one a row: a lit block cracking further each frame.
Picture Blocks(std::uint32_t colour) {
  Picture sheet(kChip, kChip * 4, kTransparent);
  for (int frame = 0; frame < 4; ++frame) {
    const int top = frame * kChip;
    sheet.fillRect(1, top + 1, kChip - 2, kChip - 2, Tinted(0x909090, colour));
    sheet.fillRect(1, top + 1, kChip - 2, 2, Tinted(0xE0E0E0, colour));
    sheet.fillRect(1, top + kChip - 3, kChip - 2, 2, Tinted(0x404040, colour));
    for (int crack = 0; crack < frame * 6; ++crack) sheet.at(6 + crack, top + 6 + crack * 3 / 4) = Tinted(0x303030, colour);
  }
  return sheet;
}

void WriteTintedChipSamples(const Context& context) {
  for (const int stage : kTintedStages) {
    char name[64];
    std::snprintf(name, sizeof name, "data/common/graphic/mapchip/mapchip%03d.bmp", stage);
    WriteFile(context, name, EncodeBmp(TintedSheet(stage)));
    std::snprintf(name, sizeof name, "data/graphic/mapchip/transchip%03d.dat", stage);
    WriteFile(context, name, Stage1TransChipTable());
  }
  for (int frame = 1; frame <= 3; ++frame) {
    char name[64];
    std::snprintf(name, sizeof name, "data/common/graphic/bg/bg07%d.bmp", frame);
    Picture far = WorksFar(frame * 0.12);
    AddCandleLedges(far, 7);
    WriteFile(context, name, EncodeBmp(far));
  }
  WriteFile(context, "data/common/graphic/mapchip/block_007.bmp", EncodeBmp(Blocks(0xC89840)));
}

}  // namespace

YMB_SAMPLE_STEP("stage-chip-tints", WriteTintedChipSamples);

}  // namespace sample
