#include "effect/ParticleScript.h"

#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "world/ICtxDraw.h"
#include "world/Scroll.h"

namespace YMB {

ParticleScript::ParticleScript(int kind, int x, int y, int way, const std::weak_ptr<ITask>& parent,
                               const moss::Any& argument)
    : ParticleTask(kind, x, y, way, parent), impl_(std::make_shared<Impl>(argument)) {}

ParticleScript::~ParticleScript() = default;

void ParticleScript::onAttach(ICtx& ctx) {
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.particleContext());
}

void ParticleScript::onDispose(ICtx& ctx) { impl_->dispose(ctx.particleContext()); }

void ParticleScript::update(ICtx&) {
  // A stopped time holds the particles that ask for it.
  if ((c_TimeStop || c_AllTimeStop) && State().stage.timeStopped != 0) return;
  impl_->callState();
  moveStep();
}

void ParticleScript::draw(ICtxDraw& ctx) { impl_->drawState(ctx); }

void ParticleScript::Impl::initTask(ICtxParticle& face) {
  ScriptImpl::initTask(face);
  owner->c_init_x = Scroll::XInt();
  owner->c_init_y = Scroll::Y();
}

void ParticleScript::Impl::drawDefault(ICtxDraw&) {
  const SpriteFields& sprite = owner->sprite;
  if (sprite.notDraw != 0 || sprite.picture == nullptr) return;
  const int flipX = sprite.way != 0 && sprite.notDrawWay == 0 ? 1 : 0;
  const int flipY = sprite.turnStatus == 2 ? 1 : 0;
  if (sprite.bright != 0) Draw::SetBright(sprite.red, sprite.green, sprite.blue);
  Draw::ParticleSprite(sprite, *sprite.picture, flipX, flipY);
  if (sprite.bright != 0) Draw::ResetBright();
  Draw::ResetBlend();
}

template class ScriptImpl<ParticleScript, ParticleScript::Impl, ICtxParticle>;

}  // namespace YMB
