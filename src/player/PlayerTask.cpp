/*
 * Connects the player's tasks to the shared player record, which supplies their position, facing
 * and boxes. The factory picks the character class, and attaching gives the private part its
 * pointer back to the task. In a stage, updateImpl runs the main routine, and update then moves
 * the player, locks the screen, handles fades and events, and refreshes the pose inputs. The scene
 * figure reads the same record but only refreshes those inputs and draws.
 */
#include "player/PlayerTask.h"

#include "app/stagedraw/PlayerPose.h"
#include "app/state/GameState.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTaskImpl.h"
#include "world/GameConstants.h"
#include "world/ICtxDraw.h"
#include "world/ICtxPlayer.h"

namespace YMB {
namespace {

// Const on purpose of use: the figure's operations only read the record, so asking for a position
// never changes it.
const PlayerRecord& Record() { return State().player.record; }

}  // namespace

std::shared_ptr<PlayerTask> PlayerTask::create(int character) {
  switch (character) {
    case 1:
      return std::make_shared<PcOmbreaTask>();
    case 2:
      return std::make_shared<PcWelmiraTask>();
    default:
      return std::make_shared<PcHalvornaTask>();
  }
}

PlayerTask::PlayerTask(int character)
    : PlayerRecordFigure(Const::PRIORITY_PLAYER_MOVE, character), impl_(std::make_shared<Impl>(character)) {
  c_layer = Const::LAYER_PLAYER;
}

PlayerTask::~PlayerTask() = default;

// Until this runs the private part's task pointer is null, so the task must be attached before
// updateImpl is called.
void PlayerTask::onAttach(ICtx&) { impl_->task = this; }

// Movement comes first so that the screen lock works on the new position, and the pose inputs come
// last so that they reflect the whole step.
void PlayerTask::update(ICtx& ctx) {
  ICtxPlayer& player = ctx.playerContext();
  Player::MoveStep(player, *this);
  Player::UpdateScreenLock(player, *this);
  Player::UpdateFadesAndEvents(player);
  Player::UpdatePoseInputs();
}

void PlayerTask::updateImpl(ICtxPlayer& ctx) { impl_->update(ctx); }

void PlayerTask::draw(ICtxDraw& ctx) { Draw::PlayerSprite(ctx, ctx.quakeOffsetX(), ctx.quakeOffsetY()); }

// Nothing is cached here: a change to the record by any other code shows in the next call.
int PlayerRecordFigure::centerX() const { return PlayerGeometry::CenterX(Record()); }
int PlayerRecordFigure::centerY() const { return PlayerGeometry::CenterY(Record()); }
Square PlayerRecordFigure::boxRect() const { return PlayerGeometry::BoxRect(Record()); }
int PlayerRecordFigure::posX() const { return PlayerGeometry::PosX(Record()); }
int PlayerRecordFigure::posY() const { return PlayerGeometry::PosY(Record()); }
int PlayerRecordFigure::way() const { return Record().way; }
int PlayerRecordFigure::hitLeftOffset() const { return PlayerGeometry::HitLeftOffset(Record()); }
int PlayerRecordFigure::hitRightOffset() const { return PlayerGeometry::HitRightOffset(Record()); }
int PlayerRecordFigure::hitTopOffset() const { return PlayerGeometry::HitTopOffset(Record()); }
int PlayerRecordFigure::hitBottomOffset() const { return PlayerGeometry::HitBottomOffset(Record()); }

// ---- DemoPlayerEvent ----

namespace {
constexpr int kDemoPlayerPriority = 22;
}

// The character is read from the state once, at construction; a later change of kind does not
// reach this figure's base class.
DemoPlayerEvent::DemoPlayerEvent() : PlayerRecordFigure(kDemoPlayerPriority, ToInt(State().player.kind)) {
  c_layer = Const::LAYER_PLAYER;
}

void DemoPlayerEvent::update(ICtx&) { Player::UpdatePoseInputs(); }

void DemoPlayerEvent::draw(ICtxDraw& ctx) {
  const PlayerRecord& record = Record();
  // The sprite is refilled on every draw because others set the record's cell. The quake offset is
  // passed separately, so the sprite keeps the unshaken position.
  sprite.x = PlayerGeometry::PosX(record);
  sprite.y = PlayerGeometry::PosY(record);
  sprite.way = record.way;
  sprite.anime = record.frame;
  sprite.graphic = record.pose;
  Draw::DemoPlayerFigure(ctx, ctx.quakeOffsetX(), ctx.quakeOffsetY());
}


}  // namespace YMB
