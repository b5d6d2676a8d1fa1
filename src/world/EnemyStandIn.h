#pragma once
// Stand-ins for what the world asks of the enemy subsystem and the NPC base
// (hit-box offsets, facing), until they land.

namespace YMB {
class ITask;
class ICtx;
struct Square;
}  // namespace YMB

namespace YMB::Npc {

// The unmirrored hit-box offsets {c_hit_l, c_hit_u, c_hit_r, c_hit_d}; zeros for a task without them.
Square HitOffsets(const ITask& task);
void SetWay(ITask& task, int way);

}  // namespace YMB::Npc
