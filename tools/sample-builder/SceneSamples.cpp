// The pictures and music of the menu screens (title, select, boss
// presentation, password screens, game over, options) at the sizes the
// screens cut them by. Black is the transparent colour.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"
#include "figures/Canvas.h"
#include "figures/Creatures.h"
#include "figures/ScreenArt.h"
#include "figures/StageBosses.h"

namespace sample {
namespace {

// A tint per character: first, second, third.
constexpr std::uint32_t kTints[3] = {0x602030, 0x206040, 0x203060};
constexpr std::uint32_t kLight[3] = {0xF0C0D0, 0xC0F0D0, 0xC0D0F0};

void Write(const Context& context, const std::string& path, const Picture& picture) {
  WriteFile(context, path, EncodeBmp(picture));
}

// A full-screen backdrop in the tint: the screens draw their own words.
Picture Backdrop(std::uint32_t tint, std::uint32_t light) { return MenuBackdrop(tint, light); }

// A sheet of rows, one label each, centred in its cell.
Picture EntrySheet(int width, int rowHeight, const std::vector<std::string>& labels, std::uint32_t color) {
  Picture sheet(width, rowHeight * static_cast<int>(labels.size()), kTransparent);
  for (std::size_t row = 0; row < labels.size(); ++row) {
    const int y = rowHeight * static_cast<int>(row);
    DrawFrame(sheet, 2, y + 2, width - 4, rowHeight - 4, color & 0x7F7F7F);
    const int x = (width - LabelWidth(labels[row], 2)) / 2;
    DrawLabel(sheet, x, y + (rowHeight - 10) / 2, labels[row], color, 2);
  }
  return sheet;
}

Picture Logo(std::uint32_t color, const std::string& label) {
  Picture logo(540, 240, kTransparent);
  DrawLabel(logo, (540 - LabelWidth(label, 8)) / 2, 90, label, color, 8);
  return logo;
}

// A five-leaved petal, 64 x 64, in one of fourteen shades.
Picture Petal(int index) {
  Picture petal(64, 64, kTransparent);
  const std::uint32_t shade = 0x600000u + static_cast<std::uint32_t>(index * 8) * 0x10101u + 0x202040u;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 32;
      const int r2 = dx * dx + dy * dy;
      if (r2 < 24 * 24 && (dx * dy > 0 || r2 < 10 * 10)) petal.at(x, y) = shade;
    }
  return petal;
}

void BuildTitle(const Context& context) {
  const std::vector<std::string> mainEntries = {"GAME START", "OPENING", "PASSWORD", "REPLAY", "CONFIG", "EXIT"};
  const std::vector<std::string> subEntries = {"NORMAL", "STORY"};
  const std::string common = "data/common/graphic/title/";
  const std::string edition = "data/graphic/title/";

  Write(context, common + "title_back.bmp", TitleBackdrop(kTints[0], kLight[0]));
  Write(context, common + "title_logo_under.bmp", Logo(0x803040, "YMB"));
  Write(context, common + "title_logo_add.bmp", Logo(0x402020, "YMB"));
  Write(context, common + "title_logo.bmp", Logo(kLight[0], "YMB"));
  Write(context, common + "title_menu.bmp", EntrySheet(128, 24, mainEntries, kLight[0]));
  Write(context, common + "title_menu_2.bmp", EntrySheet(128, 24, subEntries, kLight[0]));
  char name[32];
  for (int index = 1; index <= 14; ++index) {
    std::snprintf(name, sizeof name, "flower%02d.bmp", index);
    Write(context, common + name, Petal(index));
  }

  Write(context, edition + "title_back_g.bmp", TitleBackdrop(kTints[1], kLight[1]));
  Write(context, edition + "title_menu_g.bmp", EntrySheet(128, 24, mainEntries, kLight[1]));
  Write(context, edition + "title_menu_2_g.bmp", EntrySheet(128, 24, subEntries, kLight[1]));

  Write(context, edition + "title_back.bmp", TitleBackdrop(kTints[2], kLight[2]));
  Write(context, edition + "title_logo_under.bmp", Logo(0x304080, "YMB"));
  Write(context, edition + "title_logo.bmp", Logo(kLight[2], "YMB"));
  Write(context, edition + "title_menu.bmp", EntrySheet(128, 24, mainEntries, kLight[2]));
  Write(context, edition + "title_menu_2.bmp", EntrySheet(128, 24, subEntries, kLight[2]));

  Picture spark(32, 32, kTransparent);
  spark.fillRect(14, 4, 4, 24, 0xF0E080);
  spark.fillRect(4, 14, 24, 4, 0xF0E080);
  Write(context, "data/common/graphic/effect/spark.bmp", spark);
}

// The select screen's frame sheet: nine 109 x 106 cells, each its stage's
// number on its page's layout (the first page's, or the second page's four
// later stages, whose sheets only the second and third characters have).
constexpr const char* kFirstPageLabels[9] = {"2", "3", "4", "5", "10", "6", "7", "8", "9"};
constexpr const char* kSecondPageLabels[9] = {"", "10", "", "12", "", "11", "", "13", ""};

Picture SelectFrame(std::uint32_t light, const char* const (&labels)[9] = kFirstPageLabels) {
  Picture sheet(327, 318, kTransparent);
  for (int cell = 0; cell < 9; ++cell) {
    const int x = 109 * (cell % 3), y = 106 * (cell / 3);
    sheet.fillRect(x + 4, y + 4, 101, 98, light & 0x3F3F3F);
    DrawFrame(sheet, x + 2, y + 2, 105, 102, light);
    DrawLabel(sheet, x + (109 - LabelWidth(labels[cell], 4)) / 2, y + 43, labels[cell], light, 4);
  }
  return sheet;
}

// The first character's frame sheet serves both its pages, and of it the
// select draws only the centre once the eight boss stages are cleared: on
// the first page the way into the group's stages, on the second (which has
// no cells of its own for this character) the place the cursor starts. So
// the centre is a map of the second page: the group's four stages, each
// where its cell lies from the centre.
Picture FirstKindSelectFrame(std::uint32_t light) {
  Picture sheet = SelectFrame(light);
  constexpr int kLeft = 109, kTop = 106;
  sheet.fillRect(kLeft + 4, kTop + 4, 101, 98, light & 0x3F3F3F);
  const std::string caption = "THE GROUP";
  DrawLabel(sheet, kLeft + (109 - LabelWidth(caption, 2)) / 2, kTop + 9, caption, light, 2);
  constexpr int kSquareWidth = 26, kSquareHeight = 20, kGap = 3;
  constexpr int kMapLeft = kLeft + (109 - 3 * kSquareWidth - 2 * kGap) / 2, kMapTop = kTop + 25;
  for (int cell = 0; cell < 9; ++cell) {
    const std::string label = kSecondPageLabels[cell];
    const int x = kMapLeft + (kSquareWidth + kGap) * (cell % 3), y = kMapTop + (kSquareHeight + kGap) * (cell / 3);
    if (cell == 4) {
      // The centre, where the cursor stands: a marker, no stage.
      sheet.fillRect(x + 9, y + 6, 8, 8, light);
    } else if (!label.empty()) {
      DrawFrame(sheet, x, y, kSquareWidth, kSquareHeight, light);
      DrawLabel(sheet, x + (kSquareWidth - LabelWidth(label, 2)) / 2, y + 5, label, 0xF8F8F8, 2);
    }
  }
  return sheet;
}

// Whom each portrait shows: the boss of its stage, in that boss's family and
// colour (the sheets of the stages' own steps), and the group behind the
// select's centre.
struct PortraitSubject {
  const char* file;
  BossLook look;
  const char* label;
};

constexpr PortraitSubject kPortraits[] = {
    {"data/common/graphic/select/chara002.bmp", StageBoss(2), "STAGE 2"},
    {"data/common/graphic/select/chara003.bmp", StageBoss(3), "STAGE 3"},
    {"data/common/graphic/select/chara004.bmp", StageBoss(4), "STAGE 4"},
    {"data/common/graphic/select/chara005.bmp", StageBoss(5), "STAGE 5"},
    {"data/common/graphic/select/chara006.bmp", StageBoss(6), "STAGE 6"},
    {"data/common/graphic/select/chara007.bmp", StageBoss(7), "STAGE 7"},
    {"data/common/graphic/select/chara008.bmp", StageBoss(8), "STAGE 8"},
    {"data/common/graphic/select/chara009.bmp", StageBoss(9), "STAGE 9"},
    {"data/common/graphic/select/chara010.bmp", StageBoss(10), "STAGE 10"},
    {"data/common/graphic/select/chara010_g.bmp", StageBoss(10), "STAGE 10"},
    {"data/common/graphic/select/chara020.bmp", {Family::Caster, 0x804080}, "THE GROUP"},
    {"data/graphic/select/chara010.bmp", StageBoss(10), "STAGE 10"},
    {"data/graphic/select/chara011.bmp", StageBoss(11), "STAGE 11"},
    {"data/graphic/select/chara012.bmp", StageBoss(12), "STAGE 12"},
    {"data/graphic/select/chara013.bmp", StageBoss(13), "STAGE 13"},
};

// A boss portrait: 512 x 512, read from row 32 down and slid in from the
// right until its left edge stands at x 134, so the figure keeps to the
// picture's right part, clear of the first page's cells (which end at
// x 345), with its stage written beneath.
Picture Portrait(const PortraitSubject& subject) {
  Picture portrait(512, 512, kTransparent);
  Canvas figure(portrait, 216, 136, 290, 336);
  DrawBoss(figure, subject.look.family, subject.look.colour, 0, 0);
  DrawLabel(portrait, 496 - LabelWidth(subject.label, 3), 478, subject.label, 0xF0F0F0, 3);
  return portrait;
}

// The select's background. Its centre cell shows through wherever the
// centre holds no stage to choose yet, and the cursor starts there: it asks
// for a choice, with an arrow towards each stage around it, so even a frame
// in which the blinking cursor is off says what to do.
Picture SelectBackdrop(std::uint32_t tint, std::uint32_t light) {
  Picture picture = Backdrop(tint, light);
  constexpr int kLeft = 116 + 6, kTop = 118 + 69, kWidth = 109, kHeight = 106;
  Canvas cell(picture, kLeft, kTop, kWidth, kHeight);
  cell.rect(4, 4, kWidth - 8, kHeight - 8, Mix(tint, 0x101010, 0.6));
  const std::uint32_t ink = Mix(light, 0xF8F8F8, 0.4);
  for (const auto& [line, y] : {std::pair{"CHOOSE", 38}, std::pair{"A STAGE", 56}})
    DrawLabel(picture, kLeft + (kWidth - LabelWidth(line, 2)) / 2, kTop + y, line, ink, 2);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0;
  cell.polygon({{cx - 8, 18}, {cx + 8, 18}, {cx, 9}}, light);
  cell.polygon({{cx - 8, kHeight - 18.0}, {cx + 8, kHeight - 18.0}, {cx, kHeight - 9.0}}, light);
  cell.polygon({{14, cy - 8}, {14, cy + 8}, {6, cy}}, light);
  cell.polygon({{kWidth - 14.0, cy - 8}, {kWidth - 14.0, cy + 8}, {kWidth - 6.0, cy}}, light);
  return picture;
}

void BuildSelect(const Context& context) {
  const std::string system = "data/common/graphic/system/";
  const std::string edition = "data/graphic/system/";
  Write(context, system + "select.bmp", FirstKindSelectFrame(kLight[0]));
  Write(context, system + "select_bg.bmp", SelectBackdrop(kTints[0], kLight[0]));
  Write(context, edition + "select.bmp", SelectFrame(kLight[2]));
  Write(context, edition + "select_bg.bmp", SelectBackdrop(kTints[2], kLight[2]));
  Write(context, edition + "select_bg_g.bmp", SelectBackdrop(kTints[1], kLight[1]));
  Write(context, edition + "select_vd.bmp", SelectFrame(0xF0F080, kSecondPageLabels));
  Write(context, edition + "select_vd_g.bmp", SelectFrame(0xF0C080, kSecondPageLabels));
  Write(context, edition + "select_bg_vd.bmp", SelectBackdrop(0x404010, 0xF0F080));
  for (const PortraitSubject& subject : kPortraits) Write(context, subject.file, Portrait(subject));
}

// The boss presentation of stages 2 to 13: picture, name plate, strip; the
// shadow and the two sparkles.
void BuildDecision(const Context& context) {
  static const char* const kStrips[12] = {"bg020", "bg030", "bg049", "bg850", "bg061", "bg079",
                                          "bg800", "bg098", "bg213", "bg332", "bg940", "bg221"};
  const std::string graphic = "data/common/graphic/";
  char name[64];
  for (int stage = 2; stage <= 13; ++stage) {
    const std::uint32_t tint = 0x202040 + static_cast<std::uint32_t>(stage) * 0x080400;
    Picture picture = Backdrop(tint, 0xF0F0F0);
    std::snprintf(name, sizeof name, "decision/decision%03d.bmp", stage);
    Write(context, graphic + name, picture);
    Picture plate(256, 64, 0x101010);
    DrawFrame(plate, 0, 0, 256, 64, 0xF0D080);
    DrawLabel(plate, 16, 22, "BOSS OF STAGE " + std::to_string(stage), 0xF0D080, 2);
    std::snprintf(name, sizeof name, "decision/dec%03d.bmp", stage);
    Write(context, graphic + name, plate);
    Picture strip(640, 460, tint + 0x101010);
    for (int y = 0; y < 460; y += 20) strip.fillRect(0, y, 640, 4, tint + 0x303030);
    for (int x = 0; x < 640; x += 80) strip.fillRect(x, 0, 3, 460, tint + 0x202020);
    Write(context, graphic + "bg/" + kStrips[stage - 2] + ".bmp", strip);
  }
  Picture shadow(64, 64, kTransparent);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x - 32) * (x - 32) + (y - 32) * (y - 32) * 4 < 32 * 32) shadow.at(x, y) = 0x606060;
  Write(context, graphic + "decision/shadow.bmp", shadow);
  Picture cross(16, 16, kTransparent);
  cross.fillRect(7, 0, 2, 16, 0xF0F0FF);
  cross.fillRect(0, 7, 16, 2, 0xF0F0FF);
  Write(context, graphic + "effect/cross.bmp", cross);
  // A twinkle: a bright core, four long rays thinning to the cell's edges
  // and four short diagonal ones, so it reads as a star at any size.
  Picture star(16, 16, kTransparent);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double dx = std::abs(x - 7.5), dy = std::abs(y - 7.5);
      const bool core = dx + dy <= 2.0;
      const bool ray = (dx <= 0.5 && dy <= 7.5) || (dy <= 0.5 && dx <= 7.5) || (dx < 1.5 && dy <= 3.5) ||
                       (dy < 1.5 && dx <= 3.5) || (std::abs(dx - dy) < 0.1 && dx <= 3.5);
      if (core) star.at(x, y) = 0xFFF8D0;
      else if (ray) star.at(x, y) = 0xF0E060;
    }
  }
  Write(context, graphic + "effect/star.bmp", star);
}

// The password screens, the game-over pictures and the options screens.
void BuildMenuScreens(const Context& context) {
  const std::string system = "data/common/graphic/system/";
  const std::string edition = "data/graphic/system/";
  // The password picture, which the clear screen shows the game's password
  // on and the entry takes one on: its heading, the grid's lines (the marks
  // go at x 283) and beside them help that holds on both screens, what to do
  // with the marks shown after a stage, then how the entry takes them.
  const auto passScreen = [](std::uint32_t tint, std::uint32_t light) {
    Picture pass = Backdrop(tint, light);
    DrawLabel(pass, 56, 56, "PASSWORD", light, 6);
    pass.fillRect(276, 120, 246, 246, 0x101010);
    for (int k = 0; k <= 6; ++k) {
      pass.fillRect(279 + 40 * k, 123, 1, 240, light);
      pass.fillRect(279, 123 + 40 * k, 240, 1, light);
    }
    pass.fillRect(40, 120, 212, 246, 0x101010);
    DrawFrame(pass, 42, 122, 208, 242, Shade(light, 0.7));
    struct HelpLine {
      const char* text;
      bool heading;
    };
    static const HelpLine kHelp[] = {{"AFTER A STAGE:", true},  {"NOTE THE MARKS SHOWN", false},
                                     {"TO GO ON LATER.", false}, {"", false},
                                     {"TO ENTER THEM:", true},  {"TITLE / PASSWORD", false},
                                     {"ARROWS: MOVE", false},   {"OK: MARK  CANCEL: CLEAR", false},
                                     {"START: GO ON", false},   {"END: BACK TO THE TITLE", false}};
    int y = 136;
    for (const HelpLine& line : kHelp) {
      DrawLabel(pass, 56, y, line.text, line.heading ? light : 0xF0F0F0, 2);
      y += 22;
    }
    return pass;
  };
  Write(context, system + "pass.bmp", passScreen(kTints[0], kLight[0]));
  Write(context, system + "pass_g.bmp", passScreen(kTints[1], kLight[1]));
  // The game over's password panel: its heading and what the marks are for
  // and what an empty grid means (a game that has won nothing keeps none)
  // over the grid, whose marks the screen draws at x 52, y 96.
  Picture panel(313, 480, 0x101018);
  DrawFrame(panel, 4, 4, 305, 472, 0x8080C0);
  DrawLabel(panel, (313 - LabelWidth("PASSWORD", 5)) / 2, kLabelTop - 4, "PASSWORD", 0xC0C0F0, 5);
  DrawLabel(panel, 48, 60, "MARKS: ENTER THEM AT THE TITLE", 0x8080C0, 2);
  DrawLabel(panel, 48, 74, "NO MARKS: NOTHING TO KEEP YET", 0x8080C0, 2);
  for (int k = 0; k <= 6; ++k) {
    panel.fillRect(48 + 40 * k, 92, 1, 240, 0x8080C0);
    panel.fillRect(48, 92 + 40 * k, 240, 1, 0x8080C0);
  }
  Write(context, system + "pass_make.bmp", panel);
  Write(context, "data/common/graphic/gameover/gameover.bmp", GameOverPicture(0x602030, 0xF0A060));
  Write(context, "data/common/graphic/gameover/gameover_g.bmp", GameOverPicture(0x204838, 0xC0F0A0));

  const auto optionScreen = [](std::uint32_t tint, std::uint32_t light) {
    Picture option = Backdrop(tint, light);
    static const char* const kRows[13] = {"SCREEN", "COLOR", "VSYNC", "KEY CONFIG", "FPS", "MUSIC", "SOUND",
                                          "VOICE", "BACKGROUND", "WINDOW", "DRAW", "DEFAULT", "TITLE"};
    for (int row = 0; row < 13; ++row) DrawLabel(option, 110, 93 + static_cast<int>(27.7 * row), kRows[row], light, 2);
    return option;
  };
  const auto keyScreen = [](std::uint32_t tint, std::uint32_t light) {
    Picture keys = Backdrop(tint, light);
    static const char* const kRows[13] = {"LEFT", "RIGHT", "UP",   "DOWN", "JUMP",   "SHOT", "START",
                                          "PAUSE", "WEAPON L", "WEAPON R", "OK", "CANCEL", "EXIT"};
    for (int row = 0; row < 13; ++row) DrawLabel(keys, 100, 104 + 27 * row, kRows[row], light, 2);
    return keys;
  };
  Write(context, system + "option.bmp", optionScreen(kTints[0], kLight[0]));
  Write(context, edition + "option_g.bmp", optionScreen(kTints[1], kLight[1]));
  Write(context, edition + "option.bmp", optionScreen(kTints[2], kLight[2]));
  Write(context, system + "config.bmp", keyScreen(kTints[0], kLight[0]));
  Write(context, edition + "config_g.bmp", keyScreen(kTints[1], kLight[1]));
  Write(context, edition + "config.bmp", keyScreen(kTints[2], kLight[2]));
  Write(context, system + "guide_black.bmp", Picture(32, 32, 0x101010));
  Picture bar(219, 36, kTransparent);
  DrawFrame(bar, 0, 0, 219, 18, 0x60F0A0);
  bar.fillRect(0, 18, 219, 14, 0x40C080);
  Write(context, edition + "bar_g.bmp", bar);
}

// The menu cursor: the select screen's 107 x 103 frame at (0, 0), a whole
// yellow frame four pixels wide; the talk window's page mark and the save
// screen's turning mark, a 16 x 16 diamond at (107, 0); and the password
// mark, a 32 x 32 cell at (107, 16).
void BuildCursor(const Context& context) {
  Picture cursor(139, 103, kTransparent);
  for (int k = 0; k < 4; ++k) {
    cursor.fillRect(k, k, 1, 103 - 2 * k, 0xF8F040);
    cursor.fillRect(106 - k, k, 1, 103 - 2 * k, 0xF8F040);
    cursor.fillRect(k, k, 107 - 2 * k, 1, 0xF8F040);
    cursor.fillRect(k, 102 - k, 107 - 2 * k, 1, 0xF8F040);
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int distance = std::abs(2 * x - 15) + std::abs(2 * y - 15);
      if (distance <= 15) cursor.at(107 + x, y) = distance <= 7 ? 0xFFFFFF : 0xF8C040;
    }
  }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 12 * 12) cursor.at(107 + x, 16 + y) = 0xF84040;
  Write(context, "data/common/graphic/system/cursor.bmp", cursor);
}

// Short looping pieces for the screens, each its own figure.
void BuildSceneMusic(const Context& context) {
  const struct {
    const char* name;
    std::vector<int> notes;
  } pieces[] = {
      {"stage010", {0, 3, 7, 10, 7, 3}},  {"boss_welm", {0, 1, 5, 8, 5, 1}},   {"pass_word", {0, 5, 9, 12}},
      {"gameover", {12, 8, 5, 0}},        {"decision", {0, 7, 0, 7, 12, 7}},  {"select_vd", {0, 2, 3, 7, 3, 2}},
      {"replay", {0, 4, 9, 4}},           {"replay_g", {0, 5, 10, 5}},
  };
  for (const auto& piece : pieces) WriteMusic(context, piece.name, Arpeggio(piece.notes, 0.25, 2), 0);
  WriteFile(context, "data/common/sound/error.wav", EncodeWav(Blip(0.2, 220, 110, true), 1, 22050));
}

void BuildScenes(const Context& context) {
  BuildTitle(context);
  BuildSelect(context);
  BuildDecision(context);
  BuildMenuScreens(context);
  BuildCursor(context);
  BuildSceneMusic(context);
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("62-scenes", sample::BuildScenes);
