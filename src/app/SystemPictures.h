#pragma once
// Graph variables of the persistent system pictures that the drawing layer's
// own routines draw (gauges, cursors, seek bar, effect panels). The start-up
// and player-kind loaders load them; -1 while nothing is loaded.

#include <array>

namespace YMB::Graphic {

// "system/gauge.bmp" (its "_g" or edition twin for the other player kinds):
// one 60x180 cell per weapon, six to a row; a 44-pixel frame column and the
// 16-pixel fill column at x = 44. Cell 0 is the life gauge.
extern int gaugeSheet;
// "system/bossgauge.bmp" and its doubled form "bossgauge_max.bmp".
extern int bossGauge;
extern int bossGaugeMax;
// Player kind 2's "system/weapon_gauge.bmp" and "weapon_gauge_max.bmp".
extern int weaponGauge;
extern int weaponGaugeMax;
// The replay seek bar "system/bar.bmp" (or "bar_g.bmp"): the frame at (0, 0)
// 219x18, the fill from (0, 18).
extern int seekBar;
// "system/menu_sel01..04.bmp" (selected) and "menu_sel_normal01..04.bmp".
extern std::array<int, 4> menuSelected;
extern std::array<int, 4> menuNormal;
// "shot/weapon06.bmp": four 32x32 cells, the full-screen cursor effect.
extern int cursorBox;
// "system/cursor.bmp": the menu cursor; its cell (107, 0) 16x16 is the
// saving screen's rotating mark.
extern int cursor;
// "effect/white.bmp" and "effect/fade.bmp": the fade-to-white picture and the
// game-over panel.
extern int whitePicture;
extern int fadePanel;

// "mapchip/shutter.bmp" (32x128, the door closing downwards) and
// "mapchip/shutter_up.bmp" (128x32, the passage closing sideways).
extern int shutter;
extern int shutterUp;
// The player's effects: "effect/damage_effect.bmp" (64x64 cells),
// "effect/sliding_effect.bmp" (32x32 frames), "effect/sweat.bmp" (32x16
// frames), "effect/bubble.bmp" (16x16) and "effect/smash.bmp" (96x96 glow
// levels in the row at y = 192).
extern int damageEffect;
extern int slidingEffect;
extern int sweat;
extern int bubble;
extern int smash;
// "shot/weapon00.bmp": the basic shot; its cell (0, 64) 64x64 is the hit spark.
extern int weapon00;
// "player/player_bomb.bmp": player kind 0's rows from 7 on.
extern int playerBomb;
// Rows 100 and up of every player kind; filled by the player code.
extern int playerSpecialSheet;
// Player kind 1's own sheet, "player/ombrea.bmp".
extern int playerKind1Sheet;

}  // namespace YMB::Graphic
