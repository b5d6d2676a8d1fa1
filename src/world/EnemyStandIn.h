#pragma once
// Stand-ins for what the world asks of the enemy subsystem (the moving-wall
// tests), until it lands.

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
