// The water surface at the player: where it lies across the hit box, and the
// splashes a player wading or landing there throws up.
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "world/StageData.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

constexpr int kSurfaceSplash = 36;
constexpr int kSideOffset = 24;
constexpr int kLandingSplashes = 10;
// How wide each splash scatters its drops, as the entry splash does.
constexpr int kSplashSpread = 20;
// Wading sounds once every this many world frames.
constexpr int kWadeSoundInterval = 15;
constexpr char kWadeSound[] = "data/common/sound/mizu.wav";

bool IsSurfaceCode(int code) { return code == Const::WATER_UP || code == Const::E_WATER_UP; }

// The chip at the centre of a one-pixel band across the hit box at world row y.
int BandChip(ICtx& ctx, int y) {
  const PlayerRecord& record = Rec();
  WorldMapView view(ctx.enemyContext());
  return MapCheck::GetCenterChip(view, PlayerGeometry::PosX(record), 0, record.hitLeft, record.hitRight, y, y + 1);
}

}  // namespace

int WaterSurfaceAt(int dy, ICtx& ctx) {
  const int y0 = PlayerGeometry::PosY(Rec()) + dy;
  const int level = ctx.stageData().drawFields.waterLevel;
  if (level != 0) return level - 32 < y0 && y0 <= level ? y0 - 1 : -1;
  if (!IsSurfaceCode(BandChip(ctx, y0 - 1))) return -1;
  const int below = BandChip(ctx, y0 + 7);
  if (below != Const::SPACE && !IsSurfaceCode(below)) return y0 - 1;
  const int above = BandChip(ctx, y0 - 9);
  if (above == Const::SPACE || IsSurfaceCode(above)) return -1;
  return y0 - 1;
}

void SplashAtSurface(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  // The landing of the previous step splashes once; clear it before this
  // step's own landing can set it again.
  const bool landed = record.landedF;
  record.landedF = false;
  const int top = PlayerGeometry::HitTopOffset(record);
  const int bottom = PlayerGeometry::HitBottomOffset(record);
  int surface = -1;
  for (int dy = top; dy < bottom && surface == -1; ++dy) surface = WaterSurfaceAt(dy, ctx);
  if (surface == -1) return;

  const int centreX = PlayerGeometry::CenterX(record);
  const double moving = record.vx + record.pushedDistanceExact;
  if (moving != 0.0) {
    const int side = moving > 0 ? kSideOffset : -kSideOffset;
    ctx.fireEffects(kSurfaceSplash, {centreX + side, surface}, 1, kSplashSpread, ctx.playerWeak());
    if (record.moveState == MoveState::Ground && ctx.stageData().worldFrame % kWadeSoundInterval == 0) {
      PlayFileSound(ctx, kWadeSound);
    } else if (record.moveState == MoveState::Slide && record.slideCount == 0) {
      PlaySound(ctx, Start::CommonSound::Water);
    }
  }
  if (landed) {
    ctx.fireEffects(kSurfaceSplash, {centreX, surface}, kLandingSplashes, kSplashSpread, ctx.playerWeak());
    PlayFileSound(ctx, kWadeSound);
  }
}

}  // namespace YMB::Player
