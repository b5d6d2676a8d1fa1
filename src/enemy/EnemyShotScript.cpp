#include "enemy/EnemyShotScript.h"

#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "player/Numbers.h"
#include "world/ICtxDraw.h"

namespace YMB {

EnemyShotScript::EnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                 const moss::Any& argument)
    : IShotTask(parent, kind, Const::LAYER_NONE_ENEMYSHOT, way, x, y), impl_(std::make_shared<Impl>(argument)) {}

EnemyShotScript::~EnemyShotScript() = default;

void EnemyShotScript::onAttach(ICtx& ctx) {
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.enemyShotContext());
}

void EnemyShotScript::onDispose(ICtx& ctx) { impl_->dispose(ctx.enemyShotContext()); }

void EnemyShotScript::update(ICtx&) {
  // A stopped time holds enemy shots, unless they ask to keep running.
  if (State().stage.timeStopped != 0 && !c_NotTimeStopF) return;
  if (c_frozen && tickFreeze()) return;
  impl_->callState();
  if (isDead()) return;
  moveStep();
}

void EnemyShotScript::draw(ICtxDraw& ctx) { impl_->drawState(ctx); }

void EnemyShotScript::moveStep() {
  if (c_NotMoveF) return;
  if (!c_flyF) c_vy = Numbers::Displacement(c_vy + c_gravity);
  c_move_x = Numbers::Finite(c_move_x + Numbers::Displacement(c_vx));
  c_move_y = Numbers::Finite(c_move_y + Numbers::Displacement(c_vy));
  sprite.x = Numbers::Trunc(c_move_x);
  sprite.y = Numbers::Trunc(c_move_y);
}

void EnemyShotScript::Impl::drawDefault(ICtxDraw&) {
  if (owner->isDead()) return;
  Draw::EnemyShotSprite(owner->sprite);
}

template class ScriptImpl<EnemyShotScript, EnemyShotScript::Impl, ICtxEnemyShot>;

}  // namespace YMB
