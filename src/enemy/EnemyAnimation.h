#pragma once
// The source column from the step counter, and the drawing set-up calls of
// the built-in kinds.

namespace YMB {

class EnemyTask;

namespace Enemy {

// Columns 0, 1, ..., n - 1, n - 2, ..., 1 and again, one per `interval`
// frames of c_count; the number of whole cycles. n < 2 or interval <= 0
// changes nothing and answers 0.
int AnimatePingPong(EnemyTask& enemy, int n, int interval);
// Columns base .. base + n - 1 in a loop; n <= 0 or interval <= 0 changes
// nothing and answers 0.
int AnimateLoop(EnemyTask& enemy, int n, int interval, int base);

void SetDrawMode(EnemyTask& enemy, int blend, int drawType, float alpha);
// Stretched drawing of a width x height source cell.
void SetStretchDraw(EnemyTask& enemy, int blend, float alpha, int width, int height);

}  // namespace Enemy
}  // namespace YMB
