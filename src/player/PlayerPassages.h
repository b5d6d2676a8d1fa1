#pragma once
// The shutter passages of the player's main routine: game mode 11 (a door
// across the way right) and 12 (a hatch above a climb).

namespace YMB {
class ICtxPlayer;
class PlayerTask;
}  // namespace YMB

namespace YMB::Player {

// A step right into a shutter: in play mode the passage starts (the motion
// is saved for its end). False when a script keeps the shutters closed, so
// the door stops the player like a wall.
bool StartShutterPassage();

// One frame of each passage, before the play frame.
void ShutterPassage(ICtxPlayer& ctx, PlayerTask& task);
void UpwardPassage(ICtxPlayer& ctx, PlayerTask& task);

}  // namespace YMB::Player
