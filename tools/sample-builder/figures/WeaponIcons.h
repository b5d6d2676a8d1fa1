#pragma once
// The weapon menu's icons and pictures: each weapon shown by the shape of its own shot on
// a small tile of the weapon's colour, so the rows tell the weapons apart at
// a glance. The first two player kinds share their weapons' shots; the third
// has shots of her own.

#include <cstdint>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {

inline constexpr int kWeaponIconSize = 22;

// The shape of `weapon`'s shot filling `cell`, for the weapon's picture.
void DrawWeaponShot(Canvas& cell, int weapon, bool thirdKind);

// The icon of `weapon` (0..11) with its top left at (x, y) on `sheet`.
void DrawWeaponIcon(Picture& sheet, int x, int y, int weapon, bool thirdKind);

}  // namespace sample
