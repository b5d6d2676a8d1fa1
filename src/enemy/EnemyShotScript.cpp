#include "enemy/EnemyShotScript.h"

#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "enemy/PlayerContact.h"
#include "player/Numbers.h"
#include "player/PlayerRoutines.h"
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

void EnemyShotScript::update(ICtx& ctx) {
  // A stopped time holds enemy shots, unless they ask to keep running; a held
  // shot still touches the player.
  const bool held = (State().stage.timeStopped != 0 && !c_NotTimeStopF) || (c_frozen && tickFreeze());
  if (!held) {
    impl_->callState();
    if (isDead()) return;
    if (c_life < 1) {
      kill(ctx);
      return;
    }
    moveStep();
  }
  if (!Enemy::ShotTouchesPlayer(*this)) return;
  if (c_attack != 0) Player::TakeDamage(c_attack);
  if (c_pushShotF) ctx.enemyShotContext().pushPlayer(c_vx, 0, 0, 1);
}

void EnemyShotScript::draw(ICtxDraw& ctx) { impl_->drawState(ctx); }

void EnemyShotScript::moveStep() {
  // The step counts even when the shot does not move.
  ++c_count;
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
