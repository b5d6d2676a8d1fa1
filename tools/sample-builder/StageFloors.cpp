#include "StageFloors.h"

#include "figures/Canvas.h"
#include "figures/ChipTexture.h"

namespace sample {

namespace {

constexpr int kChip = 32;
constexpr int kSheetColumns = 16;
constexpr int kSheetRows = 8;

ChipLook LookOf(int row, int column) {
  switch (row * 10000 + column) {
    case 10002: return ChipLook::Ladder;
    case 10003: return ChipLook::Needles;
    case 20004: return ChipLook::Ice;
    case 30007: return ChipLook::Shutter;
    case 40008: return ChipLook::BossDoor;
    case 50009: return ChipLook::Grass;
    case kSconceLeftChip: return ChipLook::SconceLeft;
    case kSconceRightChip: return ChipLook::SconceRight;
    case kPostLeftChip: return ChipLook::PostLeft;
    case kPostRightChip: return ChipLook::PostRight;
    case kPostFootLeftChip: return ChipLook::PostFootLeft;
    case kPostFootRightChip: return ChipLook::PostFootRight;
    default: return row == 0 ? ChipLook::Brick : ChipLook::Stone;
  }
}

}  // namespace

std::uint32_t StageFloorColour(int stage) {
  switch (stage) {
    case 4: return 0x9A6A44;   // earth under the meadow's green
    case 6: return 0x8A8498;   // slate against the red sky
    case 7: return 0x8890A0;   // steel plates in the brass works
    case 8: return 0x5A5070;   // dark rock over the white cloud sea
    case 9: return 0x8A4A3A;   // red sandstone on the pale dunes
    case 10: return 0x44587A;  // blue stone on the glacier's white
    case 11: return 0xA08060;  // warm stone inside the green tower
    case 12: return 0xB09888;  // pale stone among the dark thorns
    case 13: return 0x9890A8;  // grey stone under the night keep
    case 14: return 0xB89A70;  // sand-coloured stone above the sea
    case 15: return 0x4A3A58;  // dark slate on the golden clouds
    case 16: return 0xC8C0D0;  // marble in the dark hall
    default: return 0x3A2838;  // obsidian over the lava
  }
}

Picture StoneChipSheet(std::uint32_t stone) {
  Picture sheet(kSheetColumns * kChip, kSheetRows * kChip, kTransparent);
  for (int row = 0; row < kSheetRows; ++row) {
    for (int column = 0; column < kSheetColumns; ++column) {
      Canvas chip(sheet, column * kChip, row * kChip, kChip, kChip);
      DrawChip(chip, LookOf(row, column), stone, row * kSheetColumns + column);
    }
  }
  return sheet;
}

}  // namespace sample
