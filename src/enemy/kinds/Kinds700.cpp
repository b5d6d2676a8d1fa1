// The stage gimmicks (700 to 1100, the parameterised families, lasers and
// moving platforms) and the platforms of the special items, in their fixed
// order; the families live in enemy/gimmicks/.
#include "enemy/EnemyStatic.h"
#include "enemy/gimmicks/Gimmicks.h"

namespace YMB {

namespace {

bool Between(int kind, int first, int last) { return kind >= first && kind <= last; }

}  // namespace

EnemyStatic::KindResult EnemyStatic::behaveKinds700(ICtxEnemy& face) {
  const int kind = c_num;
  if (kind == Gimmick::kItemRiser || kind == Gimmick::kItemSled) return Gimmick::ItemPlatform(*this, face);
  if (kind == 9000) return Gimmick::FallingBlock(*this, face);
  if (kind == 9010) return Gimmick::StageTwelveBlock(*this, face);
  if (kind == 9050) return Gimmick::WeaponBlock(*this, face);
  if (kind == 900) return Gimmick::ConveyorCell(*this, face);
  if (kind == 800) return Gimmick::ConveyorBand(*this, face);
  if (kind == 810) return Gimmick::DraughtCell(*this, face);
  if (kind == 850) return Gimmick::SnowCell(*this, face);
  if (kind == 890) return Gimmick::CollapsingLadder(*this, face);
  if (Between(kind, 8000, 8999)) return Gimmick::FlameVent(*this, face);
  if (kind == 700) return Gimmick::BreakableBlock(*this, face);
  if (kind == 710 || kind == 720) return Gimmick::WaterDrop(*this, face);
  if (Between(kind, 1900, 1939)) return Gimmick::Capsule(*this, face);
  if (kind == 1999) return Gimmick::OneWayCapsule(*this, face);
  if (kind == 1100) return Gimmick::OutsideBlock(*this, face);
  return KindResult::NotServed;
}

}  // namespace YMB
