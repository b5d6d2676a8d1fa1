#pragma once
// The hidden four-button sequence on the logo and demo screens that switches
// the player kind between the first character and the other two.

#include "app/scene/GameMaster.h"

namespace YMB::Progress {

// The button codes in order: left, right, up, down, WeaponChange L,
// WeaponChange R, SHOT, JUMP (0..7).
inline constexpr int kHiddenSequence[4] = {4, 5, 4, 0};

// Once a frame: records the first of the eight buttons pushed, forgets
// everything after more than 50 frames without one, and on the sequence
// switches kind 1 to 2 and any other kind to 1.
void WatchKeySequence(GameMaster::Impl& state);

}  // namespace YMB::Progress
