/*
 * Turns one batch request into separate createEffect calls on the particle context, all sharing
 * the same kind, position, parameter and parent, with priority fixed at 4.
 */
#include "world/ParticleStandIn.h"

#include "world/ICtxParticle.h"

namespace YMB {

// The half value tells a particle which half of the batch it belongs to.
ITask* Particle::FireParticles(ICtxParticle& ctx, int kind, Point at, int count, int parameter,
                               const std::weak_ptr<ITask>& parent) {
  // Stays null when count is zero or negative, or when no creation succeeds.
  ITask* last = nullptr;
  for (int i = 0; i < count; ++i) {
    // Integer division gives an odd batch's extra particle to the second half: with count 5, i = 0
    // and 1 get 0 and i = 2 to 4 get 1; a single particle gets 1.
    const int half = i < count / 2 ? 0 : 1;
    ITask* made = ctx.createEffect(
        {.kind = kind, .at = at, .parameter = parameter, .half = half, .priority = 4, .parent = parent});
    // A failed creation keeps the earlier particle as the result.
    if (made != nullptr) last = made;
  }
  return last;
}

void Particle::FirePlayerBurst(int, int, ICtxParticle&) {}
void Particle::FireTaskBurst(int, int, ITask&, ICtxParticle&) {}
void Particle::FireAtTaskFront(ITask&, ICtxParticle&, bool, int, int, const std::weak_ptr<ITask>&) {}
void Particle::FireArc(ICtxParticle&, const FanRequest&) {}
void Particle::FireTaskDebris(ITask&, ICtxParticle&) {}
void Particle::ScatterOnFloorCells(ICtxParticle&, int, const std::weak_ptr<ITask>&) {}
void Particle::ScatterOnFloorCellsSide(ICtxParticle&, int, int, Facing, const std::weak_ptr<ITask>&) {}
void Particle::ScatterOnFloorCellsRect(ICtxParticle&, int, int, Facing, const std::weak_ptr<ITask>&) {}

}  // namespace YMB
