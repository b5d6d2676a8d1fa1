#pragma once
// The player's entry into a stage: READY with the entry fall (game mode 2) and
// the intro scroll (game mode 3).

namespace YMB {
class ICtxPlayer;
}

namespace YMB::Player {

// One frame of READY: the stage music and the READY picture on its first
// frame, 80 frames of display, then the fall onto the map or the landing row.
void Ready(ICtxPlayer& ctx);

// One frame of the intro scroll: the screen runs 1920 pixels left past the
// standing player, then play begins with control held by the scene.
void IntroScroll(ICtxPlayer& ctx);

}  // namespace YMB::Player
