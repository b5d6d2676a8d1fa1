#include "world/EnemyStandIn.h"

#include "world/Square.h"

namespace YMB {

Square Npc::HitOffsets(const ITask&) { return {}; }
void Npc::SetWay(ITask&, int) {}

}  // namespace YMB
