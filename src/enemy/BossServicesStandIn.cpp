/*
 * Keeps track of which enemy is the boss and turns an enemy into it. BecomeBoss sets the script
 * fields and the shared enemy state, and CurrentBoss later finds the boss through the weak pointer
 * stored there. A missing or dead boss gives null, which FieldsOf passes on as null.
 */
#include "enemy/BossServicesStandIn.h"

#include "app/state/GameState.h"
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ICtx.h"
#include "world/ITask.h"

namespace YMB::Enemy {

namespace {
constexpr int kBossStateAppointed = 10;
constexpr int kBossCruelLife = 14;
}  // namespace

ScriptFields* FieldsOf(ITask* task) {
  auto* holder = dynamic_cast<IScriptFieldsHolder*>(task);
  return holder == nullptr ? nullptr : &holder->enemyFields();
}

ITask* CurrentBoss() {
  std::shared_ptr<ITask> boss = State().enemy.bossTask.lock();
  // The local shared pointer ends here, so the result is only good while something else owns the
  // boss; don't store it.
  return boss == nullptr || boss->isDead() ? nullptr : boss.get();
}

ScriptFields* CurrentBossFields() { return FieldsOf(CurrentBoss()); }

void BecomeBoss(ITask& enemy, ScriptFields& fields, ICtx& ctx, double gravity) {
  if (auto* npc = dynamic_cast<ITaskNPC*>(&enemy)) {
    npc->c_gravity = gravity;
    npc->c_NotTimeStopF = true;
    npc->c_NotDeleteF = true;
    npc->c_gravityF = false;
  }
  fields.bossF = true;
  fields.notMoveOutSideF = true;
  fields.damF = true;
  fields.cruelF = true;
  fields.cLife = kBossCruelLife;
  State().enemy.bossTask = enemy.self();
  State().enemy.cruelTransitionPending = 1;
  State().enemy.bossBattleStep = kBossStateAppointed;
  State().enemy.shotRemovalRangeFactor = 1;
  ctx.stageMap().loadBossResources(enemy.c_num, 1);
}

}  // namespace YMB::Enemy
