// The screen following the player, the stage bounds, water entry and the
// room transitions' start.
#include <algorithm>

#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/background/Background.h"
#include "world/effects/StageEffects.h"
#include "world/events/StageEvents.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kRoomHeight = 512;
constexpr int kCell = 32;
constexpr int kMagmaFallP = 2022;
constexpr int kSandFallP = 2024;
constexpr int kDirectedMargin = 4 * kScreenWidth;

Stage::DrawValues& Scroll() { return State().stage.drawValues; }
int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }
bool ScreenLocked(ICtx& ctx) { return ctx.stageData().screenLock; }
// An event director owns the view: it follows no walk and the player
// starts no room transition.
bool ViewDirected(const ICtx& ctx) { return ctx.stageData().viewDirected(); }

// A scroll stop: a cell of the column at screen x `screenX`, 48 pixels above
// the screen top, holds an O_ form.
bool ScrollStopAt(ICtx& ctx, int screenX) {
  WorldMapView view(ctx.enemyContext());
  const int worldX = screenX - Numbers::Trunc(Scroll().scrollX);
  const int worldY = -Scroll().scrollY - 48;
  return MapCheck::RectHasOChip(view, worldX, worldY, 0, kCell, 0, kCell) == -1;
}

}  // namespace

void ScrollFollowLeft(ICtx& ctx, int target) {
  PlayerRecord& record = Rec();
  if (!ScreenLocked(ctx) && !ViewDirected(ctx) && target + Scroll().scrollX + record.width / 2 < 320) {
    if (ScrollStopAt(ctx, -kCell)) Stage::AlignScrollX();
    else Scroll().scrollX += X() - target;
  }
  record.x = target;
}

void ScrollFollowRight(ICtx& ctx, int target) {
  PlayerRecord& record = Rec();
  if (!ScreenLocked(ctx) && !ViewDirected(ctx) && target + Scroll().scrollX + record.width / 2 > 320) {
    if (ScrollStopAt(ctx, kScreenWidth)) Stage::AlignScrollX();
    else Scroll().scrollX -= target - X();
  }
  record.x = target;
}

namespace {

void FollowVertically(ICtx& ctx, int target, bool down) {
  PlayerRecord& record = Rec();
  const int dy = target - Y();
  record.y = target;
  const StageData& stage = ctx.stageData();
  if (!stage.verticalSection() || stage.verticalFollowHeldF || ScreenLocked(ctx)) return;
  const int centreScreenY = PlayerGeometry::HitCenterY(record) + Scroll().scrollY;
  if (down ? centreScreenY <= 319 : centreScreenY >= 160) return;
  WorldMapView view(ctx.enemyContext());
  const int column = (319 - Numbers::Trunc(Scroll().scrollX)) / kCell;
  const int row = down ? (kScreenHeight - Scroll().scrollY) / kCell : (-Scroll().scrollY - 1) / kCell;
  if (MapCheck::IsFallChip(view, row, column) != 0) {
    Stage::AlignScrollY();
    return;
  }
  Scroll().scrollY -= dy;
}

}  // namespace

void ScrollFollowVertical(ICtx& ctx, int target) { FollowVertically(ctx, target, false); }
void ScrollFollowDown(ICtx& ctx, int target) { FollowVertically(ctx, target, true); }

bool PosedByDirector(const ICtx& ctx) { return ViewDirected(ctx); }

void ClampToStage(ICtx& ctx) {
  PlayerRecord& record = Rec();
  const StageData& stage = ctx.stageData();
  const double width = static_cast<double>(stage.header.width) * kCell;
  const double height = static_cast<double>(stage.header.height) * kCell;
  // A posed player stands where its director puts it, beyond the map too.
  if (!stage.viewDirected()) {
    record.x = std::clamp(Numbers::Finite(record.x), 0.0, std::max(0.0, width));
    record.y = std::clamp(Numbers::Finite(record.y), 0.0, std::max(0.0, height));
  }
  // A director may pan the view beyond the map's sides, a few screens at
  // most.
  const double margin = stage.viewDirected() ? kDirectedMargin : 0.0;
  Scroll().scrollX = std::clamp(Numbers::Finite(Scroll().scrollX), -width - margin, margin);
  if (Scroll().scrollY > 0) Scroll().scrollY -= kRoomHeight;
  if (Scroll().scrollY < -height) Scroll().scrollY += kRoomHeight;
}

void WaterSplash(ICtxPlayer& ctx, bool entering, double vy) {
  const PlayerRecord& record = Rec();
  const Square hit = PlayerGeometry::HitRect(record);
  int y = 0;
  if (vy == 0.0) y = (hit.y1 + hit.y2) / 2;
  else if ((entering && vy > 0) || (!entering && vy < 0)) y = hit.y2 + 8;
  else y = hit.y1 + 32;
  ctx.fireEffects(35, {PlayerGeometry::CenterX(record), y}, 50, 20, ctx.playerWeak());
  PlayWaterSound(ctx);
}

void CheckGround(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  const auto& tuning = State().player.tuning;
  if (!IsPlayMode()) return;
  if (Y() + record.height + Scroll().scrollY < 0) return;
  const bool inWaterGravity = record.gravity != tuning.normalGravity;
  const bool water = IsInWater(ctx, 0);
  if (!inWaterGravity && water) {
    WaterSplash(ctx, true, record.vy);
    record.vy = std::min(record.vy, task.waterEntrySpeedCap());
    record.gravity = tuning.waterGravity;
  } else if (inWaterGravity && !water) {
    WaterSplash(ctx, false, record.vy);
    record.gravity = tuning.normalGravity;
  }
  if (record.gravity != tuning.normalGravity && !InOilWall(ctx)) Stage::StartBubbleEffect();
}

namespace {

// The locked screen moves by the automatic scroll speeds until a scroll stop
// (across) or a fall cell (up and down) lies beyond its leading edge.
void AutoScroll(ICtx& ctx) {
  StageData& stage = ctx.stageData();
  if (stage.autoScrollX != 0) {
    if (ScrollStopAt(ctx, stage.autoScrollX > 0 ? kScreenWidth : -kCell)) {
      stage.autoScrollX = 0;
      Stage::AlignScrollX();
    } else {
      Scroll().scrollX -= stage.autoScrollX;
    }
  }
  if (stage.autoScrollY != 0) {
    WorldMapView view(ctx.enemyContext());
    const int column = (319 - Numbers::Trunc(Scroll().scrollX)) / kCell;
    const int row = stage.autoScrollY > 0 ? (kScreenHeight - Scroll().scrollY) / kCell : (-Scroll().scrollY - 1) / kCell;
    if (MapCheck::IsFallChip(view, row, column) != 0) {
      stage.autoScrollY = 0;
      Stage::AlignScrollY();
    } else {
      Scroll().scrollY -= stage.autoScrollY;
    }
  }
}

// The room a vertical transition in `mode` slides to lies within the bounds
// the stage clamp keeps scroll y in. (Across, the clamp only shortens the
// slide and the transition still ends.)
bool RoomBeyondInsideMap(ICtx& ctx, GameMode mode) {
  const int height = ctx.stageData().header.height * kCell;
  if (mode == GameMode::TransitionUp) return Scroll().scrollY + kRoomHeight <= 0;
  if (mode == GameMode::TransitionDown) return Scroll().scrollY - kRoomHeight >= -height;
  return true;
}

}  // namespace

void UpdateScreenLock(ICtxPlayer& ctx, PlayerTask&) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  // A player the director walks in from beyond the view starts no room
  // transition.
  if (ViewDirected(ctx)) return;
  if (ScreenLocked(ctx)) {
    const int sx = Numbers::Trunc(Scroll().scrollX);
    const int minX = -sx - record.hitLeft;
    const int maxX = kScreenWidth - sx - record.hitRight;
    if (record.x < minX) record.x = minX;
    if (record.x > maxX) record.x = maxX;
    AutoScroll(ctx);
    return;
  }
  const GameMode mode = state.stage.gameMode;
  if (mode != GameMode::Play && mode != GameMode::ShutterPassage) return;
  const Square hit = PlayerGeometry::HitRect(record);
  const int sx = Numbers::Trunc(Scroll().scrollX);
  const int sy = Scroll().scrollY;
  GameMode next = GameMode::Play;
  if (hit.x1 + sx < 0) {
    next = GameMode::TransitionLeft;
  } else if (hit.x2 + sx > kScreenWidth) {
    next = GameMode::TransitionRight;
  } else if (record.reversedGravityF && Y() + sy < -kCell) {
    const int code = MapCode(ctx, X(), Y());
    if (code != Const::FALL_P && code != kMagmaFallP) next = GameMode::TransitionUp;
  } else if (record.moveState == MoveState::Ladder && Y() + record.height + sy <= 36) {
    next = GameMode::TransitionUp;
  } else if (Y() + record.height + sy >= kScreenHeight + kCell) {
    if (record.moveState == MoveState::Ladder) {
      next = GameMode::TransitionDown;
    } else {
      const int code = MapCode(ctx, X(), Y());
      const bool pit = code == Const::FALL_P || code == Const::MAGMA || code == Const::SAND || code == kMagmaFallP ||
                       code == kSandFallP;
      if (!pit && !record.reversedGravityF) next = GameMode::TransitionDown;
    }
  }
  if (next == GameMode::Play) return;
  if (!RoomBeyondInsideMap(ctx, next)) {
    // Past the map's edge the stage clamp would undo the slide and the same
    // transition would start again every frame: none starts, and a player
    // falling out of the map's last room is lost as in a pit.
    if (next == GameMode::TransitionDown && record.moveState != MoveState::Ladder) FallIntoPit();
    return;
  }
  record.x = X();
  record.y = Y();
  record.overlayFadeActiveF = true;
  record.overlayFadeInF = false;
  Stage::ScrollTransition& transition = state.stage.transition;
  transition.savedCharge = record.chargeCount;
  record.chargeCount = -1;
  transition.startScrollX = Scroll().scrollX;
  transition.startScrollY = Scroll().scrollY;
  transition.startX = record.x;
  transition.startY = record.y;
  transition.frame = 0;
  transition.step = 0.0;
  if (record.moveState == MoveState::Ground && MapCodeGrown(ctx, X(), Y(), 0, 0, 0, 1) != Const::WALL) StartFall();
  state.stage.gameMode = next;
  ctx.requestScrollClear();
}

void UpdateFadesAndEvents(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  if (record.overlayFadeActiveF) {
    if (record.overlayFadeInF) {
      record.overlayFade = std::min(1.0f, record.overlayFade + 0.04f);
    } else {
      record.overlayFade = std::max(0.0f, record.overlayFade - 0.04f);
      if (record.overlayFade <= 0.0f) record.overlayFadeActiveF = false;
    }
  }
  const GameMode mode = CurrentGameMode();
  if (IsRoomTransition(mode) && ctx.isScrollStarting()) ctx.refreshBackground(ToInt(mode) - 6, false);
  if ((mode == GameMode::Ready || mode == GameMode::IntroScroll) && record.modeCount == 1) {
    // The rooms reloaded from the files; no transition's neighbour from
    // before the restart is left in the layers' entering pictures.
    ctx.refreshBackground(0, true);
    Background::SyncLayerNumbers(ctx.drawContext().backgroundLayers());
  }
}

}  // namespace YMB::Player
