#include "app/replay/ReplayPlayback.h"

namespace YMB::Replay {


}  // namespace YMB::Replay
