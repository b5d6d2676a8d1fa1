/*
 * Draws the menus' cursor effects from one shimmer kept in the game state. CursorBar and CursorBox
 * each draw four layers, every layer as strong as its own phase, then advance the phases, so
 * calling them is what moves the animation. The phases advance even on a frame that is not drawn.
 */
#include "app/draw/Cursor.h"

#include "app/draw/DrawPrimitives.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/state/GameState.h"

namespace YMB::Draw {


void ResetShimmer() { State().graphics.shimmer = Shimmer{}; }

void AdvanceShimmer(int speed) {
  // Speed 8 gives a step of 0.008, so a sweep from 0 to 1 takes about 125 calls.
  const float step = static_cast<float>(speed * 0.001);
  for (int k = 0; k < 4; ++k) {
    float& phase = State().graphics.shimmer.phase[k];
    int& direction = State().graphics.shimmer.direction[k];
    phase += step * static_cast<float>(direction);
    if (phase > 1.0f) {
      // Overshoot is cut off before turning, which keeps the phase within 0..1 for the blend
      // strengths computed from it.
      phase = 1.0f;
      direction = -direction;
    } else if (phase < 0.0f) {
      phase = 0.0f;
      direction = -direction;
    }
  }
}

KitColor MenuTextColor(bool disabled) {
  if (!disabled) return KitMakeColor(255, 255, 255);
  return State().player.kind == PlayerKind::Third ? KitMakeColor(88, 88, 88) : KitMakeColor(127, 127, 127);
}

void CursorBar(int height, int y, int x, int width, int mode) {
  const auto& pictures = mode == ALPHA_ADD ? State().graphics.menuSelected : State().graphics.menuNormal;
  SetTextureFilter(kFilterBilinear);
  for (int k = 0; k < 4; ++k) {
    // Phase 0.5 gives strength 63, and a full phase 127, about half of 255.
    SetBlend(static_cast<int>(State().graphics.shimmer.phase[k] * 127), mode);
    StretchGraph(x, y, width, height, pictures[static_cast<std::size_t>(k)], 1, 0, 0);
  }
  SetTextureFilter(kFilterNearest);
  AdvanceShimmer(8);
  ResetBlend();
}

void CursorBox(float alpha) {
  static constexpr int kCells[4][2] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
  SetTextureFilter(kFilterBilinear);
  for (int k = 0; k < 4; ++k) {
    // The caller's alpha scales the shimmer: phase 0.5 with alpha 1 gives strength 100.
    SetBlend(static_cast<int>(State().graphics.shimmer.phase[k] * 200 * alpha), ALPHA_ADD);
    const int left = kCells[k][0], top = kCells[k][1];
    StretchRectGraph(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, left, top, left + 32, top + 32,
                     State().graphics.cursorBox, 1, 0, 0);
  }
  SetTextureFilter(kFilterNearest);
  // Twice the bar's speed on the same phases, so drawing both in one frame moves them by 24
  // thousandths.
  AdvanceShimmer(16);
  ResetBlend();
}

}  // namespace YMB::Draw
