/*
 * Rounds the stored scroll offsets in place to 32-pixel steps, X to multiples of 32 and Y to a
 * grid shifted by 16.
 */
#include "app/state/GameState.h"
#include "world/events/StageEvents.h"

namespace YMB::Stage {

void AlignScrollX() {
  double& scrollX = State().stage.drawValues.scrollX;
  const int s = static_cast<int>(scrollX);
  const int q = s / 32 * 32;
  const int r = s - q;
  // -40 goes to -32, the tie -48 to -64; positive offsets stay.
  if (r < 0) scrollX = r > -16 ? q : q - 32;
}

void AlignScrollY() {
  int& scrollY = State().stage.drawValues.scrollY;
  const long long t = static_cast<long long>(scrollY) + 16;
  const long long q = t / 32 * 32;
  const long long r = t - q;
  // -180 goes to -176, the tie -192 to -208.
  scrollY = static_cast<int>(r > -16 ? q - 16 : q - 48);
}

}  // namespace YMB::Stage
