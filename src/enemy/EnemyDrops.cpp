/*
 * Decides what a beaten enemy leaves and starts a boss's defeat. For an ordinary enemy, chance
 * rolls either pick an item number or end the drop, and the item appears at a point worked out
 * from the sprite and hit values. The boss functions change the phase, sound, damage count and
 * speed.
 */
#include "enemy/EnemyDrops.h"

#include <new>

#include "app/state/BossPhase.h"
#include "app/sound/SoundControl.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "platform/Kit.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"

namespace YMB::Enemy {
namespace {

constexpr int kExtraLifeItem = 140;
constexpr int kSmallItem = 120;
constexpr int kLargeItem = 130;
constexpr int kStageItem = 170;
constexpr int kBossItem = 110;
constexpr int kStageItemChance = 80;

int Roll() { return KitRandom(99); }

// Up to four more rolls against the growing sums of the player kind's thresholds.
int ChooseItem() {
  // Each pass rolls afresh while the sum grows: thresholds 10, 20, 30, 40 give sums 10, 30, 60,
  // 100, so rolls of 50, 45 and 20 stop at the third entry, the small item.
  const auto& thresholds = State().player.tuning.itemDropThresholds;
  const int items[] = {kExtraLifeItem, kExtraLifeItem, kSmallItem, kLargeItem};
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    sum += thresholds[static_cast<std::size_t>(i)];
    if (Roll() < sum) return items[i];
  }
  return kExtraLifeItem;
}

Point HitCentre(const EnemyTask& enemy) {
  return {enemy.sprite.x + enemy.sprite.sizeX / 2, enemy.sprite.y + enemy.c_hit_u + (enemy.c_hit_d - enemy.c_hit_u) / 2};
}

// The boss room's map event raises it.
bool InBossRoom(ICtx& ctx) { return ctx.stageData().bossRoomF; }

}  // namespace

void DropItem(EnemyTask& enemy, ICtx& ctx) {
  int item = 0;
  if (Roll() < enemy.fields.itemPer) {
    item = ChooseItem();
  } else if (ctx.stageData().itemDropF && enemy.fields.itemPer > 0 && Roll() < kStageItemChance) {
    // An enemy whose itemPer is 0 never gets here, even in a stage that hands out this item.
    item = kStageItem;
  } else {
    return;
  }
  try {
    ctx.enemyContext().createItem(item, HitCentre(enemy), -1, false, std::weak_ptr<ITask>());
  } catch (const std::bad_alloc&) {
    // Out of memory: the enemy leaves nothing.
  }
}

void HideAndDropBossItem(EnemyTask& enemy, ICtx& ctx) {
  enemy.sprite.notDraw = 1;
  SetBossPhase(BossPhase::RunOut);
  if (InBossRoom(ctx)) ctx.enemyContext().createItem(kBossItem, HitCentre(enemy), -1, false, enemy.self());
}

void BeginBossDefeat(EnemyTask& enemy, ICtx& ctx) {
  Sound::StopAll(1);
  enemy.fields.damageCount = 0;
  ctx.enemyContext().requestBossDefeatClear();
  enemy.c_vx = 0.0;
  enemy.c_vy = 0.0;
}

}  // namespace YMB::Enemy
