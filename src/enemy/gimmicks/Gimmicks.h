#pragma once
// Stage gimmicks, one entry per family; each call is one frame of its kind.
// kinds/Kinds700.cpp chooses the family from the kind number, always testing
// the families in the same order.

#include "enemy/EnemyStatic.h"

namespace YMB {

class ICtxEnemy;

namespace Gimmick {

inline constexpr int kItemRiser = 3900;
inline constexpr int kItemSled = 3910;

// 3900 and 3910, the special items' platforms.
EnemyStatic::KindResult ItemPlatform(EnemyStatic& enemy, ICtxEnemy& face);
// 9000 and 9010, blocks that fall once stepped on; 9050, the block of
// weapon 11; 700, the breakable wall block; 1100, the outside-wall block.
EnemyStatic::KindResult FallingBlock(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult StageTwelveBlock(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult WeaponBlock(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult BreakableBlock(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult OutsideBlock(EnemyStatic& enemy, ICtxEnemy& face);
// 80000 to 99999: laser emitters; 60000 to 79999: trigger platforms; the
// shuttle, wrapping, appearing and circling families; blinking blocks.
EnemyStatic::KindResult Laser(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult TriggerPlatform(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult ShuttlePlatform(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult WrappingPlatform(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult AppearingPlatform(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult CirclingPlatform(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult BlinkingBlock(EnemyStatic& enemy, ICtxEnemy& face);
// 900, 800, 810 and 850: invisible cells that act on the player.
EnemyStatic::KindResult ConveyorCell(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult ConveyorBand(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult DraughtCell(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult SnowCell(EnemyStatic& enemy, ICtxEnemy& face);
// 890, the ladder that collapses.
EnemyStatic::KindResult CollapsingLadder(EnemyStatic& enemy, ICtxEnemy& face);
// 8000 to 8999, flame vents timed by the kind's digits.
EnemyStatic::KindResult FlameVent(EnemyStatic& enemy, ICtxEnemy& face);
// 710 and 720, dripping water.
EnemyStatic::KindResult WaterDrop(EnemyStatic& enemy, ICtxEnemy& face);
// 1900 to 1939 (by their capsule records) and 1999, the teleport capsules.
EnemyStatic::KindResult Capsule(EnemyStatic& enemy, ICtxEnemy& face);
EnemyStatic::KindResult OneWayCapsule(EnemyStatic& enemy, ICtxEnemy& face);

}  // namespace Gimmick
}  // namespace YMB
