/*
 * Lets a script run a particle: ParticleTask provides the particle itself, and its behaviour and
 * drawing steps are passed to impl_. The script instance is created on attach, not in the
 * constructor.
 */
#include "effect/ParticleScript.h"

#include "world/ICtxDraw.h"
#include "world/Scroll.h"

namespace YMB {

ParticleScript::ParticleScript(int kind, int x, int y, int way, const std::weak_ptr<ITask>& parent,
                               const moss::Any& argument)
    : ParticleTask(Const::PRIORITY_NONE, kind, x, y, way, 0, 0, parent), impl_(std::make_shared<Impl>(argument)) {}

ParticleScript::~ParticleScript() = default;

void ParticleScript::onAttach(ICtx& ctx) {
  impl_->owner = this;
  impl_->createInstance(*impl_, ctx.particleContext());
}

void ParticleScript::onDispose(ICtx& ctx) { impl_->dispose(ctx.particleContext()); }

// The script state's result becomes the particle's own behave result.
int ParticleScript::behave(ICtxParticle&) { return impl_->callState(); }

void ParticleScript::drawParticle(ICtxDraw& ctx) { impl_->drawState(ctx); }

void ParticleScript::Impl::initTask(ICtxParticle& face) {
  ScriptImpl::initTask(face);
  // Written after the base initTask so that these scroll values are the ones that stay.
  owner->c_init_x = Scroll::XInt();
  owner->c_init_y = Scroll::Y();
}

void ParticleScript::Impl::drawDefault(ICtxDraw&) { owner->drawDefault(); }

template class ScriptImpl<ParticleScript, ParticleScript::Impl, ICtxParticle>;

}  // namespace YMB
