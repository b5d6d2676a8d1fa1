// The common pictures and sounds every scene loads and the kind sets, where
// no other step draws them: stand-ins of the right sizes, the shots, lights
// and pick-ups as a lit orb in every cell, the rest as outlined cells so a
// drawn cell can be told apart (the player sheets are figures/PlayerSheets.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "SampleStep.h"

namespace sample {
namespace {

// A picture whose cells of the given size are outlined and shaded by column
// and row, so the cell the game picks shows on screen.
Picture Cells(int width, int height, int cellWidth, int cellHeight, std::uint32_t base) {
  Picture picture(width, height, 0x000000);  // the kit's transparent colour
  for (int top = 0; top < height; top += cellHeight) {
    for (int left = 0; left < width; left += cellWidth) {
      const std::uint32_t shade = base + static_cast<std::uint32_t>((left / cellWidth) * 0x200000 + (top / cellHeight) * 0x2000);
      const int w = std::min(cellWidth, width - left);
      const int h = std::min(cellHeight, height - top);
      picture.fillRect(left, top, w, h, 0x202020);
      if (w > 2 && h > 2) picture.fillRect(left + 1, top + 1, w - 2, h - 2, shade & 0xFFFFFF);
      if (w > 8 && h > 8) picture.fillRect(left + w / 4, top + h / 4, w / 2, h / 2, 0x000000);
    }
  }
  return picture;
}

// For the shots, lights and pick-ups no step draws yet: a soft lit orb in
// every cell, so what the game cuts out reads as a shot or a glow in flight
// rather than a box.
Picture Orbs(int width, int height, int cellWidth, int cellHeight, std::uint32_t tint) {
  Picture picture(width, height, 0x000000);
  for (int top = 0; top + cellHeight <= height; top += cellHeight) {
    for (int left = 0; left + cellWidth <= width; left += cellWidth) {
      const double cx = left + cellWidth / 2.0;
      const double cy = top + cellHeight / 2.0;
      for (int y = top; y < top + cellHeight; ++y) {
        for (int x = left; x < left + cellWidth; ++x) {
          const double dx = (x + 0.5 - cx) / (cellWidth * 0.4);
          const double dy = (y + 0.5 - cy) / (cellHeight * 0.4);
          const double r = std::sqrt(dx * dx + dy * dy);
          if (r >= 1.0) continue;
          // A white core fading into the tint towards the rim.
          const double core = std::max(0.0, 1.0 - r / 0.45);
          const double light = 0.35 + 0.65 * (1.0 - r);
          std::uint32_t colour = 0;
          for (int shift : {16, 8, 0}) {
            const double channel = ((tint >> shift) & 0xFF) * light + 255.0 * core * 0.8;
            colour |= static_cast<std::uint32_t>(std::min(255.0, channel)) << shift;
          }
          picture.at(x, y) = colour == 0 ? 0x080808 : colour;
        }
      }
    }
  }
  return picture;
}

// The orb's colour by the file's name, so neighbouring pictures differ.
std::uint32_t TintOf(const std::string& name) {
  static constexpr std::uint32_t kTints[] = {0xF0A040, 0x40C0F0, 0xA060F0, 0x60E080, 0xF06080, 0xE0E060};
  std::uint32_t hash = 2166136261u;
  for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
  return kTints[hash % std::size(kTints)];
}

void OrbBmp(const Context& context, const std::string& path, int width, int height, int cellWidth, int cellHeight) {
  if (std::filesystem::exists(context.output / path)) return;
  WriteFile(context, path, EncodeBmp(Orbs(width, height, cellWidth, cellHeight, TintOf(path))));
}

// A stand-in only where no earlier step drew the real picture: the gauges,
// bars and cursor pictures of the drawing and menu steps would otherwise be
// painted over by flat cells.
void Bmp(const Context& context, const std::string& path, int width, int height, int cellWidth, int cellHeight,
         std::uint32_t base) {
  if (std::filesystem::exists(context.output / path)) return;
  WriteFile(context, path, EncodeBmp(Cells(width, height, cellWidth, cellHeight, base)));
}

std::vector<std::int16_t> Click(int length) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i / 20 % 2 ? 4000 : -4000) * (length - i) / length);
  return samples;
}

void Wav(const Context& context, const std::string& path) { WriteFile(context, path, EncodeWav(Click(2205), 1, 22050)); }

struct Sized {
  const char* name;
  int width, height, cellWidth, cellHeight;
};

void BuildStageDrawingSamples(const Context& context) {
  const std::string common = "data/common/graphic/";
  // The system pictures with the sizes their readers cut them by.
  const Sized sized[] = {
      {"system/number.bmp", 120, 13, 12, 13},
      {"effect/damage_effect.bmp", 64, 64, 64, 64},    {"effect/sweat.bmp", 128, 16, 32, 16},
      {"system/bossgauge.bmp", 76, 144, 44, 144},
      {"system/bar.bmp", 219, 36, 219, 18},            {"system/gauge.bmp", 360, 360, 60, 180},
      {"shot/weapon06.bmp", 64, 64, 32, 32},
      {"effect/white.bmp", 32, 32, 32, 32},
  };
  for (const Sized& picture : sized) {
    Bmp(context, common + picture.name, picture.width, picture.height, picture.cellWidth, picture.cellHeight, 0x406080);
  }
  // The rest of the system pictures: one 64 x 64 picture of 32-pixel cells each.
  const char* plain[] = {
      "system/item_life.bmp", "system/item_weapon.bmp", "system/item_eb.bmp", "system/item_lb.bmp",
      "shot/weapon11.bmp", "shot/weapon11_2.bmp", "shot/s500.bmp", "shot/weapon04.bmp",
      "shot/weapon04_effect.bmp", "shot/s700.bmp", "shot/weapon09_wing.bmp", "shot/weapon10.bmp",
      "shot/weapon10_wing.bmp", "effect/sf_square.bmp", "effect/cross_light.bmp", "effect/zb_black.bmp",
      "effect/zb_red.bmp", "shot/weapon03b.bmp", "shot/s901.bmp", "shot/s600.bmp",
      "shot/s620.bmp", "system/menu_sel01.bmp", "system/menu_sel02.bmp",
      "system/menu_sel03.bmp", "system/menu_sel04.bmp", "system/menu_sel_normal01.bmp",
      "system/menu_sel_normal02.bmp", "system/menu_sel_normal03.bmp", "system/menu_sel_normal04.bmp",
      "effect/explosion.bmp", "effect/fire_effect.bmp", "effect/fire_effect_2.bmp", "effect/fire_effect_blue.bmp",
      "effect/wind_effect.bmp", "effect/shot_light.bmp", "effect/charge_fire.bmp", "effect/charge_light.bmp",
      "effect/change_light.bmp", "effect/cruel_light.bmp", "effect/emerald.bmp", "effect/wing.bmp",
      "effect/rain_particle.bmp",
      // Player kind 1's set and the pictures it puts in place of the common ones.
      "effect/gslash.bmp", "effect/charge_slash.bmp", "effect/gdirt.bmp", "shot/gw_p00.bmp",
      "shot/gw01.bmp", "shot/gw_p01.bmp", "shot/gw02.bmp", "shot/gw_p03.bmp", "shot/gw_p04.bmp", "shot/gw05.bmp",
      "system/bar_g.bmp", "system/gauge_g.bmp", "weapon/golvand_light.bmp",
      "effect/butterfly_light3.bmp",
  };
  for (const char* name : plain) OrbBmp(context, common + name, 64, 64, 32, 32);
  // Sheets cut wider than the others, in the cells and columns their shots
  // animate through: one blast cell stretched over a blast's length, the
  // fountain's two bubble cells, the riser's four platform cells.
  for (const char* name : {"shot/s310.bmp", "shot/s311.bmp"}) OrbBmp(context, common + name, 64, 64, 64, 64);
  OrbBmp(context, common + "shot/weapon03a.bmp", 128, 64, 64, 64);
  OrbBmp(context, common + "shot/weapon09.bmp", 256, 32, 64, 32);
  // The ice stream's sheet: two 64 x 32 shards above the stream's 32 x 32
  // cells.
  if (!std::filesystem::exists(context.output / (common + "shot/s200.bmp"))) {
    Picture stream = Orbs(128, 64, 64, 32, TintOf("shot/s200.bmp"));
    const Picture small = Orbs(128, 32, 32, 32, TintOf("shot/s200.bmp"));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 128; ++x) stream.at(x, 32 + y) = small.pixels[static_cast<std::size_t>(y) * 128 + x];
    WriteFile(context, common + "shot/s200.bmp", EncodeBmp(stream));
  }
  char name[96];
  for (int number = 1; number <= 10; ++number) {
    std::snprintf(name, sizeof name, "effect/effect_dead_%03d.bmp", number);
    OrbBmp(context, common + name, 64, 64, 32, 32);
  }
  // Player kind 2's gauges, where the drawing step has not drawn them (its
  // weapons' pictures are Kind2ShotSamples.cpp's).
  const char* edition[] = {
      "system/weapon_gauge.bmp", "system/weapon_gauge_max.bmp", "system/bossgauge_max.bmp",
      "system/bar.bmp", "system/gauge.bmp",
  };
  for (const char* file : edition) OrbBmp(context, std::string("data/graphic/") + file, 360, 360, 60, 180);

  // The common sounds in load order and the kind sets' sounds and voices.
  const char* sounds[] = {
      "pause", "dec", "jump", "jumpend", "dead", "menu", "warp", "clear_warp", "shot", "charge", "charge_max",
      "chargeshot", "button1", "cursor", "damage", "break", "nodamage", "life", "1up", "item", "shutter", "s001",
      "s003", "burn", "kevosnar", "don00", "ken02", "metal00", "storm", "icicle", "bom_set", "duska",
      "duska_charge", "dalmuth", "s002", "xanthel", "xanthel_charge", "wibbe", "water", "swing", "swing_charge",
      "swing_charge_s", "dash", "gjump", "gend", "slash_hit", "welm_laser", "freeze", "welm_warp",
  };
  for (const char* sound : sounds) {
    const std::string path = std::string("data/common/sound/") + sound + ".wav";
    // The builder's own effects of the menus stay as they are.
    if (std::filesystem::exists(context.output / path)) continue;
    Wav(context, path);
  }
  for (const char* file : {"data/sound/enemy/oil.wav", "data/sound/weapon/power35.wav", "data/sound/shot/pym_treven.wav",
                           "data/sound/weapon/gormel_panduke.wav", "data/sound/weapon/freeze04.wav"}) {
    Wav(context, file);
  }
  for (int number = 1; number <= 46; ++number) {
    std::snprintf(name, sizeof name, "data/voice/yvolde/%02d.wav", number);
    Wav(context, name);
    if (number <= 38) {
      std::snprintf(name, sizeof name, "data/voice/welmira/%02d.wav", number);
      Wav(context, name);
    }
    if (number >= 4 && number <= 25) {
      std::snprintf(name, sizeof name, "data/voice/golvand/%02d.wav", number);
      Wav(context, name);
    }
    if (number >= 25 && number <= 27) {
      std::snprintf(name, sizeof name, "data/voice/pirwen/%02d.wav", number);
      Wav(context, name);
    }
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("40-stage-drawing", sample::BuildStageDrawingSamples);
