/*
 * Runs an enemy shot from its script: attaching binds the shot and creates the instance, and each
 * step and draw is then passed to the implementation.
 */
#include "enemy/EnemyShotScript.h"

#include "app/stagedraw/SpriteDraw.h"
#include "world/ICtxDraw.h"

namespace YMB {

EnemyShotScript::EnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                 const moss::Any& argument)
    : EnemyShotTask(kind, x, y, way, parent), impl_(std::make_shared<Impl>(argument)) {}

EnemyShotScript::~EnemyShotScript() = default;

void EnemyShotScript::onAttach(ICtx& ctx) {
  // Must come before createInstance, because initTask uses the owner without a null test.
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.enemyShotContext());
}

void EnemyShotScript::onDispose(ICtx& ctx) { impl_->dispose(ctx.enemyShotContext()); }

int EnemyShotScript::behave(ICtxEnemyShot&) { return impl_->callState(); }

void EnemyShotScript::drawShot(ICtxDraw& ctx) { impl_->drawState(ctx); }

void EnemyShotScript::Impl::initTask(ICtxEnemyShot& face) {
  ScriptImpl::initTask(face);
  // A script that has set no picture by now gets a hidden shot.
  if (owner->sprite.picture == nullptr) owner->sprite.notDraw = 1;
  owner->updateWaterState(&face, WaterCheck::SetUp);
}

void EnemyShotScript::Impl::drawDefault(ICtxDraw&) {
  // A dead shot draws nothing.
  if (owner->isDead()) return;
  Draw::EnemyShotSprite(owner->sprite, owner->c_count);
}

template class ScriptImpl<EnemyShotScript, EnemyShotScript::Impl, ICtxEnemyShot>;

}  // namespace YMB
