#include "world/PlayerStandIn.h"

namespace YMB {

void Shot::RecordTrail(ITask&, const TrailSample&) {}
moss::AnyRef Shot::WeaponParameters(ICtx&, ITask&) { return moss::AnyRef(moss::null_value()); }

}  // namespace YMB
