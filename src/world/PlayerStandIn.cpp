/*
 * Answers each weapon-parameter request with a script null, whatever the arguments.
 */
#include "world/PlayerStandIn.h"

namespace YMB {

moss::AnyRef Shot::WeaponParameters(ICtx&, ITask&) { return moss::AnyRef(moss::null_value()); }

}  // namespace YMB
