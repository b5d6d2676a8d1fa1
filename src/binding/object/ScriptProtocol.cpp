/*
 * Helpers for ScriptImpl: one turns colour fractions into kit bytes, the other names the direction
 * sent with OnStartScroll.
 */
#include <cmath>

#include "app/state/GameState.h"
#include "binding/object/ScriptImpl.h"

namespace YMB::ScriptProtocol {

int FractionToByte(float fraction) {
  // Positive infinity gives 0 too, not 255.
  if (!std::isfinite(fraction) || fraction <= 0.0f) return 0;
  if (fraction >= 1.0f) return 255;
  // Truncates: 0.5 gives 127.
  return static_cast<int>(fraction * 255.0f);
}

const char* ScrollDirection() {
  switch (State().stage.gameMode) {
    case GameMode::TransitionLeft: return "left";
    case GameMode::TransitionRight: return "right";
    case GameMode::TransitionUp: return "up";
    case GameMode::TransitionDown: return "down";
    default: return "";
  }
}

}  // namespace YMB::ScriptProtocol
