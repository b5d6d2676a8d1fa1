/*
 * Derives the sprite's source column from c_count on each call and keeps no animation state of its
 * own, so setting c_count to 0 restarts the cycle. The other calls only store drawing settings in
 * the sprite.
 */
#include "enemy/EnemyAnimation.h"

#include <cstdint>

#include "app/stagedraw/SpriteFields.h"
#include "enemy/EnemyTask.h"

namespace YMB::Enemy {
namespace {

// A column as an int, whatever a script left in the counter.
int Column(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

}  // namespace

int AnimatePingPong(EnemyTask& enemy, int n, int interval) {
  if (n < 2 || interval <= 0) return 0;
  // For n = 4 the period is 6 and the columns run 0, 1, 2, 3, 2, 1, so neither end is shown twice
  // in a row. The 64-bit arithmetic keeps a large n from overflowing.
  const std::int64_t period = 2 * std::int64_t{n} - 2;
  const std::int64_t step = std::int64_t{enemy.c_count} / interval;
  const std::int64_t p = step % period;
  enemy.sprite.anime = Column(p <= n - 2 ? p : period - p);
  return Column(step / period);
}

int AnimateLoop(EnemyTask& enemy, int n, int interval, int base) {
  if (n <= 0 || interval <= 0) return 0;
  enemy.sprite.anime = Column(std::int64_t{base} + (std::int64_t{enemy.c_count} / interval) % n);
  return 0;
}

void SetDrawMode(EnemyTask& enemy, int blend, int drawType, float alpha) {
  enemy.sprite.blend = blend;
  enemy.sprite.drawType = drawType;
  enemy.sprite.alpha = alpha;
}

void SetStretchDraw(EnemyTask& enemy, int blend, float alpha, int width, int height) {
  enemy.sprite.blend = blend;
  enemy.sprite.alpha = alpha;
  enemy.sprite.drawType = static_cast<int>(DrawType::Stretch);
  enemy.sprite.orgX = width;
  enemy.sprite.orgY = height;
}

}  // namespace YMB::Enemy
