// The teleport capsule of the boss-rush room ("mapchip/capsel.bmp", 64 x 128
// frames): a glass tube between a domed cap and a pedestal, the player
// standing inside it (the hit box's rows 32 to 96). Row 0 is the open
// capsule, its two columns the glow's blink; row 1 the closed one, shutters
// down behind the glass and its lamp red.
#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 128;
constexpr std::uint32_t kMetal = 0x707888;
constexpr std::uint32_t kGlow = 0x50C8E0;
constexpr std::uint32_t kShut = 0x304858;

void Capsule(Canvas& cell, bool open, bool bright) {
  // The pedestal and the cap.
  cell.polygon({{4, 124}, {60, 124}, {54, 104}, {10, 104}}, kMetal);
  cell.rect(6, 102, 52, 4, Shade(kMetal, 1.3));
  cell.ellipse(32, 24, 27, 16, kMetal);
  cell.rect(5, 22, 54, 8, kMetal);
  cell.rect(5, 28, 54, 2, Shade(kMetal, 0.6));
  cell.disc({32, 15}, 4, open ? 0x60F060 : 0xF04040);
  // The glass tube: a glow inside while open, shutter slats when closed.
  const std::uint32_t inside = open ? (bright ? Shade(kGlow, 1.25) : kGlow) : kShut;
  cell.rect(10, 30, 44, 72, inside);
  if (open) {
    for (int y = 30; y < 102; y += 8) cell.rect(12, y, 40, 2, Mix(inside, 0xF0FFFF, bright ? 0.5 : 0.3));
  } else {
    for (int y = 34; y < 102; y += 6) cell.rect(10, y, 44, 2, Shade(kShut, 0.6));
  }
  // The glass's edges and a highlight down its left.
  cell.rect(10, 30, 2, 72, Shade(kMetal, 1.2));
  cell.rect(52, 30, 2, 72, Shade(kMetal, 0.8));
  cell.rect(16, 34, 3, 64, Mix(inside, 0xFFFFFF, 0.6));
  cell.shadeDrawn(0.25, open ? 3 : 5);
  cell.outline(0x141018);
}

void WriteCapsuleSamples(const Context& context) {
  Picture sheet(kWidth * 2, kHeight * 2, kTransparent);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      Canvas cell(sheet, column * kWidth, row * kHeight, kWidth, kHeight);
      Capsule(cell, row == 0, column == 1);
    }
  WriteFile(context, "data/common/graphic/mapchip/capsel.bmp", EncodeBmp(sheet));
}

}  // namespace

YMB_SAMPLE_STEP("stage7-capsule", WriteCapsuleSamples);

}  // namespace sample
