#pragma once
// The texts drawn over every presented frame, after the scene and before the
// flip: the frame rate, the replay player's seek bar, times and fast-forward
// marks, the hot keys' confirmations, and the posted warning and notice. It
// draws through the kit directly, so the seek bar shows while a replay seek
// skips all other drawing. Each message is shown for as many drawn frames as
// its counter was set to.

namespace YMB::Draw {

void StatusOverlay();

}  // namespace YMB::Draw
