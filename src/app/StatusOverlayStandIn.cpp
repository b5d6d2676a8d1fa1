#include "app/StatusOverlayStandIn.h"

namespace YMB::Draw {

void StatusOverlay() {}

}  // namespace YMB::Draw
