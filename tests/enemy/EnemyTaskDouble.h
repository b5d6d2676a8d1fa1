#pragma once
// An enemy task for tests that runs no script: the fight's events, which the
// game tells an enemy's script, tell nothing here.

#include "enemy/EnemyTask.h"

namespace YMB::Testing {

class EnemyTaskDouble : public EnemyTask {
 public:
  using EnemyTask::EnemyTask;

  int onLose() override { return 0; }
  int onWeak() override { return 0; }
  int onDead() override { return 0; }
  int onDeadEffectEnd() override { return 0; }
};

}  // namespace YMB::Testing
