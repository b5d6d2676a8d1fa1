// The mid-bosses (1000 to 1091), in the routine's fixed order; the kinds
// live in enemy/midbosses/.
#include "enemy/EnemyStatic.h"
#include "enemy/midbosses/MidBossKinds.h"

namespace YMB {

// The numbers tested do not overlap, so at most one routine runs. Heads 1020 to 1024 share one
// routine, as do neck segments 1030 to 1039; numbers in the gaps, such as 1025 or 1061, fall
// through to NotServed.
EnemyStatic::KindResult EnemyStatic::behaveKinds1000(ICtxEnemy& face) {
  namespace Mid = Enemy::MidBosses;
  const int kind = c_num;
  if (kind == 1000) return Mid::Gunner1000(*this, face);
  if (kind == 1001) return Mid::GunnerPart1001(*this, face);
  if (kind == 1010) return Mid::NeckedBody1010(*this, face);
  if (kind >= 1020 && kind <= 1024) return Mid::Head1020(*this, face);
  if (kind >= 1030 && kind <= 1039) return Mid::NeckSegment1030(*this, face);
  if (kind == 1060) return Mid::ClawBody1060(*this, face);
  if (kind == 1070) return Mid::Claw1070(*this, face);
  if (kind == 1090 || kind == 1091) return Mid::FightWall1090(*this, face);
  return KindResult::NotServed;
}

}  // namespace YMB
