/*
 * Declares free functions that reach the world only through the particle context and tasks passed
 * in, so they keep no state between calls.
 */
#pragma once
// Stand-ins for the particle subsystem's fire helpers, until it lands.

#include <memory>

#include "world/CreationRequests.h"

namespace YMB {
// Forward declarations are enough because the signatures use these types only by reference,
// pointer or weak_ptr; code calling their members must include the full headers.
class ITask;
class ICtxParticle;
}  // namespace YMB

namespace YMB::Particle {

// Returns the last particle created, or null if there was none; the pointer carries no ownership.
ITask* FireParticles(ICtxParticle& ctx, int kind, Point at, int count, int parameter,
                     const std::weak_ptr<ITask>& parent);
void FirePlayerBurst(int half, int a, ICtxParticle& ctx);
void FireTaskBurst(int half, int a, ITask& task, ICtxParticle& ctx);
void FireAtTaskFront(ITask& task, ICtxParticle& ctx, bool atHead, int parameter, int count,
                     const std::weak_ptr<ITask>& parent);
void FireArc(ICtxParticle& ctx, const FanRequest& request);
void FireTaskDebris(ITask& task, ICtxParticle& ctx);
void ScatterOnFloorCells(ICtxParticle& ctx, int parameter, const std::weak_ptr<ITask>& parent);
void ScatterOnFloorCellsSide(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent);
void ScatterOnFloorCellsRect(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent);

}  // namespace YMB::Particle
