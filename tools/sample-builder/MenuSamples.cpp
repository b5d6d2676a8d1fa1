// The pictures of the weapon menu and the pause screen: the menu background,
// the gauge sheet with its weapon rows, bars and weapon pictures (and their
// twins for the other characters), the pause texts and the digits. Black is
// the transparent colour.
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Canvas.h"
#include "figures/WeaponIcons.h"

namespace sample {
namespace {

// A 5x7 block font for the few words the pause screen shows.
struct Glyph {
  char letter;
  const char* rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

constexpr const char* kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

const Glyph* FindGlyph(char letter) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.letter == letter) return &glyph;
  return nullptr;
}

// Text at 2x scale, 12 pixels per letter.
void DrawText(Picture& picture, int x, int y, const std::string& text, std::uint32_t color) {
  for (char letter : text) {
    if (const Glyph* glyph = FindGlyph(letter)) {
      for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
          if (glyph->rows[row][column] == '#') picture.fillRect(x + column * 2, y + row * 2, 2, 2, color);
    }
    x += 12;
  }
}

void Frame(Picture& picture, int x, int y, int w, int h, std::uint32_t color) {
  picture.fillRect(x, y, w, 1, color);
  picture.fillRect(x, y + h - 1, w, 1, color);
  picture.fillRect(x, y, 1, h, color);
  picture.fillRect(x + w - 1, y, 1, h, color);
}

constexpr std::uint32_t kWeaponColors[12] = {0xF8D840, 0x40B8F8, 0xF86030, 0x60E060, 0xE060E0, 0xF8F8F8,
                                             0x8080F8, 0xF8A040, 0x40F8D0, 0xB0B0B0, 0xF84080, 0x80F840};

// The panels the sheet's cells land on: two columns of six weapon slots, the
// picture window, the life bar, the counters and the tank entry.
Picture MenuBackground(std::uint32_t panel, std::uint32_t edge) {
  Picture menu(640, 480, 0x101018);
  for (int y = 0; y < 480; y += 8) menu.fillRect(0, y, 640, 1, 0x181828);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 6; ++row) {
      const int x = 250 * column + 77, y = 36 * row + 76;
      menu.fillRect(x, y, 234, 38, panel);
      Frame(menu, x, y, 234, 38, edge);
    }
  }
  menu.fillRect(76, 308, 239, 124, panel);
  Frame(menu, 76, 308, 239, 124, edge);
  menu.fillRect(327, 362, 120, 22, panel);
  Frame(menu, 327, 362, 120, 22, edge);
  // The counters; the tank entry beside the lower one stands for its icon.
  for (int y : {346, 392}) {
    menu.fillRect(512, y, 40, 21, panel);
    Frame(menu, 512, y, 40, 21, edge);
  }
  menu.fillRect(470, 348, 34, 17, panel);
  Frame(menu, 470, 348, 34, 17, edge);
  menu.fillRect(480, 352, 14, 9, 0xF8D840);  // the lives icon
  menu.fillRect(460, 375, 50, 38, panel);
  Frame(menu, 460, 375, 50, 38, edge);
  menu.fillRect(477, 382, 16, 24, 0xF84040);  // the tank
  // What the panels hold: the menu's heading, the life bar's and the two
  // counters' names (the lives left and the life tanks).
  DrawLabel(menu, 77, 40, "WEAPONS", Mix(edge, 0xF8F8F8, 0.5), 5);
  DrawLabel(menu, 329, 350, "LIFE", edge, 2);
  DrawLabel(menu, 560, 352, "LIVES", edge, 2);
  DrawLabel(menu, 560, 398, "TANKS", edge, 2);
  return menu;
}

// The weapon's picture in the menu's window: its shot large on a dark
// ground, two smaller ones flying ahead of it.
void WeaponPicture(Picture& sheet, int x, int y, int weapon, bool thirdKind, std::uint32_t colour) {
  sheet.fillRect(x + 8, y + 8, 215, 100, 0x202030);
  Frame(sheet, x + 8, y + 8, 215, 100, colour);
  Canvas large(sheet, x + 24, y + 14, 88, 88);
  DrawWeaponShot(large, weapon, thirdKind);
  Canvas middle(sheet, x + 124, y + 34, 48, 48);
  DrawWeaponShot(middle, weapon, thirdKind);
  Canvas small(sheet, x + 182, y + 46, 24, 24);
  DrawWeaponShot(small, weapon, thirdKind);
}

// Weapon rows from (0, 0), the energy bar at y 180, the life bar at y 194,
// the weapon pictures from y 208 (character 1's own at (0, 788)).
Picture MenuGauges(std::uint32_t lifeColor, bool thirdKind) {
  Picture sheet(462, 904, kTransparent);
  for (int weapon = 0; weapon < 12; ++weapon) {
    const int column = weapon / 6, row = weapon % 6;
    const std::uint32_t color = kWeaponColors[weapon];
    const int x = 156 * column, y = 30 * row;
    DrawWeaponIcon(sheet, x + 4, y + 4, weapon, thirdKind);
    Frame(sheet, x + 40, y + 13, 114, 16, 0x808080);  // bar frame under the energy bar
    WeaponPicture(sheet, 231 * column, 116 * row + 208, weapon, thirdKind, color);
  }
  for (int x = 0; x < 112; x += 4) {
    sheet.fillRect(x, 180, 3, 14, 0x40F8F8);
    sheet.fillRect(x, 194, 3, 14, lifeColor);
  }
  return sheet;
}

// The pause screen's rows, and the password screens' labels at rows 0
// (stage select), 24 (retry), 96 (a refused password) and 192 (the end field).
Picture PauseTexts() {
  Picture text(196, 216, kTransparent);
  DrawText(text, 26, 5, "STAGE SELECT", 0xF8F8F8);
  DrawText(text, 68, 29, "RETRY", 0xF8F8F8);
  DrawText(text, 80, 197, "END", 0xF8C040);
  // A game being recorded (every new game is) shows this one; quitting it
  // leads on to the replay list either way.
  DrawText(text, 38, 53, "QUIT STAGE", 0xF8C040);
  DrawText(text, 38, 77, "QUIT STAGE", 0xF8F8F8);
  DrawText(text, 14, 101, "WRONG PASSWORD", 0xF86040);
  DrawText(text, 50, 125, "CONTINUE", 0xF8F8F8);
  DrawText(text, 62, 149, "QUIT?", 0xF86040);
  DrawText(text, 36, 173, "YES", 0xF8F8F8);
  DrawText(text, 136, 173, "NO", 0xF8F8F8);
  return text;
}

// Digit d in the 12x13 cell at x = 12d.
Picture Numbers() {
  Picture numbers(120, 13, kTransparent);
  for (int digit = 0; digit < 10; ++digit)
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        if (kDigits[digit][row][column] == '#') numbers.fillRect(12 * digit + 1 + column * 3, 1 + row * 2, 3, 2, 0xF8F8F8);
  return numbers;
}

void Write(const Context& context, const std::string& path, const Picture& picture) {
  WriteFile(context, path, EncodeBmp(picture));
}

void BuildMenuPictures(const Context& context) {
  const std::string common = "data/common/graphic/system/";
  const std::string edition = "data/graphic/system/";
  Write(context, common + "menu.bmp", MenuBackground(0x203050, 0x6080C0));
  Write(context, common + "menugauge.bmp", MenuGauges(0xF8D840, false));
  Write(context, common + "menu_g.bmp", MenuBackground(0x205030, 0x60C080));
  Write(context, common + "menugauge_g.bmp", MenuGauges(0x40F8F8, false));
  Write(context, edition + "menu.bmp", MenuBackground(0x502040, 0xC06090));
  Write(context, edition + "menugauge.bmp", MenuGauges(0xF880C0, true));
  Write(context, common + "text.bmp", PauseTexts());
  Write(context, common + "number.bmp", Numbers());
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("25-menu-pictures", sample::BuildMenuPictures);
