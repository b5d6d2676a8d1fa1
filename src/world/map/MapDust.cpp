/*
 * Picks dust spots by walking a grid of cells laid over the current view. One random draw decides
 * whether the call does anything; each cell that is empty, has an empty cell above and a floor
 * below then gets a draw of its own before a particle is fired.
 */
#include <cmath>

#include "platform/Kit.h"
#include "world/map/MapCells.h"
#include "world/map/MapCheck.h"

namespace YMB::MapCheck {
namespace {

constexpr int kDustParticle = 2;
// The view is 15 by 20 cells; the two extra each way cover cells cut by its edges.
constexpr int kViewRows = 17;
constexpr int kViewColumns = 22;
constexpr int kClearance = 80;  // no dust this near the reference x

}  // namespace

void SpawnAmbientDust(MapWorld& world, int x) {
  if (KitRandom(99) >= 20) return;
  const int rowShift = world.scrollY() / kCell;
  const double sx = world.scrollX();
  // Casting a non-finite or huge double to an integer is undefined, so such a scroll counts as 0.
  const long long columnShift = (std::isfinite(sx) && std::fabs(sx) < 1e15) ? static_cast<long long>(sx) / kCell : 0;
  for (int i = 0; i < kViewRows; ++i) {
    for (int j = 0; j < kViewColumns; ++j) {
      const long long row = i - rowShift;
      const long long column = j - columnShift;
      // The margin of one keeps r - 1 and r + 1 below from overflowing.
      if (row < INT32_MIN + 1 || row > INT32_MAX - 1 || column < INT32_MIN || column > INT32_MAX) continue;
      const long long centreX = column * kCell + 16;
      // Wide: a script may put the reference x at either end of the Int range.
      const long long reference = x;
      if (reference - kClearance < centreX && centreX < reference + kClearance) continue;
      const int r = static_cast<int>(row);
      const int c = static_cast<int>(column);
      if (GetBaseChip(world, c, r) != 0 || GetBaseChip(world, c, r - 1) != 0) continue;
      const int below = GetBaseChip(world, c, r + 1);
      if (below == 0 || below == 5) continue;
      if (KitRandom(99) < 20) {
        world.fireParticle(kDustParticle, {static_cast<int>(centreX), static_cast<int>(row * kCell + 16)},
                           x >= centreX ? 1 : 0);
      }
    }
  }
}

}  // namespace YMB::MapCheck
