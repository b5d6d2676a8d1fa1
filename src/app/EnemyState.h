#pragma once
// What the shell reads of the enemies: the current boss task as the gauges and
// the player sheet see it, and the boss battle's gauge-filling step.

#include <cstdint>
#include <memory>

namespace YMB {

class ITask;

namespace Enemy {

struct BossView {
  bool present = false;  // a current boss task exists
  bool dead = false;     // the task is in its dead slot
  std::uint8_t alive = 0;
  int kind = 0;       // c_num
  int form = 0;       // form number of kind 12600
  int life = 0;       // c_life
  int cruelLife = 0;  // c_c_life
  int cruelFlag = 0;  // c_cruelF
  int cruel = 0;      // c_cruel
  // The boss is defeated once its life falls to the threshold (-1: never).
  bool defeatTrigger = false;
  int defeatThreshold = -1;
};

}  // namespace Enemy

struct EnemyState {
  Enemy::BossView currentBoss;
  int bossBattleStep = 0;  // 40 = gauge filling, 50 = battle
  int bossFillCount = 0;
  // The current boss enemy task; it may go at any time.
  std::weak_ptr<ITask> bossTask;
};

}  // namespace YMB
