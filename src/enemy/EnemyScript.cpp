/*
 * Connects an enemy task to the script that drives it. Attaching creates the script instance; from
 * then on the task's steps, life events, drawing and scroll notices are handed to the
 * implementation object, and disposal closes the script before the base task. The implementation
 * reaches back through its owner pointer to set up the enemy's fields and to step the battle
 * state.
 */
#include "enemy/EnemyScript.h"

#include "app/state/GameState.h"
#include "binding/actions/EnemyFieldTable.h"
#include "enemy/EnemySpriteDraw.h"
#include "enemy/EnemyWater.h"
#include "player/Numbers.h"
#include "world/ICtxDraw.h"
#include "world/Int32.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB {

EnemyScript::EnemyScript(int kind, int way, int cellId, int x, int y, bool roomFlag, const TaskParent& parent,
                         const moss::Any& argument, int parameter)
    : EnemyTask(kind, way, cellId, x, y, roomFlag, Const::PRIORITY_NONE, parent, parameter),
      impl_(std::make_shared<Impl>(argument)) {}

EnemyScript::~EnemyScript() = default;

void EnemyScript::onAttach(ICtx& ctx) {
  EnemyTask::onAttach(ctx);
  createScriptInstance(ctx);
}

void EnemyScript::createScriptInstance(ICtx& ctx) {
  // The owner must be set before the instance is made: initTask and beforeState leave early while
  // it is null, which would skip the enemy's own set-up.
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.enemyContext());
}

void EnemyScript::onDispose(ICtx& ctx) {
  impl_->dispose(ctx.enemyContext());
  EnemyTask::onDispose(ctx);
}

int EnemyScript::behave(ICtx&) { return impl_->callState(); }

int EnemyScript::onLose() { return impl_->onLose(); }
int EnemyScript::onWeak() { return impl_->onWeak(); }
int EnemyScript::onDead() { return impl_->onDead(); }
int EnemyScript::onDeadEffectEnd() { return impl_->onDeadEffectEnd(); }

void EnemyScript::drawEnemy(ICtxDraw& ctx) { impl_->drawState(ctx); }

// The scroll event's position, which the world holds while it notifies.
void EnemyScript::onStartScroll(int) {
  // Without a bound object there is no world to read the event from, so the script is not told of
  // the scroll.
  const EnemyObject* held = impl_->object();
  if (held == nullptr || !held->bound()) return;
  const ScrollEventPosition& event = held->context().stageData().scrollEvent;
  impl_->onStartScroll(static_cast<float>(event.x), static_cast<float>(event.y));
}

void EnemyScript::onEndScroll() { impl_->onEndScroll(); }

void EnemyScript::Impl::initTask(ICtxEnemy& face) {
  ScriptImpl::initTask(face);
  if (owner == nullptr) return;
  Enemy::ScriptFields& fields = owner->fields;
  // Only Created advances, so a start state that has already moved on is kept.
  if (fields.startState == Enemy::StartState::Created) fields.startState = Enemy::StartState::WaitingForScroll;
  // A walking script enemy starts a pixel down, in its floor.
  if (owner->usesKindScript() && !owner->c_flyF) {
    // The sum is made in 64 bits and then wrapped, so 2147483647 becomes -2147483648 instead of
    // overflowing a signed int.
    owner->c_move_y = Int32::Wrap(std::int64_t{owner->sprite.y} + 1);  // a script may put it at the Int edge
    owner->sprite.y = Numbers::Trunc(owner->c_move_y);
  }
  if (fields.moveWallF) owner->c_priority = Const::PRIORITY_MOVEWALL;
  Enemy::UpdateWaterGravity(*owner, face, true);
  fields.initScrollX = Scroll::XInt();
  fields.initScrollY = Scroll::Y();
}

void EnemyScript::Impl::beforeState() {
  if (owner == nullptr) return;
  const Action::BattleEvents events =
      Action::StepBattleState(owner->fields, owner->c_life, owner->c_count, State().player.record.life, cruelSent_);
  // A win takes the whole step: a cruel event reported together with it does not reach onCruel.
  if (events.sendWin) {
    onWin();
    return;
  }
  if (events.sendCruel) onCruel();
}

void EnemyScript::Impl::drawDefault(ICtxDraw& draw) { Enemy::DrawSprite(*owner, draw); }

template class ScriptImpl<EnemyScript, EnemyScript::Impl, ICtxEnemy>;

}  // namespace YMB
