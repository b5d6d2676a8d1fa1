#pragma once
// An enemy task that stands where it is put: no behaviour and nothing drawn,
// for tests that need a live enemy (a boss, say) without a kind's code.

#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"

namespace YMB::Testing {

class StandingEnemy : public Testing::EnemyTaskDouble {
 public:
  StandingEnemy(int kind, int x, int y, int priority = Const::PRIORITY_NONE)
      : EnemyTaskDouble(kind, 0, -1, x, y, false, priority, {}, -1) {}
  void update(ICtx&) override {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
};

}  // namespace YMB::Testing
