#pragma once
// Stand-ins for the particle subsystem's fire helpers, until it lands.

#include <memory>

namespace YMB {
class ITask;
class ICtxParticle;
}  // namespace YMB

namespace YMB::Particle {

ITask* FireParticles(ICtxParticle& ctx, int count, int kind, const std::weak_ptr<ITask>& parent, int x, int y,
                     int parameter);
void FirePlayerBurst(int half, int a, ICtxParticle& ctx);
void FireTaskBurst(int half, int a, ITask& task, ICtxParticle& ctx);
void FireAtTaskFront(ITask& task, ICtxParticle& ctx, bool atHead, int parameter, int count,
                     const std::weak_ptr<ITask>& parent);
void FireArc(int kind, ICtxParticle& ctx, int index, int arcType, int a, int b, int c);
void FireTaskDebris(ITask& task, ICtxParticle& ctx);
void ScatterOnFloorCells(ICtxParticle& ctx, int parameter, const std::weak_ptr<ITask>& parent);
void ScatterOnFloorCellsSide(ICtxParticle& ctx, int side, int x, int width, const std::weak_ptr<ITask>& parent);
void ScatterOnFloorCellsRect(ICtxParticle& ctx, int side, int x, int width, const std::weak_ptr<ITask>& parent);

}  // namespace YMB::Particle
