/*
 * Answers from the game state and scroll position whether a room transition is running, starting
 * or ending, and how far the background is shifted.
 */
#include "world/camera/Camera.h"

#include "app/state/GameMode.h"
#include "app/state/GameState.h"
#include "world/Scroll.h"

namespace YMB {

namespace {
// Transition frames count from 0, so 49 is the fiftieth.
constexpr int kLastTransitionFrame = 49;
}  // namespace

bool Camera::isScrolling() { return IsRoomTransition(State().stage.gameMode); }

bool Camera::isScrollStarting() { return State().stage.transition.frame == 0 && isScrolling(); }

bool Camera::isScrollEnding() { return State().stage.transition.frame == kLastTransitionFrame; }

Draw::ScrollOffset Camera::backgroundOffset() {
  const Stage::DrawValues& draw = State().stage.drawValues;
  Draw::ScrollOffset offset;
  // With XInt() at -650 and a start of -640, x is -10.
  offset.x = isScrolling() ? Scroll::XInt() - static_cast<int>(State().stage.transition.startScrollX)
                           : Scroll::XInt() - draw.backgroundOrigin.x;
  offset.y = Scroll::Y() - draw.backgroundOrigin.y;
  return offset;
}

void Camera::backgroundScroll(int* x, int* y) const {
  const Draw::ScrollOffset offset = backgroundOffset();
  if (x) *x = offset.x;
  if (y) *y = offset.y;
}

}  // namespace YMB
