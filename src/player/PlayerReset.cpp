// The per-stage reset of the player record, the return to the standing pose,
// and the small queries others make of the player.
#include "app/state/GameState.h"
#include "app/state/PlayerState.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/ICtx.h"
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
constexpr int kFullLife = 28;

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

  ResetGroup<StageState>(record);
  // The sprite frame is always 96 x 96; the reset makes sure of it.
  record.width = kFrameSize;
  record.height = kFrameSize;
  const StageData& stage = ctx.stageData();
  const int sx = stage.header.startX;
  const int sy = stage.header.startY;
  state.stage.drawValues.scrollX = sx;
  state.stage.drawValues.scrollY = sy - 16;
  // The saved scroll x too, or the first frame would see a jump from the
  // last stage's scroll.
  state.stage.drawValues.previousScrollX = state.stage.drawValues.scrollX;

  record.x = 320 - record.width / 2 - sx - (stage.bossRoomF ? kReadyShift : 0);
  record.y = -sy - 96;

  record.gravity = state.player.tuning.normalGravity;
  record.moveState = MoveState::Airborne;
  // Full life: this reset runs after the new-stage reset's 28 and after the
  // restart's 1, so whatever it leaves is what the player plays with; a
  // stage begun or restarted at one point would fall to the first touch.
  record.life = kFullLife;
  record.airPushXOffF = false;
  record.airPushYOffF = false;
  state.player.currentWeapon = 0;
  // The change step's memory starts level with it: the weapon the last stage
  // ended with (which a replay started here never saw) must not make the
  // first frame change weapons, where character 2 would get a second
  // weapon-0 shot beside its task's own.
  record.previousWeapon = 0;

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

}  // namespace YMB::Player
