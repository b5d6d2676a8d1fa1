#pragma once
// Stand-ins for what the world asks of the enemy subsystem and the NPC base
// (moving-wall tests, hit-box offsets, facing), until they land.

namespace YMB {
class ITask;
class ICtx;
struct Square;
}  // namespace YMB

namespace YMB::MoveWall {

// A live moving water wall whose hit rectangle overlaps the rectangle.
bool IsWaterWallAt(ITask& candidate, const Square& rect);
// A live solid moving wall for the player against the rectangle.
bool IsSolidWallForPlayerAt(ITask& candidate, const Square& rect);

}  // namespace YMB::MoveWall

namespace YMB::Npc {

// The unmirrored hit-box offsets {c_hit_l, c_hit_u, c_hit_r, c_hit_d}; zeros for a task without them.
Square HitOffsets(const ITask& task);
void SetWay(ITask& task, int way);

}  // namespace YMB::Npc
