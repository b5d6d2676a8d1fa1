// The pictures of the weapon scripts (data/script/weapon/Weapon_sNNN.moss):
// each script names its own sheet of two 16 x 16 frames, which its shot
// flies through in turn. Each shows what its weapon throws, in the shape the
// third character's shot of that weapon has (the scripts fly in her place),
// pointing left as the sample's figures face: the draw mirrors a shot that
// flies right.
#include <cmath>
#include <cstdio>
#include <string>

#include "SampleStep.h"
#include "figures/Canvas.h"
#include "figures/ShotFigures.h"

namespace sample {
namespace {

constexpr int kFrame = 16;
constexpr int kFrames = 2;
constexpr double kTurn = 6.283185307179586;
// The keeper's spirit, a player's shot the stage's keeper lets loose.
constexpr int kSpiritScript = 180;

// A ball of fire rolling right, its flames trailing and flickering.
void Fireball(Canvas& cell, int frame) {
  for (int tongue = 0; tongue < 3; ++tongue) {
    const double y = 4.5 + 3.5 * tongue;
    const double reach = 1.0 + 2.0 * ((tongue + frame) % 2);
    cell.polygon({{reach, y}, {9, y - 2.5}, {9, y + 2.5}}, 0xF06020);
  }
  cell.disc({10, 8}, 5, 0xF8A030);
  cell.disc({10.5, 7.5}, 3, 0xFFE070);
  cell.disc({11, 7}, 1.2, 0xFFFCE0);
  cell.outline(0x702008);
}

// The frost blast's bolt: a pale core in a ring of four spikes that turns.
void FrostBolt(Canvas& cell, int frame) {
  const Point centre{8.5, 8};
  for (int spike = 0; spike < 4; ++spike) {
    const double angle = spike * kTurn / 4.0 + frame * kTurn / 8.0;
    cell.limb(centre, {centre.x + 6.5 * std::cos(angle), centre.y + 6.5 * std::sin(angle)}, 1.6, 0xB8E8FF);
  }
  cell.disc(centre, 4, 0x70B8F0);
  cell.disc({7.8, 7.3}, 2.2, 0xF0FCFF);
  cell.outline(0x285880);
}

// An ice lance: a thin shaft behind a broad head, a glint running along it.
void Lance(Canvas& cell, int frame) {
  cell.rect(1, 7, 10, 2, 0x80C8F0);
  cell.polygon({{8, 3.5}, {15, 8}, {8, 12.5}, {10, 8}}, 0xA8E4FF);
  cell.polygon({{8, 3.5}, {15, 8}, {10, 8}}, 0xE4F8FF);
  cell.line({2.0 + 4 * frame, 7}, {4.0 + 4 * frame, 7}, 0xFFFFFF);
  cell.outline(0x306890);
}

// A shadow's shard, the clones' ice thrown dark: violet, glinting in turn.
void ShadowShard(Canvas& cell, int frame) {
  cell.polygon({{1, 8}, {6, 4}, {15, 8}, {6, 12}}, 0x9060C8);
  cell.polygon({{1, 8}, {6, 4}, {15, 8}}, 0xD0B0F8);
  const double glint = 4.0 + 5.0 * frame;
  cell.line({glint, 7}, {glint + 3, 7.5}, 0xFFF0FF);
  cell.outline(0x381858);
}

// The companion's light: a bright mote with a halo that pulses.
void Mote(Canvas& cell, int frame) {
  const Point centre{8, 8};
  const double halo = 6.0 + frame;
  cell.disc(centre, halo, 0x4878C8);
  cell.disc(centre, halo - 2, 0x80C0FF);
  cell.disc(centre, 2.8, 0xE8F8FF);
  for (int ray = 0; ray < 4; ++ray) {
    const double angle = ray * kTurn / 4.0 + (frame == 0 ? 0.0 : kTurn / 8.0);
    cell.line(centre, {centre.x + 7.5 * std::cos(angle), centre.y + 7.5 * std::sin(angle)}, 0xF8FCFF);
  }
}

// The keeper's spirit: a pale wisp, its head ahead and its tail waving.
void Wisp(Canvas& cell, int frame) {
  const double wave = frame == 0 ? -1.5 : 1.5;
  cell.polygon({{1, 8 + wave}, {5, 5}, {10, 6}, {10, 10}, {5, 11}}, 0x8898E0);
  cell.polygon({{4, 8 - wave * 0.5}, {9, 6.5}, {9, 9.5}}, 0xB8C8F8);
  cell.disc({11, 8}, 4, 0xD8E8FF);
  cell.disc({12, 7}, 1.8, 0xFFFFFF);
  // Two dark eyes looking ahead.
  cell.pixel(11, 7, 0x303060);
  cell.pixel(13, 7, 0x303060);
  cell.outline(0x283070);
}

// What the script of `weapon` throws, frame `frame`, drawn pointing right.
void ScriptShot(Canvas& cell, int weapon, int frame) {
  switch (weapon) {
    case 0: return IceShard(cell, frame * 2);
    case 1: return Spinner(cell, frame * 2);
    case 2: return Fireball(cell, frame);
    case 3: return FrostBolt(cell, frame);
    case 4: return Lance(cell, frame);
    case 5: return Crescent(cell, frame * 2);
    case 6: return Clock(cell, frame);
    case 7: return ShadowShard(cell, frame);
    case 8: return Crystal(cell, frame, 0x60E0C0);
    case 9: return Coil(cell, frame * 2);
    case 10: return Flame(cell, frame, true, 0xFFF0A0, 0x60B0F8);
    case 11: return Mote(cell, frame);
    default: return Wisp(cell, frame);
  }
}

Picture ScriptSheet(int weapon) {
  Picture sheet = SheetOf(kFrame, kFrame, kFrames, 1, [weapon](Canvas& cell, int frame, int) {
    ScriptShot(cell, weapon, frame);
    // A lit solid rather than flat fills, whatever the shape.
    cell.shadeDrawn(0.25, 700 + weapon);
  });
  // Each frame turned to point left.
  Picture turned(sheet.width, sheet.height, kTransparent);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) turned.at(x / kFrame * kFrame + kFrame - 1 - x % kFrame, y) = sheet.at(x, y);
  return turned;
}

void WriteWeaponScriptPictures(const Context& context) {
  for (int weapon = 0; weapon <= 12; ++weapon) {
    const int script = weapon == 12 ? kSpiritScript : weapon;
    char path[64];
    std::snprintf(path, sizeof path, "data/graphic/weapon/weapon_s%03d.bmp", script);
    WriteFile(context, path, EncodeBmp(ScriptSheet(weapon)));
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("60-weapon-script-pictures", sample::WriteWeaponScriptPictures);
