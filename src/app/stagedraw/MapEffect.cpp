#include "app/stagedraw/MapEffect.h"

#include <algorithm>

namespace YMB::Draw {

void MapEffect(StageDrawContext&, MapEffectLayer, int, int, int, int) {}
void ShotEffect(StageDrawContext&, char) {}
void FogBand(StageDrawContext&, int, float, int, int) {}
void SideBands(StageDrawContext&, int, bool, int, int) {}
void RisingWaves(int, int, float, int) {}
void LensFlare(StageDrawContext&) {}
void RainDrops(StageDrawContext&, int, int, int) {}
bool DropOutsideRoom(int v, float, float, int) { return v == 2; }

int ClampToDigits(int value, int digits) {
  int limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return std::clamp(value, 0, limit - 1);
}

}  // namespace YMB::Draw
