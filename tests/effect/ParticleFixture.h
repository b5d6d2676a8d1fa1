#pragma once
// A fresh world with a small map for particle tests: helpers that make a
// built-in particle, run it frame by frame and stand in a still enemy as a
// parent or the boss.

#include <memory>

#include "effect/ParticleStatic.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"
#include "world/background/StageGimmickFixture.h"

namespace YMB::Testing {

// An enemy that stands still: a parent for the kinds that follow one.
class ParentEnemyTask final : public Testing::EnemyTaskDouble {
 public:
  ParentEnemyTask(int kind, int x, int y) : EnemyTaskDouble(kind, 0, -1, x, y, false, 22, {}, -1) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
    c_life = 28;
  }
  void update(ICtx&) override {}
  void draw(ICtxDraw&) override {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
};

class ParticleFixture : public StageGimmickFixture {
 protected:
  // A kind in no group: it does nothing itself, so only the task's own rules act.
  static constexpr int kIdleKind = 9999;

  // A built-in particle made as the spawners make it (its set-up has run).
  ParticleStatic* fire(int kind, int x, int y, int param = 0, int half = 0, const TaskParent& parent = {}) {
    ITask* made = world.createEffect(
        {.kind = kind, .at = {x, y}, .parameter = param, .half = half, .priority = 4, .parent = parent});
    return dynamic_cast<ParticleStatic*>(made);
  }
  // Holds the task so a test can look at it after it died.
  std::shared_ptr<ITask> hold(ITask* task) { return task->self().lock(); }

  std::shared_ptr<ParentEnemyTask> addEnemy(int kind, int x, int y) {
    auto enemy = std::make_shared<ParentEnemyTask>(kind, x, y);
    world.add(enemy);
    return enemy;
  }
  void makeBoss(const std::shared_ptr<ParentEnemyTask>& enemy) { State().enemy.bossTask = enemy; }

  // Updates the particle alone, as the world's update pass would.
  void step(ParticleStatic& particle) { particle.update(world); }
  // Steps until it dies (at most `limit` steps); the number of the step it died in.
  int stepsToDeath(ParticleStatic& particle, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      step(particle);
      if (particle.isDead()) return n;
    }
    return -1;
  }
};

}  // namespace YMB::Testing
