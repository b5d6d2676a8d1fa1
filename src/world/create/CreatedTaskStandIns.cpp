#include "world/create/CreatedTaskStandIns.h"

#include "app/GameState.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxItem.h"

namespace YMB {

CreatedTaskStandIn::CreatedTaskStandIn(int priority, const CreationArguments& arguments, const TaskParent& parent)
    : ITaskDrawable(priority, arguments.kind, parent), creation_(arguments) {
  sprite.x = arguments.x;
  sprite.y = arguments.y;
  c_layer = Const::LAYER_NONE;
}

namespace {

constexpr int kPlatformEnemyA = 3900;
constexpr int kPlatformEnemyB = 3910;
constexpr int kDrainedWeapon = 10;
constexpr double kDrain = 0.333333;

}  // namespace

void EnemyStandInTask::onAttach(ICtx& ctx) {
  if (c_num == kPlatformEnemyA) c_layer = 54;
  if (c_num == kPlatformEnemyB) c_layer = 55;
  if (creation().cellId != -1) ctx.enemyContext().markEnemySlotSpawned(creation().cellId);
}

void EnemyStandInTask::update(ICtx&) {
  ++c_count;
  if (c_num != kPlatformEnemyB || State().player.record.life <= 0 || c_count % 6 != 0) return;
  WeaponRecord& weapon = State().player.weaponRecords[kDrainedWeapon];
  weapon.energy = weapon.energy < kDrain ? 0.0 : weapon.energy - kDrain;
}

void EnemyStandInTask::onDispose(ICtx& ctx) {
  if (creation().cellId != -1) ctx.enemyContext().releaseEnemySlot(creation().cellId);
}

}  // namespace YMB
