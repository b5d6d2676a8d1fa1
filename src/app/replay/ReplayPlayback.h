#pragma once
// What the replay player knows of the replay being played and of the frame
// last written or read, shown by the status overlay.

namespace YMB::Replay {

}  // namespace YMB::Replay
