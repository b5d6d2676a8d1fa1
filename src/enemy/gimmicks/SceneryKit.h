#pragma once
// What the background lights, the eye and the stars share: their depth (the
// parallax divisor), the frozen test, the flicker and the flames they shed.

#include <cstdint>

#include "enemy/gimmicks/GimmickKit.h"

namespace YMB::Gimmick {

// Which layer's pace an object keeps.
enum class Depth : std::uint8_t { World, LongLayer, MiddleLayer };

// The divisor of a depth now: 1 while the view scrolls; a rate that is not
// a number above 0 counts as 1.
double DepthDivisor(ICtx& ctx, Depth depth);
// Time stands still outside a boss battle.
bool Frozen();
// The screen position of a parallax object: the screen position at its
// origin (the exact position) less 1 / divisor of the scroll since then.
int ParallaxPosition(double exact, int origin, int scroll, double divisor);
// The flicker factor swings by 0.015 every five frames; alpha follows it
// times the level.
void Flicker(EnemyStatic& light);
// A flame offset: r across, and a rise that is larger near the middle.
struct FlameOffset {
  int x;
  int y;
};
FlameOffset FlameAt(int across, int rise);
// The box lies on the screen by its right edge and is not beyond its right
// or below or above it.
bool OnScreen(const EnemyStatic& light);

}  // namespace YMB::Gimmick
