#pragma once
// The play frame's scroll requests and scripted buttons.

namespace YMB {
class ICtxPlayer;
class PlayerTask;
}  // namespace YMB

namespace YMB::Player {

// The map events' requests: re-centre the screen on the player (code 401),
// align the screen to the section above (code 400).
void FollowMapEventScroll(ICtxPlayer& ctx);

// The buttons a boss phase presses for the player (its entry walk, the
// defeat sequences); the phases that step on move to their next phase.
void PressBossPhaseButtons(PlayerTask& task);

}  // namespace YMB::Player
