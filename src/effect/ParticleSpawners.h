#pragma once
// The spawners of built-in particles: bursts at a point, fans on an arc
// around a task, dust at a task's feet, fragments by the task's kind, and
// sparkles scattered over the floor cells on screen. All end in
// FireParticles and so in ICtxParticle::createEffect.

#include <memory>

#include "world/CreationRequests.h"

namespace YMB {
class ITask;
class ICtxParticle;
}  // namespace YMB

namespace YMB::Particle {

// `count` particles at one point; the first count / 2 get half 0, the rest
// half 1 (so a single particle has half 1). The last one made, or null when
// count is below 1 or a creation failed (the loop stops there).
ITask* FireParticles(ICtxParticle& ctx, int kind, Point at, int count, int parameter,
                     const std::weak_ptr<ITask>& parent);
// Eight of kind 12 at the player's hit centre (params a * 100 + b * 10 + i).
void FirePlayerBurst(int a, int b, ICtxParticle& ctx);
// The same eight at a task's hit centre, the task their parent; the last
// one made, or null.
ITask* FireTaskBurst(int a, int b, ITask& task, ICtxParticle& ctx);
// `count` of kind 27 at the task's foot (flag set) or head.
void FireAtTaskFront(ITask& task, ICtxParticle& ctx, bool atFoot, int parameter, int count,
                     const std::weak_ptr<ITask>& parent);
// Two (arc type 3: four) particles on an arc around the task.
void FireArc(ICtxParticle& ctx, const FanRequest& request);
// The fragments of enemy kinds 240, 250, 2020 and 9010.
void FireTaskDebris(ITask& task, ICtxParticle& ctx);
// On a fifth of the calls, kind 74 on a tenth of the empty floor cells on screen.
void ScatterOnFloorCells(ICtxParticle& ctx, int parameter, const std::weak_ptr<ITask>& parent);
// The same with kind 2 (param = side), on the cells on one side of x + width / 2.
void ScatterOnFloorCellsSide(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent);
// As ScatterOnFloorCellsSide, the cells tested through the world's rectangle
// test (moving walls count).
void ScatterOnFloorCellsRect(ICtxParticle& ctx, int x, int width, Facing side, const std::weak_ptr<ITask>& parent);

}  // namespace YMB::Particle
