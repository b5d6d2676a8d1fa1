/*
 * Gives the player code one place for map tests, deadly contacts and sounds. The map tests take a
 * position from the caller but offsets from the record, so a move can be tried before it is made.
 * Deadly contacts just set life to 0.
 */
#include "player/PlayerInternal.h"

#include "player/PlayTaskEffect.h"
#include "world/ICtx.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"
#include "world/ICtxEnemy.h"
#include "world/effects/StageSounds.h"

namespace YMB::PlayerInternal {

int MapCode(ICtx& ctx, int x, int y, int flags) { return MapCodeGrown(ctx, x, y, 0, 0, 0, 0, flags); }

// The margins are added to the offsets, so a negative left or top and a positive right or bottom
// enlarge the box.
int MapCodeGrown(ICtx& ctx, int x, int y, int left, int right, int top, int bottom, int flags) {
  const PlayerRecord& record = Rec();
  return ctx.checkMapRect(ctx.player(), x, y, record.hitLeft + left, record.hitRight + right,
                          PlayerGeometry::HitTopOffset(record) + top, PlayerGeometry::HitBottomOffset(record) + bottom,
                          0, flags);
}

int CenterChip(ICtx& ctx, int x, int y, int left, int right, int top, int bottom) {
  WorldMapView view(ctx.enemyContext());
  return MapCheck::GetCenterChip(view, x, y, left, right, top, bottom);
}

// Uses fixed offsets because the record's own top is lowered during a slide, which is when this
// answer is needed.
int StandingBoxCode(ICtx& ctx, int x, int y) {
  const PlayerRecord& record = Rec();
  const int top = record.reversedGravityF ? record.height - 95 : 50;
  const int bottom = record.reversedGravityF ? record.height - 50 : 95;
  return ctx.checkMapRect(ctx.player(), x, y, 34, 62, top, bottom, 0, 0);
}

void TouchNeedle(bool fromAbove) {
  PlayerRecord& record = Rec();
  if (record.damageCount != 0 || record.hazardImmuneF || record.noDamage != 0) return;
  // bootModeF protects from needles stepped on from above, not from other sides.
  if (fromAbove && record.bootModeF) return;
  record.life = 0;
}

void FallIntoPit() {
  PlayerRecord& record = Rec();
  if (record.noDamage != 0) {
    // With noDamage set, the pit costs no life and leaves the value 2 behind instead.
    record.noDamage = 2;
    return;
  }
  record.life = 0;
}

void PlaySound(ICtx& ctx, Start::CommonSound sound) {
  ITask* player = ctx.player();
  if (player == nullptr) return;
  Sound::PlayTaskEffect(*player, Start::CommonSoundVariable(sound), -1.0f);
}

void PlayFileSound(ICtx& ctx, const char* path) {
  ITask* player = ctx.player();
  if (player == nullptr) return;
  Sound::PlayTaskEffect(*player, &Stage::Loaded(path), -1.0f);
}

}  // namespace YMB::PlayerInternal
