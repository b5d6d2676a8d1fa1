// The per-stage reset of the player record, the return to the standing pose,
// and the small queries others make of the player.
#include <algorithm>

#include "app/state/GameState.h"
#include "app/state/PlayerState.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/ICtx.h"
#include "world/ICtxPlayer.h"
#include "world/StageData.h"

namespace YMB::Player {
namespace {

constexpr int kStandLeft = 34;
constexpr int kStandRight = 62;
constexpr int kStandTop = 50;
constexpr int kStandBottom = 95;
constexpr int kWallCode = 1;
constexpr int kCell = 32;
constexpr int kReadyShift = 48;
constexpr int kFrameSize = 96;
constexpr int kShotPriority = 22;
constexpr int kCellInnerFrom = 12;
constexpr int kCellInnerTo = 16;
constexpr int kCellTestTopLimit = 416;   // screen y
constexpr int kCellTestBottomFloor = 32;  // screen y

PlayerRecord& Record() { return State().player.record; }

}  // namespace

void SetStandingBox(PlayerRecord& record) {
  record.hitLeft = kStandLeft;
  record.hitRight = kStandRight;
  record.hitTop = kStandTop;
  record.hitBottom = kStandBottom;
}

void ResetForStage(ICtx& ctx) {
  GameState& state = State();
  PlayerRecord& record = state.player.record;
  if (state.player.kind != PlayerKind::Second) LoadSpriteVariant(0);

  // The sprite frame is always 96 x 96; the reset makes sure of it.
  record.width = kFrameSize;
  record.height = kFrameSize;
  const StageData& stage = ctx.stageData();
  const int sx = stage.header.startX;
  const int sy = stage.header.startY;
  state.stage.drawValues.scrollX = sx;
  state.stage.drawValues.scrollY = sy - 16;
  // The saved copy too, or the first frame would see a jump from the last
  // stage's scroll.
  state.stage.drawValues.previousScrollX = state.stage.drawValues.scrollX;
  state.stage.drawValues.previousScrollY = state.stage.drawValues.scrollY;

  record.x = 320 - record.width / 2 - sx - (stage.readyVisible == 1 ? kReadyShift : 0);
  record.y = -sy - 96;

  record.gravity = state.player.tuning.normalGravity;
  record.vx = 0.0;
  record.vy = 0.0;
  record.carryVx = 0.0;
  record.airPushX = 0.0;
  record.airPushY = 0.0;
  record.airPushXOffF = false;
  record.airPushYOffF = false;
  record.moveState = MoveState::Airborne;
  SetStandingBox(record);
  record.reversedGravityF = false;
  record.inJumpF = true;
  record.landSilentF = true;
  record.iceVx = 0.0;
  record.iceMomentum = 0.0;
  record.lastStepDirection = 0;
  record.onIceF = false;
  record.landingCount = 0;
  record.life = 1;
  state.player.currentWeapon = 0;

  record.damageCount = 0;
  record.knockbackCount = 0;
  record.blinkCount = 0;
  record.hazardImmuneF = false;
  record.knockSlideF = false;
  record.lowLifeVoiceF = false;
  record.shotHeldDuringHitF = false;

  record.controlStop = 0;
  record.freezeControlCount = 0;
  record.stopControlF = false;
  record.autoControlF = false;
  record.autoKeys.fill(0);
  record.actionTimer = 0;
  record.chargeCount = 0;
  record.slideChargeF = false;
  record.slashTimer = 0;
  record.lastSlash = 0;
  record.noShotF = false;
  record.shotHoldSaveF = false;
  record.timeState = 0;
  record.stopTimeState = 0;
  record.bootModeF = false;
  record.maxModeF = false;
  record.catchedF = false;

  record.pose = 0;
  record.frame = 0;
  record.walkAnime = 0;
  record.walkSteps = 0;
  record.shotMotion = 0;

  record.deathCount = 0;
  record.modeCount = 0;
  record.modeCount2 = 0;
  record.clearWalk = 0;
  record.clearStep = 0;
  record.entryFallF = false;
  record.readyImageWidth = 0;
  record.readyImageHeight = 0;
  record.bossEntryF = false;
  record.savedVy = 0.0;
  record.savedRisingF = false;
  record.savedSlideF = false;

  record.slideCount = 0;
  record.slideRecheckF = false;
  record.slideContinuedF = false;
  record.dashF = false;
  record.wallClingF = false;
  record.dashTimer = 0;
  record.airFrames = 0;
  record.tapButton = -1;
  record.tapWindow = 0;
  record.clingTimer = 0;
  record.clingDirection = 0;
  record.kickTimer = 0;
  record.kickSpeed = 0;
  record.recentreF = false;
  record.recentreSpeed = 0.0;
  record.sectionAlignF = false;
  record.pushedDistance = 0;
  record.pushedDistanceExact = 0.0;

  state.sound.currentVoice = -1;
  state.sound.voiceBlocked = 0;
}

void ReturnToStanding(ICtx& ctx) {
  PlayerRecord& record = Record();
  record.moveState = MoveState::Ground;
  record.vx = 0.0;
  record.vy = record.reversedGravityF ? -1.0 : 1.0;
  if (record.slideRecheckF) {
    record.slideRecheckF = false;
    const int top = record.reversedGravityF ? record.height - kStandBottom : kStandTop;
    const int bottom = record.reversedGravityF ? record.height - kStandTop : kStandBottom;
    const int code = ctx.checkMapRect(ctx.player(), PlayerGeometry::PosX(record), PlayerGeometry::PosY(record),
                                      kStandLeft, kStandRight, top, bottom, 0, 0);
    if (code == kWallCode) record.y += record.reversedGravityF ? kCell : -kCell;
  }
  SetStandingBox(record);
  record.walkSteps = 4;
  record.dashF = false;
  record.dashTimer = 0;
}

void FaceTask(const ITask& task) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  PlayerRecord& record = Record();
  record.way = box.sprite.x + box.sprite.sizeX / 2 > record.x + record.width / 2 ? 1 : 0;
}

bool OverlapsRect(const Square& rect) {
  const PlayerRecord& record = Record();
  const int x = PlayerGeometry::PosX(record);
  const int y = PlayerGeometry::PosY(record);
  return Overlaps({x + record.hitLeft, y + record.hitTop, x + record.hitRight, y + record.hitBottom}, rect);
}

bool OverlapsCellCentre(int column, int row) {
  const PlayerRecord& record = Record();
  const Square hit = PlayerGeometry::HitRect(record);
  const int scrollY = State().stage.drawValues.scrollY;
  const int top = std::min(hit.y1, kCellTestTopLimit - scrollY);
  const int bottom = std::max(hit.y2, kCellTestBottomFloor - scrollY);
  const long long left = static_cast<long long>(column) * kCell;
  const long long cellTop = static_cast<long long>(row) * kCell;
  return left + kCellInnerFrom <= hit.x2 - 1 && hit.x1 <= left + kCellInnerTo && cellTop + kCellInnerFrom <= bottom - 1 &&
         top <= cellTop + kCellInnerTo;
}

ITask* FireShot(ICtxPlayer& ctx, const ITask* parent, int kind) {
  TaskParent owner;
  if (parent != nullptr) owner = parent->self();
  return ctx.createPlayerShot(kind, {0, 0}, FacingOf(Record().way), kShotPriority, owner);
}

PlayerTask* TaskOf(ICtx& ctx) {
  ITask* task = ctx.player();
  if (ITask::isNullOrDead(task) || !task->isPlayer()) return nullptr;
  return dynamic_cast<PlayerTask*>(task);
}

}  // namespace YMB::Player
