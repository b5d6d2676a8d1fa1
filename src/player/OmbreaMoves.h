#pragma once
// Character 1's own movement: the dash (a slide on the ground, a burst in the
// air), the wall cling and the wall kick. The state lives in the player
// record; the movement states of the main routine call these at their places.

namespace YMB {
class ICtxPlayer;
class PlayerTask;
}  // namespace YMB

namespace YMB::Player::Ombrea {

// The dash button of this frame: "WeaponChange L" pushed, or the same
// direction pushed twice within 15 frames; "WeaponChange R" held cancels it.
// Call once per play frame; it also counts the double-tap window.
bool ReadDashButton();

// Frames in the air, counted before the movement states run.
void CountAirFrames();

// The ground state: the dash button dashes (JUMP in the same frame jumps
// without dash speed instead); JUMP alone jumps with the ground jump sound.
void GroundState(ICtxPlayer& ctx, PlayerTask& task, bool dash);

// The dash's own slide rules: the held direction steers, letting go of every
// direction and of the dash button ends it, JUMP jumps out at dash speed, and
// the dash button held counts the dash half as fast. True when the slide ended.
bool SlideState(ICtxPlayer& ctx, PlayerTask& task);

// Rising or airborne, after gravity: the air dash, the wall kick, the cling
// and a kick's push.
void AirState(ICtxPlayer& ctx, PlayerTask& task, bool dash);

// A horizontal step blocked within a pixel while pressing into a wall:
// direction -1 for a wall on the left, +1 on the right.
void StartWallCling(ICtxPlayer& ctx, int direction, int code);
// A horizontal step moved the player: the cling ends.
void EndWallCling();
// The player landed: the dash, the cling and a kick's push end.
void Land();

// The horizontal speed of a walk in the air while dashing.
double AirDashSpeed();

// While this is false the cling and the kick are not available (boss
// entries and some boss rooms hold the player off the walls).
bool WallMovesAllowed(ICtxPlayer& ctx);

}  // namespace YMB::Player::Ombrea
