#include "app/ReplayPlayback.h"

namespace YMB::Replay {


}  // namespace YMB::Replay
