// The stage gimmicks (700 to 1100, the parameterised families, lasers and
// moving platforms) and the platforms of the special items.
#include "app/state/GameState.h"
#include "enemy/EnemyStatic.h"

namespace YMB {

namespace {

// The platforms the special items 9 and 10 put down; they live on the layers
// their items watch.
constexpr int kItemPlatformA = 3900;
constexpr int kItemPlatformB = 3910;
constexpr int kItemPlatformALayer = 54;
constexpr int kItemPlatformBLayer = 55;
// Platform B drains weapon 10 while it lives: this much every sixth frame.
constexpr int kDrainedWeapon = 10;
constexpr int kDrainInterval = 6;
constexpr double kDrain = 0.333333;

EnemyStatic::KindResult BehaveItemPlatform(EnemyStatic& enemy) {
  if (enemy.c_status == 0) {
    enemy.c_layer = enemy.c_num == kItemPlatformA ? kItemPlatformALayer : kItemPlatformBLayer;
    enemy.c_status = 1;
    enemy.c_count = 0;
    return EnemyStatic::KindResult::Served;
  }
  ++enemy.c_count;
  if (enemy.c_num != kItemPlatformB || State().player.record.life <= 0 || enemy.c_count % kDrainInterval != 0)
    return EnemyStatic::KindResult::Served;
  WeaponRecord& weapon = State().player.weaponRecords[kDrainedWeapon];
  weapon.energy = weapon.energy < kDrain ? 0.0 : weapon.energy - kDrain;
  return EnemyStatic::KindResult::Served;
}

}  // namespace

EnemyStatic::KindResult EnemyStatic::behaveKinds700(ICtxEnemy&) {
  if (c_num == kItemPlatformA || c_num == kItemPlatformB) return BehaveItemPlatform(*this);
  return KindResult::NotServed;
}

}  // namespace YMB
