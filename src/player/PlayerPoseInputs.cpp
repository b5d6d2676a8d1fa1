// What the pose drawing reads of the frame's events, written once the
// player's update has run: the shot motion shows as firing, the appear and
// warp counter as the appearing pose, character 1's last slash as its action.
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"

namespace YMB::Player {

void UpdatePoseInputs() {
  GameState& state = State();
  PlayerRecord& record = state.player.record;
  record.poseOffset = state.player.tuning.drawOffset1;
  record.firing = record.shotMotion > 0;
  record.appearCounter = record.modeCount2;
  record.actionCode = state.player.kind == PlayerKind::Second ? record.lastSlash : 0;
}

}  // namespace YMB::Player
