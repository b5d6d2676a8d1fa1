#pragma once
// Stand-in for the status overlay until the drawing layer provides it.

namespace YMB::Draw {

void StatusOverlay();

}  // namespace YMB::Draw
