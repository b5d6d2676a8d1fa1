#pragma once
// The enemy's default sprite draw: the sprite record takes the enemy's life,
// boss mark, explosion and hit feedback (the short blink, the invincibility
// blink with its damage flash, the picture of the hidden phases) before the
// shared sprite draw reads it.

namespace YMB {

class EnemyTask;
class ICtxDraw;

namespace Enemy {

void DrawSprite(EnemyTask& enemy, ICtxDraw& ctx);

}  // namespace Enemy
}  // namespace YMB
