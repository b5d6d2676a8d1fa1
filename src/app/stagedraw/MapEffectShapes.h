#pragma once
// Small draws the map-effect layers share: seamless pairs, pictures over the
// screen, and the filter and blend set-up of an item.

#include "app/stagedraw/StageDrawContext.h"
#include "app/state/GameMode.h"

namespace YMB::Draw::MapEffects {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kRoomHeight = 512;  // a room's height in a vertical transition

// Toward zero, saturating at the Int range (NaN gives 0): script-set values
// must not make a conversion undefined.
int Truncate(double value);
int WorldCounter();
int ScrollX();  // truncate(scroll x)
GameMode CurrentGameMode();
bool InHorizontalTransition();
bool InVerticalTransition();
bool InTransition();
bool TimeStopped();
// The boss is in its last phase: c_c_life >= c_life.
bool BossLastPhase(const StageDrawContext& world);
// The scroll base of the fogs and cloud bands: truncate(scroll x), or its
// place in the last screen-width when the background offset is positive.
int FogBase(int offsetX);

// The source rectangle stretched into (x, top)-(x + 640, bottom) and again
// into (x + 640, top)-(x + 1280, bottom), so that it scrolls seamlessly.
struct Source {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
void Pair(int picture, Source source, int x, int top, int bottom, bool upsideDown = false);
// The whole picture stretched over the screen.
void OverScreen(int picture);
// The source columns drawn at (x, y), nothing when the range is empty.
void Columns(int picture, int left, int right, int top, int bottom, int x, int y);

// An item that draws filtered: bilinear now, nearest and no blend at its end.
void BeginFiltered();
void EndItem();

}  // namespace YMB::Draw::MapEffects
