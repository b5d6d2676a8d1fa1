#pragma once
// The mid-bosses that drop into the screen from above (1000, 1010, 1060),
// the parts, heads, neck segments and claw they carry, and the two invisible
// walls each raises for its fight (1090 at the screen's left edge, 1091
// through the mid-boss's centre). One block per kind, set-up included.

#include "enemy/EnemyStatic.h"

namespace YMB::Enemy::MidBosses {

using Result = EnemyStatic::KindResult;

Result Gunner1000(EnemyStatic& e, ICtxEnemy& ctx);
Result GunnerPart1001(EnemyStatic& e, ICtxEnemy& ctx);
Result NeckedBody1010(EnemyStatic& e, ICtxEnemy& ctx);
Result Head1020(EnemyStatic& e, ICtxEnemy& ctx);
Result NeckSegment1030(EnemyStatic& e, ICtxEnemy& ctx);
Result ClawBody1060(EnemyStatic& e, ICtxEnemy& ctx);
Result Claw1070(EnemyStatic& e, ICtxEnemy& ctx);
Result FightWall1090(EnemyStatic& e, ICtxEnemy& ctx);

}  // namespace YMB::Enemy::MidBosses
