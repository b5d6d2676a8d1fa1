// The stage gimmicks (700 to 1100, the parameterised families, lasers and
// moving platforms) and the platforms of the special items, in their fixed
// order; the families live in enemy/gimmicks/.
#include "enemy/EnemyStatic.h"
#include "app/state/GameState.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/PlatformDigits.h"

namespace YMB {

namespace {

// Both ends count: 99999 is still inside 80000 to 99999.
bool Between(int kind, int first, int last) { return kind >= first && kind <= last; }

using Family = Gimmick::DigitFamily;

// Only the decoded family picks the handler. A family without a case gives NotServed, so a kind of
// 200000 or more is not bound to be served.
EnemyStatic::KindResult RunFamily(EnemyStatic& enemy, ICtxEnemy& face, Family family) {
  switch (family) {
    case Family::ShuttlePlatform: return Gimmick::ShuttlePlatform(enemy, face);
    case Family::WrappingPlatform: return Gimmick::WrappingPlatform(enemy, face);
    case Family::AppearingPlatform: return Gimmick::AppearingPlatform(enemy, face);
    case Family::CirclingPlatform: return Gimmick::CirclingPlatform(enemy, face);
    case Family::BlinkingBlock: return Gimmick::BlinkingBlock(enemy, face);
    default: return EnemyStatic::KindResult::NotServed;
  }
}

}  // namespace

// Tests run from top to bottom and the first match returns, so the order decides wherever two
// conditions could both hold.
EnemyStatic::KindResult EnemyStatic::behaveKinds700(ICtxEnemy& face) {
  const int kind = c_num;
  // These two kinds are tested before the ranges, so they reach ItemPlatform whatever range their
  // values lie in.
  if (kind == Gimmick::kItemRiser || kind == Gimmick::kItemSled) return Gimmick::ItemPlatform(*this, face);
  if (Between(kind, 80000, 99999)) return Gimmick::Laser(*this, face);
  if (kind == 9000) return Gimmick::FallingBlock(*this, face);
  if (kind == 9010) return Gimmick::StageTwelveBlock(*this, face);
  if (kind == 9050) return Gimmick::WeaponBlock(*this, face);
  if (Between(kind, 60000, 79999)) {
    // 70000 to 79999 run for either player kind, 60000 to 69999 only for PlayerKind::Second. For
    // another player the enemy clears its id and ends itself in the same call.
    if (kind >= 70000 || State().player.kind == PlayerKind::Second) return Gimmick::TriggerPlatform(*this, face);
    // The 60000s are there for player kind 1 only; the cell stays taken.
    fields.id = -1;
    return end(face);
  }
  // Returns for each kind from 200000 up, so the tests below see smaller numbers only. Decoding
  // also takes the facing and the player kind, so the number alone need not settle the family.
  if (kind >= 200000) return RunFamily(*this, face, Gimmick::DecodeGimmickKind(kind, sprite.way, State().player.kind).family);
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
