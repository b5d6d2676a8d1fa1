#include "StageBackdrops.h"

#include <string>

#include "LabelFont.h"

namespace sample {
namespace {

// A packed background command: rate tenths, layer mode, effect code, graphic.
constexpr std::int32_t Command(int rateTenths, int mode, int effect, int graphic) {
  return -(rateTenths * 10'000'000 + mode * 1'000'000 + effect * 1000 + graphic);
}

std::uint32_t Percent(std::uint32_t colour, int percent) {
  const auto channel = [&](int shift) {
    const int value = static_cast<int>((colour >> shift) & 0xFF) * percent / 100;
    return static_cast<std::uint32_t>(value > 255 ? 255 : value) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// The sky in the stage's colour over hills, with the stage number large on it.
Picture Sky(int stage, std::uint32_t colour) {
  Picture picture(1280, 480);
  for (int y = 0; y < 480; ++y) picture.fillRect(0, y, 1280, 1, Percent(colour, 20 + y * 50 / 480));
  // Hills as a zigzag, shifted by the stage.
  for (int x = 0; x < 1280; x += 4) {
    const int phase = (x * 7 + stage * 37) % 160;
    const int height = 90 + (phase < 80 ? phase : 160 - phase);
    picture.fillRect(x, 480 - height, 4, height, Percent(colour, 45));
  }
  for (int copy = 0; copy < 2; ++copy)
    DrawLabel(picture, 200 + copy * 640, 80, "STAGE " + std::to_string(stage), Percent(colour, 90), 8);
  return picture;
}

// Pillars in the stage's colour over pure black (the kit's transparent
// colour), each with the stage number.
Picture Pillars(int stage, std::uint32_t colour) {
  Picture picture(640, 480, 0x000000);
  for (int x = 60; x + 40 <= 640; x += 160) {
    picture.fillRect(x, 220, 40, 260, Percent(colour, 55));
    picture.fillRect(x - 10, 210, 60, 14, Percent(colour, 75));
    DrawLabel(picture, x + 8, 240, std::to_string(stage), Percent(colour, 110), 3);
  }
  return picture;
}

}  // namespace

int StageSkyGraphic(int stage) { return 240 + stage; }
int StagePillarsGraphic(int stage) { return 260 + stage; }

void FillStageBackdrop(YMB::StageFile::Image& image, int stage) {
  FillStageBackdropRoom(image, stage, 0, 0, image.width, image.height);
}

void FillStageBackdropRoom(YMB::StageFile::Image& image, int stage, int left, int top, int columns, int rows) {
  for (int row = top; row < top + rows && row < image.height; ++row) {
    for (int column = left; column < left + columns && column < image.width; ++column) {
      image.at(5, column, row) = Command(5, 0, 0, StageSkyGraphic(stage));
      image.at(6, column, row) = Command(4, 0, 0, StagePillarsGraphic(stage));
      image.at(7, column, row) = -1;
    }
  }
}

void WriteStageBackdrop(const Context& context, int stage, std::uint32_t colour) {
  const std::string folder = "data/common/graphic/bg/bg";
  WriteFile(context, folder + std::to_string(StageSkyGraphic(stage)) + ".bmp", EncodeBmp(Sky(stage, colour)));
  WriteFile(context, folder + std::to_string(StagePillarsGraphic(stage)) + ".bmp", EncodeBmp(Pillars(stage, colour)));
}

}  // namespace sample
