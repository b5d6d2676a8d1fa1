#include "enemy/BossState.h"

#include "app/state/GameState.h"
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ITask.h"

namespace YMB::Enemy {

ScriptFields* FieldsOf(ITask* task) {
  auto* holder = dynamic_cast<IScriptFieldsHolder*>(task);
  return holder == nullptr ? nullptr : &holder->enemyFields();
}

ITask* CurrentBoss() {
  std::shared_ptr<ITask> boss = State().enemy.bossTask.lock();
  return boss == nullptr || boss->isDead() ? nullptr : boss.get();
}

ScriptFields* CurrentBossFields() { return FieldsOf(CurrentBoss()); }

bool OldBossCruel() {
  const ScriptFields* boss = CurrentBossFields();
  return boss != nullptr && boss->cruel;
}

int OldBossLife() {
  // The boss's own life, not the sprite's copy: that one is refreshed only
  // on drawn frames, so reading it would make skipped draws change the game.
  const auto* boss = dynamic_cast<const ITaskNPC*>(CurrentBoss());
  return boss == nullptr ? 0 : boss->c_life;
}

void ResetBossState() {
  EnemyState& enemy = State().enemy;
  enemy.bossBattleStep = 0;
  enemy.cruelTransitionPending = 0;
  enemy.bossTask.reset();
  enemy.currentBoss = {};
  enemy.shotRemovalRangeFactor = 0;
  enemy.cruelVoice = {};
  State().player.record.bossEntryF = false;
}

}  // namespace YMB::Enemy
