/*
 * Passes a built-in particle's frame to Particle::BehaveKind and its drawing to the shared
 * drawDefault, keeping the creation point in origin_ before set-up shifts the sprite.
 */
#include "effect/ParticleStatic.h"

#include "effect/kinds/ParticleKinds.h"

namespace YMB {

ParticleStatic::ParticleStatic(int kind, int x, int y, int param, int half, int priority,
                               const std::weak_ptr<ITask>& parent)
    : ParticleTask(priority, kind, x, y, 0, param, half, parent), origin_{x, y} {}

int ParticleStatic::behave(ICtxParticle& ctx) { return Particle::BehaveKind(*this, ctx); }

void ParticleStatic::drawParticle(ICtxDraw&) { drawDefault(); }

}  // namespace YMB
