#include "world/ParticleStandIn.h"

#include "world/ICtxParticle.h"

namespace YMB {

// The half value tells a particle which half of the batch it belongs to.
ITask* Particle::FireParticles(ICtxParticle& ctx, int count, int kind, const std::weak_ptr<ITask>& parent, int x,
                               int y, int parameter) {
  ITask* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const int half = i < count / 2 ? 0 : 1;
    if (ITask* made = ctx.createEffect(kind, x, y, parameter, half, 4, parent)) last = made;
  }
  return last;
}

void Particle::FirePlayerBurst(int, int, ICtxParticle&) {}
void Particle::FireTaskBurst(int, int, ITask&, ICtxParticle&) {}
void Particle::FireAtTaskFront(ITask&, ICtxParticle&, bool, int, int, const std::weak_ptr<ITask>&) {}
void Particle::FireArc(int, ICtxParticle&, int, int, int, int, int) {}
void Particle::FireTaskDebris(ITask&, ICtxParticle&) {}
void Particle::ScatterOnFloorCells(ICtxParticle&, int, const std::weak_ptr<ITask>&) {}
void Particle::ScatterOnFloorCellsSide(ICtxParticle&, int, int, int, const std::weak_ptr<ITask>&) {}
void Particle::ScatterOnFloorCellsRect(ICtxParticle&, int, int, int, const std::weak_ptr<ITask>&) {}

}  // namespace YMB
