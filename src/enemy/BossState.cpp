#include "enemy/BossState.h"

#include <cstdint>

#include "app/state/GameState.h"
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "world/ITask.h"

namespace YMB::Enemy {

namespace {

// The final boss keeps its form in the third entry of its path table; the
// player sheet of kind 1 and the boss's last burst follow it.
constexpr int kFinalBossKind = 12600;
constexpr std::size_t kFormEntry = 2;

}  // namespace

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

void TickCruelVoice(ITask& enemy, int worldFrame) {
  EnemyState::CruelVoice& watch = State().enemy.cruelVoice;
  if (watch.boss.lock().get() != &enemy) return;
  ScriptFields* fields = FieldsOf(&enemy);
  if (fields == nullptr) return;
  constexpr std::int64_t kFramesPerSecond = 60;
  constexpr std::int64_t kMillisecondsPerSecond = 1000;
  const std::int64_t frames = static_cast<std::int64_t>(worldFrame) - fields->cruelVoiceStartFrame;
  if (frames * kMillisecondsPerSecond <= static_cast<std::int64_t>(watch.lengthMs) * kFramesPerSecond) return;
  fields->noVoice = 0;
  watch = {};
}

void RefreshBossView() {
  Enemy::BossView& view = State().enemy.currentBoss;
  auto* boss = dynamic_cast<ITaskNPC*>(CurrentBoss());
  const ScriptFields* fields = FieldsOf(boss);
  // Without a boss the view stays as the boss's removal left it (emptied).
  if (boss == nullptr || fields == nullptr) return;
  view.present = true;
  view.dead = false;
  view.alive = 1;
  view.kind = boss->c_num;
  view.form = boss->c_num == kFinalBossKind && fields->pathX.size() > kFormEntry ? fields->pathX[kFormEntry] : 0;
  view.life = boss->c_life;
  view.cruelLife = fields->cLife;
  view.cruelFlag = fields->cruelF ? 1 : 0;
  view.cruel = fields->cruel ? 1 : 0;
}

void ResetBossState() {
  EnemyState& enemy = State().enemy;
  enemy.bossBattleStep = 0;
  enemy.cruelWatch = false;
  enemy.bossTask.reset();
  enemy.currentBoss = {};
  enemy.shotRemovalRangeFactor = 0;
  enemy.cruelVoice = {};
  State().player.record.bossEntryF = false;
}

}  // namespace YMB::Enemy
