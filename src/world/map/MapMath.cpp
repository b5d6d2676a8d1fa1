/*
 * Stateless helpers that pick animation frames, mirror offsets and handle angles and distances;
 * results depend on the arguments alone.
 */
#include "world/map/MapMath.h"

#include <climits>
#include <cmath>

namespace YMB::Math {

int PingPongFrame(int count, int frames, int interval) {
  if (frames < 2 || interval < 1) return 0;
  const long long period = 2LL * frames - 2;
  const long long n = (static_cast<long long>(count) / interval) % period;
  // The second half counts back down: with 4 frames the period is 6, so n 4 gives frame 2 and n 5
  // gives frame 1.
  return static_cast<int>(n <= frames - 2 ? n : period - n);
}

int FrameCycle3(int count) { return 2 - (count / 4) % 3; }

double ApplyWay(double x, int way) { return way * x - x * (1 - way); }

int ScaledTrig(int which, float angle, float length) {
  float product = 0.0f;
  if (which == 0) {
    product = length * static_cast<float>(std::cos(angle));
  } else if (which == 1) {
    product = length * static_cast<float>(std::sin(angle));
  } else {
    return 0;
  }
  // Written as a negated test so that NaN also returns 0; casting it or an out-of-range float to
  // int would be undefined.
  if (!(product > static_cast<float>(INT_MIN) && product < static_cast<float>(INT_MAX))) return 0;
  return static_cast<int>(product);
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

float WrapRadian(float angle) {
  const float turn = static_cast<float>(2.0 * 3.14159265358979323846);
  // Only one turn is added or taken off, so the input must lie within a turn of the range.
  if (angle >= turn) return angle - turn;
  if (angle < 0.0f) return angle + turn;
  return angle;
}

void AddRadian(float& angle, float delta) { angle = WrapRadian(angle + delta); }

}  // namespace YMB::Math
