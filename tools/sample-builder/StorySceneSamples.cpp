// The pictures, sounds and music of the screens around the stages: logo,
// attract demo, weapon get, the two area maps, the flight, the
// story scenes, the end and the battle draw, drawn at the sizes the screens
// cut them by (figures/StoryPictures.h); black is the transparent colour.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Canvas.h"
#include "figures/FlightFigures.h"
#include "figures/MapFigures.h"
#include "figures/ScreenArt.h"
#include "figures/StoryPictures.h"

namespace sample {
namespace {

void Write(const Context& context, const std::string& path, const Picture& picture) {
  WriteFile(context, path, EncodeBmp(picture));
}

// The demo's captions, shown a few lines at a time (lines 0-2, 3-4, 5-7,
// 8-10, 11-12, 13-14, 15-16 and 17) over the two panoramas.
const std::vector<std::string>& DemoCaptions() {
  static const std::vector<std::string> lines = {
      "LONG AGO THE KINGDOM OF KOLVENAR",  "LIVED IN PEACE UNDER",       "THE GREAT TREE OF LIGHT.",
      "THEN EIGHT LORDS CAME",             "OUT OF THE EASTERN DARK.",   "THEY TOOK THE TOWERS",
      "AND THE ROADS",                     "AND THE SONG OF THE BELLS.", "ONE GIRL STILL HOLDS",
      "THE LAST SEED OF THE TREE.",        "SHE SETS OUT AT DAWN.",      "EACH LORD SHE BEATS",
      "GIVES HER ITS POWER.",              "THE TOWER OF ZERLA",         "WAITS BEYOND THE SEA.",
      "WILL THE LIGHT",                    "RETURN TO THE LAND?",        "PRESS START",
  };
  return lines;
}

void BuildLogoAndDemo(const Context& context) {
  Write(context, "data/graphic/title/logo.bmp", LogoPicture());
  Write(context, "data/common/graphic/title/caution.bmp", CautionSign());
  Write(context, "data/graphic/demo/demotext.bmp", CaptionLines(512, DemoCaptions()));
  Write(context, "data/graphic/demo/demo01.bmp", DemoPanorama(1));
  Write(context, "data/graphic/demo/demo02.bmp", DemoPanorama(2));
}

// The weapons' names as the weapon get types them. The game types each
// kind's caption from the one sheet of its weapon: the second row from the
// sheet's column 6, and the first row's places shared, so where the third
// character's caption and the others' fill the same places they show the same
// letters. Each name is chosen so that both read whole: the others' names as
// their captions have them, the third character's first word theirs with an
// ending of its own; where a caption types more places than its name fills,
// the extra places stay blank. docs/playing.md lists what each kind reads.
std::pair<std::string, std::string> WeaponNameRows(int weapon) {
  // Place by place as the captions fill them: the first row's twenty
  // places, then the second row's (place 20 is the sheet's column 6).
  static const char* const kNames[11] = {"",
                                         "TALMERNEVEN         QUINSEL",
                                         "KESSRAVOREN         GLUMM",
                                         "DUSKAHORMALT        GRIMBOLT",
                                         "KEVORENK            SNAR",
                                         "WIDRALMUTH          DALMUTH",
                                         "DIE VESLAMOR        HOBRANK",
                                         "NARVOS              FASKO",
                                         "XANTHELGORMEL       VIRN",
                                         "GOLVANDS ARK        -EINS-",
                                         "GOLVANDS ARK        -ZWEI-"};
  const std::string names = kNames[weapon];
  const std::string second = names.size() > 20 ? names.substr(20) : std::string();
  return {names.substr(0, std::min<std::size_t>(20, names.size())), std::string(6, ' ') + second};
}

void BuildGet(const Context& context) {
  const std::string get = "data/common/graphic/get/";
  Write(context, get + "get_bg.bmp", WeaponGetBackdrop());
  char name[64];
  Write(context, get + "get00.bmp", HeroPortrait());
  for (int picture = 1; picture <= 10; ++picture) {
    std::snprintf(name, sizeof name, "get%02d.bmp", picture);
    Write(context, get + name, WeaponEmblem(picture));
  }
  for (int weapon = 1; weapon <= 10; ++weapon) {
    const auto [first, second] = WeaponNameRows(weapon);
    std::snprintf(name, sizeof name, "name%02d.bmp", weapon);
    Write(context, get + name, NameSheet(first, second));
  }
}

// A route tile sheet: eight 16 x 16 line pieces.
Picture Lines(std::uint32_t color) {
  Picture sheet(128, 16, kTransparent);
  for (int tile = 0; tile < 8; ++tile) {
    const int x = 16 * tile;
    if (tile == 0 || tile == 3 || tile == 5 || tile == 6) sheet.fillRect(x, 6, 16, 4, color);
    if (tile != 0) sheet.fillRect(x + 6, 0, 4, 16, color);
  }
  return sheet;
}

void BuildMaps(const Context& context) {
  const std::string map = "data/common/graphic/map/";
  struct Area {
    const char* name;
    std::uint32_t sea, land;
  };
  for (const Area& area : {Area{"kolvenar", 0x284878u, 0x5C8C48u}, Area{"zerla", 0x302850u, 0x706478u}}) {
    const std::string base = map + area.name;
    Write(context, base + "_map.bmp", AreaMap(area.sea, area.land, 1));
    Write(context, base + "_map2.bmp", AreaMap(Shade(area.sea, 1.2), Shade(area.land, 1.15), 2));
    Write(context, base + "_line.bmp", Lines(0xF0F040));
    Write(context, base + "_point.bmp", RouteMarkers(0x40F0F0));
  }
  Write(context, map + "kolvenar_thunder.bmp", ThunderOverLand());
  Write(context, map + "ufo_bg.bmp", FlightSky());
  // The ship of the flight at its pieces' frame sizes: its top a single
  // 128 x 64 frame, its underside four 96 x 64 frames side by side (the
  // scene cycles them), the open ship two 96 x 96 frames.
  Write(context, map + "ufo_up.bmp", FlightShipTop());
  Write(context, map + "ufo_down.bmp", FlightShipUnderside());
  Write(context, map + "zerla_ufo.bmp", FlightShipOpen());
}

// The epilogue's backdrop: a night sky with stars over a dark plain.
Picture CastleBackdrop() {
  Picture picture(688, 480, 0x101828);
  for (int y = 0; y < 300; ++y) picture.fillRect(0, y, 688, 1, Mix(0x080C20, 0x303050, y / 300.0));
  std::uint32_t seed = 12345;
  for (int star = 0; star < 90; ++star) {
    seed = seed * 1664525u + 1013904223u;
    const int x = static_cast<int>(seed % 688);
    const int y = static_cast<int>((seed >> 12) % 280);
    picture.fillRect(x, y, 1 + static_cast<int>((seed >> 24) % 2), 1, 0xE0E0F0);
  }
  picture.fillRect(0, 300, 688, 180, 0x303040);
  for (int x = 0; x < 688; x += 8) picture.fillRect(x, 296 + (x * 13 % 7), 8, 6, 0x303040);
  return picture;
}

// The castle that sinks: walls and towers with battlements, lit windows,
// 256 x 160 (the epilogue cuts it into sixteen strips 16 pixels wide).
Picture Castle() {
  Picture picture(256, 160, kTransparent);
  const std::uint32_t stone = 0x606878, dark = 0x404858, light = 0xF0D070;
  picture.fillRect(24, 70, 208, 90, stone);
  for (int x = 24; x < 232; x += 16) picture.fillRect(x, 62, 8, 8, stone);
  for (const int tower : {8, 104, 200}) {
    const int top = tower == 104 ? 10 : 36;
    picture.fillRect(tower, top, 48, 160 - top, dark);
    for (int x = tower; x < tower + 48; x += 12) picture.fillRect(x, top - 8, 6, 8, dark);
    for (int y = top + 16; y < 140; y += 28) picture.fillRect(tower + 20, y, 8, 12, light);
  }
  picture.fillRect(112, 120, 32, 40, 0x201810);  // the gate
  // Lit from the upper left, with a grain of stone.
  Canvas canvas(picture, 0, 0, 256, 160);
  canvas.shadeDrawn(0.5, 71);
  return picture;
}

// What is left of it: broken walls and a stump of a tower.
Picture Ruin() {
  Picture picture(256, 160, kTransparent);
  const std::uint32_t stone = 0x505460;
  for (int x = 0; x < 256; x += 16) {
    const int height = 20 + (x * 37 % 50);
    picture.fillRect(x, 160 - height, 14, height, stone);
  }
  picture.fillRect(100, 80, 48, 80, 0x404450);
  for (int x = 100; x < 148; x += 12) picture.fillRect(x, 72 + (x % 24 == 4 ? 0 : 6), 6, 8, 0x404450);
  Canvas canvas(picture, 0, 0, 256, 160);
  canvas.shadeDrawn(0.5, 72);
  return picture;
}

void BuildStory(const Context& context) {
  const std::string common = "data/common/graphic/";
  // The group's opening (the third character's and the others') and the
  // final part's.
  Write(context, common + "op/vd_chip.bmp", TerraceFloor(false));
  Write(context, common + "op/p_vd_chip.bmp", TerraceFloor(true));
  Write(context, common + "op/vd_long.bmp", FortressFar(false));
  Write(context, common + "op/vd_middle.bmp", FortressCrags(false));
  Write(context, common + "op/p_vd_long.bmp", FortressFar(true));
  Write(context, common + "op/p_vd_middle.bmp", FortressCrags(true));
  Write(context, common + "op/zerla_long.bmp", OpenSeaFar());
  Write(context, common + "op/zerla_middle.bmp", DriftingRocks());
  // The game's opening: the bridge, the hall it leads to and the prologue;
  // the second character's ruined court.
  Write(context, common + "op/bridge_middle.bmp", BridgeBank());
  Write(context, common + "op/bridge_chip.bmp", BridgeSpan());
  Write(context, common + "op/room_chip.bmp", MoonlitHall());
  // The second and third kinds read the edition folder's twin first.
  Write(context, common + "op/prologue.bmp", ProloguePicture(true));
  Write(context, "data/graphic/op/prologue.bmp", ProloguePicture(false));
  Write(context, "data/graphic/op/p_op_long.bmp", RuinedCourtFar());
  Write(context, common + "op/p_op_chip.bmp", RuinedCourtFloor());
  // The second epilogue's morning walk and the cliff it ends on, the first
  // epilogue's castle that sinks.
  Write(context, common + "ed/ed_long.bmp", MorningFar());
  Write(context, common + "ed/ed_middle.bmp", MorningHills());
  Write(context, common + "ed/ed_chip.bmp", MorningPath());
  Write(context, common + "ed/cliff.bmp", CliffEdge(true));
  Write(context, common + "ed/cliff_yvolde.bmp", CliffEdge(false));
  Write(context, common + "ed/sepia.bmp", SepiaLand());
  Write(context, common + "ed/castle_bg.bmp", CastleBackdrop());
  Write(context, common + "ed/castle.bmp", Castle());
  Write(context, common + "ed/ruin.bmp", Ruin());
  // The ending: the parade's stage, the staff plates, the second character's
  // backdrop, the end screens, and the eighth boss's presentation backdrop
  // as it stood (the boss presentation's tint for stage 8).
  Write(context, common + "ed/boss_bg.bmp", ParadeStage());
  Write(context, common + "ed/staff.bmp", StaffPlate(0xD8B048));
  Write(context, common + "ed/staff_g.bmp", StaffPlate(0xB8D0E0));
  Write(context, common + "ed/bg_g.bmp", PlacePainting(15));
  // The end: the first kind's, the third kind's twin of it in the edition
  // folder, and the second kind's own.
  Write(context, common + "ed/end.bmp", EndPicture(0));
  Write(context, "data/graphic/ed/end.bmp", EndPicture(2));
  Write(context, common + "ed/end_g.bmp", EndPicture(1));
  Write(context, common + "decision/decision008ed.bmp", MenuBackdrop(0x202040 + 8 * 0x080400, 0xF0F0F0));
  // The battle draw for the third character and for the others.
  Write(context, "data/graphic/system/draw.bmp", BattleDraw(0x6A4A9A));
  Write(context, "data/graphic/system/draw_p.bmp", BattleDraw(0x9A5A3A));
}

void BuildSounds(const Context& context) {
  const std::vector<std::pair<const char*, double>> effects = {
      {"data/common/sound/pi.wav", 1200}, {"data/common/sound/map_thunder.wav", 80}, {"data/common/sound/ufo.wav", 300},
      {"data/common/sound/block_fall.wav", 120}};
  for (const auto& [path, hz] : effects) WriteFile(context, path, EncodeWav(Blip(0.15, hz, hz * 0.7, true), 1, 22050));
  // With the welmira logo line the game counts the voice data as installed.
  for (const char* voice : {"data/voice/yvolde/logo.wav", "data/voice/welmira/logo.wav", "data/voice/golvand/01.wav"})
    WriteFile(context, voice, EncodeWav(Blip(0.3, 440, 660, false), 1, 22050));
  const struct {
    const char* name;
    std::vector<int> notes;
  } pieces[] = {
      {"demo", {0, 4, 7, 11}},          {"new_weapon", {0, 4, 7, 12}},     {"kolvenar_map", {0, 3, 7, 3}},
      {"zerla_map", {0, 2, 7, 2}},      {"talk_vd", {0, 1, 6, 1}},         {"talk010", {0, 5, 7, 5}},
      {"op", {0, 7, 12, 7}},            {"epilogue", {12, 7, 4, 0}},       {"staffroll", {0, 4, 7, 9}},
      {"staffroll_g", {0, 3, 8, 10}},   {"battle_draw", {0, 6, 0, 6}},
  };
  for (const auto& piece : pieces) WriteMusic(context, piece.name, Arpeggio(piece.notes, 0.25, 2), 0);
}

void BuildStoryScenes(const Context& context) {
  BuildLogoAndDemo(context);
  BuildGet(context);
  BuildMaps(context);
  BuildStory(context);
  BuildSounds(context);
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("64-story-scenes", sample::BuildStoryScenes);
