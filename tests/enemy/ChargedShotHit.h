#pragma once
// Damage dealt to an enemy as a fight deals it, for tests whose world runs no
// full frame: the first character's fully charged shot (attack 3), aimed at
// the enemy's hit box, taken by the enemy's own fight step once the
// invincibility of its last hit has run out. The enemy's life is never set
// by hand: the hit routine lowers it, and a boss's cruel life or defeat
// follows from that as in play.

#include <memory>
#include <utility>

#include "app/state/GameState.h"
#include "enemy/EnemyBattle.h"
#include "enemy/StandingEnemy.h"
#include "enemy/EnemyTask.h"
#include "world/GameConstants.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Testing {

inline constexpr int kChargedShot = 100;
inline constexpr int kChargedShotAttack = 3;

// One hit: the life the enemy lost (0 when the shot did not hurt it).
inline int StrikeWithChargedShot(TaskSystem::Impl& world, EnemyTask& enemy) {
  ICtxEnemy& ctx = world.enemyContext();
  for (int frame = 0; frame < 100 && enemy.fields.damageCount > 0; ++frame) Enemy::UpdateFight(enemy, ctx, false);
  ITask* made = world.createPlayerShot(kChargedShot, {0, 0}, Facing::Right, Const::PRIORITY_NONE, {});
  auto* shot = dynamic_cast<ITaskDrawable*>(made);
  if (shot == nullptr) return 0;
  // Aimed: the shot's hit box centred on the enemy's.
  const Square target = enemy.hitRect();
  const Square box = shot->hitRect();
  shot->sprite.x += (target.x1 + target.x2 - box.x1 - box.x2) / 2;
  shot->sprite.y += (target.y1 + target.y2 - box.y1 - box.y2) / 2;
  const int before = enemy.c_life;
  Enemy::UpdateFight(enemy, ctx, false);
  if (!shot->isDead()) shot->kill(world);
  world.container().sweep();
  return before - enemy.c_life;
}

// Hits until the enemy's life is at or below `life`: the hits it took (-1
// when a hit left it unhurt).
inline int StrikeDownTo(TaskSystem::Impl& world, EnemyTask& enemy, int life) {
  int hits = 0;
  while (enemy.c_life > life) {
    if (StrikeWithChargedShot(world, enemy) <= 0) return -1;
    ++hits;
  }
  return hits;
}

// An enemy the world takes as its boss, as a boss's set-up declares it: a
// 64 x 64 body at full life, which the charged shot can hit.
inline EnemyTask* DeclareTestBoss(TaskSystem::Impl& world, int kind, int x, int y) {
  auto enemy = std::make_shared<StandingEnemy>(kind, x, y, 1);
  enemy->sprite.sizeX = 64;
  enemy->sprite.sizeY = 64;
  enemy->c_hit_l = 8;
  enemy->c_hit_r = 56;
  enemy->c_hit_u = 8;
  enemy->c_hit_d = 64;
  enemy->c_life = 28;
  auto* boss = static_cast<EnemyTask*>(world.add(std::move(enemy)));
  boss->becomeBoss(world, 0.65);
  return boss;
}

}  // namespace YMB::Testing
