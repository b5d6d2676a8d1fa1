#pragma once
// The menus' shared look: the colour of disabled entries, the four-layer cursor
// bar whose layers shimmer out of phase, and the full-screen cursor effect
// driven by the same shimmer.

#include "platform/KitTypes.h"

namespace YMB::Draw {

// Four phases 0..1, each bouncing between the ends in its own direction.
struct Shimmer {
  float phase[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  int direction[4] = {1, 1, -1, -1};
};

// Back to 0, 0.5, 0.5, 1 moving +, +, -, -: every scene resume does this.
void ResetShimmer();
// Moves every phase by speed x 0.001, turning at 0 and 1.
void AdvanceShimmer(int speed);

KitColor MenuTextColor(bool disabled);

// The selected pictures for mode ALPHA_ADD, the normal ones otherwise,
// stretched over (x, y)-(x + width, y + height).
void CursorBar(int height, int y, int x, int width, int mode);
// The four cells of the cursor-box picture added over the whole screen.
void CursorBox(float alpha);

}  // namespace YMB::Draw
