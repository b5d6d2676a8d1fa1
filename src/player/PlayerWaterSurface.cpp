// The water surface at the player: where it lies across the hit box, and the
// splashes a player wading or landing there throws up.
#include <cstdint>

#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "world/StageData.h"
#include "world/map/MapCells.h"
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

// The chips at the centre of one-pixel bands across the hit box, as
// MapCheck::GetCenterChip reads them, from one view of the attribute layer:
// the splash check reads up to three bands for every pixel row of the hit
// box, every frame, and the map does not change meanwhile.
class HitBoxBands {
 public:
  explicit HitBoxBands(ICtx& ctx) : map_(ctx.enemyContext()), cells_(MapCheck::AttributeView::Of(map_)) {
    const PlayerRecord& record = Rec();
    const std::int64_t left = record.hitLeft;
    column_ = (std::int64_t{PlayerGeometry::PosX(record)} + left + (std::int64_t{record.hitRight} - left - 1) / 2) /
              MapCheck::kCell;
  }

  // The band at world row y.
  int at(int y) const {
    const int code = cells_.chip(std::int64_t{y} / MapCheck::kCell, column_, 0);
    return MapCheck::IsOForm(code) ? code - 100 : code;
  }

 private:
  WorldMapView map_;
  MapCheck::AttributeView cells_;
  std::int64_t column_ = 0;
};

int SurfaceAt(int dy, ICtx& ctx, const HitBoxBands& bands) {
  const int y0 = PlayerGeometry::PosY(Rec()) + dy;
  const int level = ctx.stageData().drawFields.waterLevel;
  if (level != 0) return level - 32 < y0 && y0 <= level ? y0 - 1 : -1;
  if (!IsSurfaceCode(bands.at(y0 - 1))) return -1;
  const int below = bands.at(y0 + 7);
  if (below != Const::SPACE && !IsSurfaceCode(below)) return y0 - 1;
  const int above = bands.at(y0 - 9);
  if (above == Const::SPACE || IsSurfaceCode(above)) return -1;
  return y0 - 1;
}

}  // namespace

int WaterSurfaceAt(int dy, ICtx& ctx) { return SurfaceAt(dy, ctx, HitBoxBands(ctx)); }

void SplashAtSurface(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  // The landing of the previous step splashes once; clear it before this
  // step's own landing can set it again.
  const bool landed = record.landedF;
  record.landedF = false;
  const int top = PlayerGeometry::HitTopOffset(record);
  const int bottom = PlayerGeometry::HitBottomOffset(record);
  const HitBoxBands bands(ctx);
  int surface = -1;
  for (int dy = top; dy < bottom && surface == -1; ++dy) surface = SurfaceAt(dy, ctx, bands);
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
