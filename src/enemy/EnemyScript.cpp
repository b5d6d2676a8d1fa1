#include "enemy/EnemyScript.h"

#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "binding/actions/EnemyFieldTable.h"
#include "enemy/EnemyBattle.h"
#include "enemy/PlayerContact.h"
#include "world/ICtxDraw.h"
#include "world/StageData.h"

namespace YMB {

EnemyScript::EnemyScript(int kind, int way, int cellId, int x, int y, bool roomFlag, const TaskParent& parent,
                         const moss::Any& argument, int parameter)
    : EnemyTask(kind, way, cellId, x, y, roomFlag, Const::PRIORITY_NONE, parent, parameter),
      impl_(std::make_shared<Impl>(argument)) {}

EnemyScript::~EnemyScript() = default;

void EnemyScript::onAttach(ICtx& ctx) {
  EnemyTask::onAttach(ctx);
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.enemyContext());
}

void EnemyScript::onDispose(ICtx& ctx) {
  impl_->dispose(ctx.enemyContext());
  EnemyTask::onDispose(ctx);
}

void EnemyScript::update(ICtx& ctx) {
  ICtxEnemy& face = ctx.enemyContext();
  if (manageRoomScroll(ctx)) return;
  if (fields.blink > 0) --fields.blink;
  if (Enemy::UpdateDead(*this, face)) return;
  const int startY = sprite.y;
  if (!(c_frozen && tickFreeze())) {
    if (impl_->callState() == -1 || isDead()) return;
    moveStep();
  }
  const bool touched = c_life > 0 && Enemy::TouchesPlayer(*this, startY);
  Enemy::UpdateFight(*this, face, touched);
}

int EnemyScript::onWeak() { return impl_->onWeak(); }
int EnemyScript::onDead() { return impl_->onDead(); }
int EnemyScript::onLose() { return impl_->onLose(); }

int EnemyScript::runBossDefeat(ICtx&) {
  if (!fields.lose) {
    fields.lose = true;
    return impl_->onLose();
  }
  return impl_->callState();
}

void EnemyScript::draw(ICtxDraw& ctx) { impl_->drawState(ctx); }

// The scroll event's position, which the world holds while it notifies.
void EnemyScript::onStartScroll(int) {
  const EnemyObject* held = impl_->object();
  if (held == nullptr || !held->bound()) return;
  const ScrollEventPosition& event = held->context().stageData().scrollEvent;
  impl_->onStartScroll(static_cast<float>(event.x), static_cast<float>(event.y));
}

void EnemyScript::onEndScroll() { impl_->onEndScroll(); }

void EnemyScript::Impl::beforeState() {
  if (owner == nullptr) return;
  const Action::BattleEvents events =
      Action::StepBattleState(owner->fields, owner->c_life, owner->c_count, State().player.record.life, cruelSent_);
  if (events.sendWin) {
    onWin();
    return;
  }
  if (events.sendCruel) onCruel();
}

void EnemyScript::Impl::drawDefault(ICtxDraw& draw) {
  if (owner->sprite.notDraw != 0) return;
  owner->sprite.life = owner->c_life;
  Draw::EnemySprite(owner->sprite, draw);
}

template class ScriptImpl<EnemyScript, EnemyScript::Impl, ICtxEnemy>;

}  // namespace YMB
