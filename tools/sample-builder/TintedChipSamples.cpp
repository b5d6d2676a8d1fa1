// The chip sheets of stages 4, 6, 7 and 8 ("mapchip004.bmp" and on): their
// maps are laid out on stage 1's chips, so each sheet is stage 1's redrawn
// in the stage's own colour, its plain chips labelled with the stage's
// number, with the same transparent-chip table. Chip set 7 also animates
// its long layer through three more pictures ("bg/bg071.bmp" to "bg073")
// and has breakable blocks of its own ("block_007.bmp", which the second
// and third characters load without falling back to "block.bmp").
#include <algorithm>
#include <cstdio>
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "Stage1Chips.h"

namespace sample {
namespace {

constexpr int kChip = 32;
constexpr std::uint32_t kTransparent = 0x000000;

struct TintedStage {
  int stage;
  std::uint32_t colour;
};

constexpr TintedStage kStages[] = {
    {4, 0x78A040},  // the field: moss green
    {6, 0xC04848},  // the sword fighter's keep: crimson
    {7, 0xC89840},  // the gimmicks' works: brass
    {8, 0x90B0E0},  // the wind caster's heights: pale sky
};

// Chips the maps use by name (row x 10000 + column): ladder, needles, ice,
// shutter, boss door, grass. They keep their look, without a label.
constexpr int kNamedChips[] = {10002, 10003, 20004, 30007, 40008, 50009};

bool Named(int row, int column) {
  return std::find(std::begin(kNamedChips), std::end(kNamedChips), row * 10000 + column) != std::end(kNamedChips);
}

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

std::uint32_t Lighter(std::uint32_t colour) {
  const auto channel = [&](int shift) { return std::min<std::uint32_t>(Channel(colour, shift) * 3 / 2 + 40, 255) << shift; };
  return channel(16) | channel(8) | channel(0);
}

Picture TintedSheet(const TintedStage& stage) {
  Picture sheet = Stage1ChipSheet();
  for (std::uint32_t& pixel : sheet.pixels) pixel = Tinted(pixel, stage.colour);
  const std::string number = std::to_string(stage.stage);
  for (int row = 0; row < sheet.height / kChip; ++row)
    for (int column = 0; column < sheet.width / kChip; ++column)
      if (!Named(row, column)) DrawLabel(sheet, column * kChip + 12, row * kChip + 13, number, Lighter(stage.colour), 1);
  return sheet;
}

// Three frames of a banded backdrop whose bands move down a step each.
Picture AnimatedBackdrop(std::uint32_t colour, int frame) {
  Picture picture(1280, 480, Tinted(0x202020, colour));
  for (int y = frame * 8; y < 480; y += 32) picture.fillRect(0, y, 1280, 6, Tinted(0x606060, colour));
  DrawLabel(picture, 16, kLabelTop, "STAGE 7", Lighter(colour), 3);
  return picture;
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
  for (const TintedStage& stage : kStages) {
    char name[64];
    std::snprintf(name, sizeof name, "data/common/graphic/mapchip/mapchip%03d.bmp", stage.stage);
    WriteFile(context, name, EncodeBmp(TintedSheet(stage)));
    std::snprintf(name, sizeof name, "data/graphic/mapchip/transchip%03d.dat", stage.stage);
    WriteFile(context, name, Stage1TransChipTable());
  }
  for (int frame = 1; frame <= 3; ++frame) {
    char name[64];
    std::snprintf(name, sizeof name, "data/common/graphic/bg/bg07%d.bmp", frame);
    WriteFile(context, name, EncodeBmp(AnimatedBackdrop(0xC89840, frame)));
  }
  WriteFile(context, "data/common/graphic/mapchip/block_007.bmp", EncodeBmp(Blocks(0xC89840)));
}

}  // namespace

YMB_SAMPLE_STEP("stage-chip-tints", WriteTintedChipSamples);

}  // namespace sample
