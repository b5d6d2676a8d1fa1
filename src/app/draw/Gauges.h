#pragma once
// The stage's three vertical gauges: the player's life, the selected weapon's
// energy and the boss's life, one 4-pixel step per point, filled upward. The
// gauge layer decides when each is drawn; each draws nothing on a frame that
// is not drawn.

namespace YMB::Draw {

void LifeGauge();
// Nothing for a weapon index outside 0..11; for player kinds 0 and 1 nothing
// for weapon 0 either.
void WeaponGauge();
// bossAlive: whether a boss task is alive in the stage world.
void BossGauge(bool bossAlive);

}  // namespace YMB::Draw
