#pragma once
// The drawing layer's values: the two picture registries, the system
// pictures, the work screens and fonts, and the running screen effects.

#include <array>
#include <cstdint>

#include "app/draw/Cursor.h"
#include "app/draw/Graphic.h"
#include "app/draw/RowEffects.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"

namespace YMB {

struct GraphicsState {
  GraphicRegistry sceneRegistry;
  GraphicRegistry persistentRegistry;
  // 1 while the start-up and player-kind loaders run: their pictures go to the
  // persistent registry.
  std::uint8_t commonLoad = 0;
  // "system/gauge.bmp" (its "_g" or edition twin for the other player kinds):
  // one 60x180 cell per weapon, six to a row; a 44-pixel frame column and the
  // 16-pixel fill column at x = 44. Cell 0 is the life gauge.
  int gaugeSheet = -1;
  // "system/bossgauge.bmp" and its doubled form "bossgauge_max.bmp".
  int bossGauge = -1;
  int bossGaugeMax = -1;
  // Player kind 2's "system/weapon_gauge.bmp" and "weapon_gauge_max.bmp".
  int weaponGauge = -1;
  int weaponGaugeMax = -1;
  // The replay seek bar "system/bar.bmp" (or "bar_g.bmp"): the frame at (0, 0)
  // 219x18, the fill from (0, 18).
  int seekBar = -1;
  // "system/menu_sel01..04.bmp" (selected) and "menu_sel_normal01..04.bmp".
  std::array<int, 4> menuSelected{-1, -1, -1, -1};
  std::array<int, 4> menuNormal{-1, -1, -1, -1};
  // "system/number.bmp": the digits 0..9 in 12x13 cells.
  int numberPicture = -1;
  // "shot/weapon06.bmp": four 32x32 cells, the full-screen cursor effect.
  int cursorBox = -1;
  // "system/cursor.bmp": the menu cursor; its cell (107, 0) 16x16 is the
  // saving screen's rotating mark.
  int cursor = -1;
  // "effect/white.bmp" and "effect/fade.bmp": the fade-to-white picture and the
  // game-over panel.
  int whitePicture = -1;
  int fadePanel = -1;
  // "mapchip/shutter.bmp" (32x128, the door closing downwards) and
  // "mapchip/shutter_up.bmp" (128x32, the passage closing sideways).
  int shutter = -1;
  int shutterUp = -1;
  // The player's effects: "effect/damage_effect.bmp" (64x64 cells),
  // "effect/sliding_effect.bmp" (32x32 frames), "effect/sweat.bmp" (32x16
  // frames), "effect/bubble.bmp" (16x16) and "effect/smash.bmp" (96x96 glow
  // levels in the row at y = 192).
  int damageEffect = -1;
  int slidingEffect = -1;
  int sweat = -1;
  int bubble = -1;
  int smash = -1;
  // "shot/weapon00.bmp": the basic shot; its cell (0, 64) 64x64 is the hit spark.
  int weapon00 = -1;
  // "player/player_bomb.bmp": player kind 0's rows from 7 on.
  int playerBomb = -1;
  // Rows 100 and up of every player kind; filled by the player code.
  int playerSpecialSheet = -1;
  // Player kind 1's own sheet, "player/ombrea.bmp".
  int playerKind1Sheet = -1;
  // Receives the screen at the start of every transition and of the pause screen.
  int capturedScreen = -1;
  // The replay list draws into it.
  int secondWorkScreen = -1;
  // Exists while extraWorkScreenInUse is 1 (the config and replay scenes).
  int extraWorkScreen = -1;
  std::uint8_t extraWorkScreenInUse = 0;
  // The current colour variant of the player's sprite sheet.
  int playerSheetBuffer = -1;
  int fontEdged18 = -1;
  int font18 = -1;
  int font14 = -1;
  // The talk window's font: 14 points, edged.
  int fontEdged14 = -1;
  // The talk window renders a page into it once and draws it line by line.
  int talkTextCanvas = -1;
  Draw::Shimmer shimmer;
  // The fold's phase, shared by every caller of WaveScreen; starts at 0.
  float waveScreenPhase = 0.0f;
};

}  // namespace YMB
