// The sample stage's backgrounds: commands over each room and the pictures
// and sounds they name. Long pictures are 1280 wide (beyond the 650-pixel
// rule, so they span their width), short ones 640; the middle and short
// layers are drawn with pure black as the transparent colour.
#include <cmath>
#include <string>

#include "BackgroundSamples.h"
#include "StageLayout.h"
#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

constexpr int kRoomColumns = 20;
constexpr int kRoomRows = 16;
constexpr std::uint32_t kClear = 0x000000;  // the kit skips pure black

// A packed command: rate tenths, layer mode, effect code, graphic number.
constexpr std::int32_t Command(int rateTenths, int mode, int effect, int graphic) {
  return -(rateTenths * 10'000'000 + mode * 1'000'000 + effect * 1000 + graphic);
}

struct RoomCommands {
  std::int32_t longLayer;
  std::int32_t middleLayer;
  std::int32_t shortLayer;
};

// The parallax room: the long picture at divisor 0.5 and the middle one
// with code 100 (the fire); the fog room (code 600) with other pictures for
// the transition; the rain room (code 650). The second and third characters
// take a picture from their own folder first, where "bg002.bmp" is a
// background object's lantern, so the parallax sky is number 5.
constexpr int kParallaxSky = 5;
constexpr RoomCommands kRooms[] = {
    {Command(5, 0, 0, kParallaxSky), Command(4, 5, 100, 12), -1},
    {Command(5, 0, 0, 3), Command(4, 0, 600, 13), Command(0, 0, 0, 14)},
    {Command(5, 0, 650, 4), Command(4, 0, 0, 12), -1},
};

void FillCells(YMB::StageFile::Image& image, int left, int top, int columns, int rows, const RoomCommands& commands) {
  for (int row = top; row < top + rows && row < image.height; ++row) {
    for (int column = left; column < left + columns && column < image.width; ++column) {
      image.at(5, column, row) = commands.longLayer;
      image.at(6, column, row) = commands.middleLayer;
      image.at(7, column, row) = commands.shortLayer;
    }
  }
}

void FillRoom(YMB::StageFile::Image& image, int room, const RoomCommands& commands) {
  FillCells(image, room * kRoomColumns, 0, kRoomColumns, kRoomRows, commands);
}

// The rain room's map events: start the rain (150) and mark it here (101) on
// its floor, where the view's corner never reads a command.
void PlaceRainEvents(YMB::StageFile::Image& image, int column, int row) {
  if (column + 1 >= image.width || row >= image.height) return;
  image.at(7, column, row) = 150'000;
  image.at(7, column + 1, row) = 101'000;
}

// A sky fading down to a horizon with hills; wide enough to scroll.
Picture LongPicture(int width, std::uint32_t top, std::uint32_t bottom, int hillSeed) {
  Picture picture(width, 480);
  for (int y = 0; y < 480; ++y) {
    const double t = y / 479.0;
    const auto mix = [&](int shift) {
      const double a = (top >> shift) & 0xFF;
      const double b = (bottom >> shift) & 0xFF;
      return static_cast<std::uint32_t>(a + (b - a) * t) << shift;
    };
    picture.fillRect(0, y, width, 1, mix(16) | mix(8) | mix(0));
  }
  for (int x = 0; x < width; ++x) {
    const double phase = 2.0 * 3.14159265358979 * x / width;
    const int height = static_cast<int>(120 + 50 * std::sin(phase * (2 + hillSeed)) + 25 * std::sin(phase * 7));
    picture.fillRect(x, 480 - height, 1, height, 0x304830 + static_cast<std::uint32_t>(hillSeed) * 0x081008);
  }
  return picture;
}

// Nearer shapes over the transparent key: trees or pillars.
Picture LayerShapes(int width, int spacing, int shapeWidth, int shapeTop, std::uint32_t color) {
  Picture picture(width, 480, kClear);
  for (int x = spacing / 2; x + shapeWidth <= width; x += spacing) {
    picture.fillRect(x, shapeTop, shapeWidth, 480 - shapeTop, color);
    picture.fillRect(x - shapeWidth / 2, shapeTop, shapeWidth * 2, shapeWidth / 2, color + 0x101010);
  }
  return picture;
}

// Slanted rain strips: row 0 of 32 x 32 cells, row 1 of 32 x 64.
Picture RainPicture() {
  Picture picture(256, 96, kClear);
  for (int cell = 0; cell < 8; ++cell) {
    for (int i = 0; i < 24; ++i) {
      picture.at(cell * 32 + 20 - i / 2, 4 + i) = 0xA0B0D0;
      if (i < 20) picture.at(cell * 32 + 16 - i / 2, 40 + i * 2) = 0xC0D0F0;
    }
  }
  return picture;
}

std::vector<std::int16_t> Noise(double seconds, int seed, double level) {
  const int frames = static_cast<int>(seconds * 22050);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
  double low = 0.0;
  for (int i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;
    const double white = static_cast<double>(state >> 16) / 32768.0 - 1.0;
    low += (white - low) * 0.2;
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(low * level);
  }
  return samples;
}

void BuildBackgroundSamples(const Context& context) {
  const std::string bg = "data/common/graphic/bg/";
  WriteFile(context, bg + "bg005.bmp", EncodeBmp(LongPicture(1280, 0x3060C0, 0xA0C8F0, 0)));
  WriteFile(context, bg + "bg003.bmp", EncodeBmp(LongPicture(1280, 0x402060, 0xD08060, 1)));
  WriteFile(context, bg + "bg004.bmp", EncodeBmp(LongPicture(640, 0x202830, 0x505860, 2)));
  WriteFile(context, bg + "bg012.bmp", EncodeBmp(LayerShapes(1280, 160, 24, 260, 0x284020)));
  WriteFile(context, bg + "bg013.bmp", EncodeBmp(LayerShapes(640, 128, 32, 200, 0x403838)));
  WriteFile(context, bg + "bg014.bmp", EncodeBmp(LayerShapes(640, 320, 48, 380, 0x181818)));
  WriteFile(context, "data/common/graphic/effect/rain.bmp", EncodeBmp(RainPicture()));

  const std::string sound = "data/common/sound/";
  WriteFile(context, sound + "fire_loop.wav", EncodeWav(Noise(1.0, 1, 5000.0), 1, 22050));
  WriteFile(context, sound + "rain_loop.wav", EncodeWav(Noise(1.0, 2, 3000.0), 1, 22050));
  WriteFile(context, sound + "tick.wav", EncodeWav(Blip(0.03, 1800, 1800, true), 1, 22050));
  WriteFile(context, sound + "warning.wav", EncodeWav(Blip(0.4, 900, 500, true), 1, 22050));
  // A short tune per boss-tune name.
  WriteMusic(context, "boss_normal", Arpeggio({0, 3, 7, 10, 7, 3}, 0.2, 1), 0);
  WriteMusic(context, "boss_kolve_n", Arpeggio({0, 5, 8, 12, 8, 5}, 0.2, 1), 0);
  WriteMusic(context, "boss_kolvenar", Arpeggio({0, 1, 5, 8, 12, 13}, 0.2, 1), 0);
  WriteMusic(context, "boss_halvorna", Arpeggio({0, 2, 3, 7, 8, 12}, 0.2, 1), 0);
  WriteMusic(context, "talk013", Arpeggio({0, 4, 7, 4}, 0.3, 1), 0);
  // The stage-clear fanfare, played once.
  WriteMusic(context, "clear", Arpeggio({0, 4, 7, 12, 16, 12, 19, 24}, 0.15, 1), 0);
}

}  // namespace

void FillBackgroundLayers(YMB::StageFile::Image& image) {
  const int rooms = (image.width + kRoomColumns - 1) / kRoomColumns;
  for (int room = 0; room < rooms; ++room) FillRoom(image, room, kRooms[room % std::size(kRooms)]);
  for (int room = 2; room < rooms; room += static_cast<int>(std::size(kRooms)))
    if (image.height >= 15) PlaceRainEvents(image, room * kRoomColumns + 2, 14);
}

// Stage 1's rooms, in both bands: the start room shows the parallax, the
// ladder room the fog with other pictures (so the way down is a transition
// between pictures), the hall and the boss room the rain.
void DecorateWithBackgrounds(YMB::StageFile::Image& image, const StageLayout& layout) {
  struct RoomLook {
    const char* room;
    const RoomCommands& commands;
    bool rainEvents;
  };
  const RoomLook looks[] = {
      {"start", kRooms[0], false}, {"ladder", kRooms[1], false}, {"hall", kRooms[2], true}, {"boss", kRooms[2], false}};
  for (const RoomLook& look : looks) {
    const StageRoom& room = layout.room(look.room);
    FillCells(image, room.column, room.row, room.columns, room.rows, look.commands);
    if (look.rainEvents) PlaceRainEvents(image, room.column + 2, room.row + 14);
  }
}
YMB_STAGE_DECORATOR("backgrounds", DecorateWithBackgrounds);

YMB_SAMPLE_STEP("35-backgrounds", BuildBackgroundSamples);

}  // namespace sample
