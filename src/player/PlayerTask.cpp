#include "player/PlayerTask.h"

#include "app/GameState.h"
#include "app/stagedraw/PlayerPose.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTaskImpl.h"
#include "world/GameConstants.h"
#include "world/ICtxDraw.h"
#include "world/ICtxPlayer.h"

namespace YMB {
namespace {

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
    : ITaskCharacter(Const::PRIORITY_PLAYER_MOVE, character), impl_(std::make_shared<Impl>(character)) {
  c_layer = Const::LAYER_PLAYER;
}

PlayerTask::~PlayerTask() = default;

void PlayerTask::onAttach(ICtx&) { impl_->task = this; }

void PlayerTask::update(ICtx& ctx) {
  ICtxPlayer& player = ctx.playerContext();
  Player::MoveStep(player, *this);
  Player::UpdateScreenLock(player, *this);
  Player::UpdateFadesAndEvents(player);
}

void PlayerTask::updateImpl(ICtxPlayer& ctx) { impl_->update(ctx); }

void PlayerTask::draw(ICtxDraw& ctx) { Draw::PlayerSprite(ctx, ctx.quakeOffsetX(), ctx.quakeOffsetY()); }

int PlayerTask::centerX() const { return PlayerGeometry::CenterX(Record()); }
int PlayerTask::centerY() const { return PlayerGeometry::CenterY(Record()); }
Square PlayerTask::boxRect() const { return PlayerGeometry::BoxRect(Record()); }
int PlayerTask::posX() const { return PlayerGeometry::PosX(Record()); }
int PlayerTask::posY() const { return PlayerGeometry::PosY(Record()); }
int PlayerTask::way() const { return Record().way; }
int PlayerTask::hitLeftOffset() const { return PlayerGeometry::HitLeftOffset(Record()); }
int PlayerTask::hitRightOffset() const { return PlayerGeometry::HitRightOffset(Record()); }
int PlayerTask::hitTopOffset() const { return PlayerGeometry::HitTopOffset(Record()); }
int PlayerTask::hitBottomOffset() const { return PlayerGeometry::HitBottomOffset(Record()); }
int PlayerTask::hitCenterXUnmirrored() const { return PlayerGeometry::HitCenterXUnmirrored(Record()); }
int PlayerTask::hitCenterXMirrored() const { return PlayerGeometry::HitCenterXMirrored(Record()); }
int PlayerTask::hitCenterX() const { return PlayerGeometry::HitCenterX(Record()); }
int PlayerTask::hitCenterY() const { return PlayerGeometry::HitCenterY(Record()); }

// ---- DemoPlayerEvent ----

namespace {
constexpr int kDemoPlayerPriority = 22;
}

DemoPlayerEvent::DemoPlayerEvent() : ITaskCharacter(kDemoPlayerPriority, ToInt(State().player.kind)) {
  c_layer = Const::LAYER_PLAYER;
}

void DemoPlayerEvent::draw(ICtxDraw& ctx) {
  const PlayerRecord& record = Record();
  sprite.x = PlayerGeometry::PosX(record);
  sprite.y = PlayerGeometry::PosY(record);
  sprite.way = record.way;
  sprite.anime = record.frame;
  sprite.graphic = record.pose;
  Draw::PlayerSprite(ctx, ctx.quakeOffsetX(), ctx.quakeOffsetY());
}

int DemoPlayerEvent::centerX() const { return PlayerGeometry::CenterX(Record()); }
int DemoPlayerEvent::centerY() const { return PlayerGeometry::CenterY(Record()); }
Square DemoPlayerEvent::boxRect() const { return PlayerGeometry::BoxRect(Record()); }
int DemoPlayerEvent::posX() const { return PlayerGeometry::PosX(Record()); }
int DemoPlayerEvent::posY() const { return PlayerGeometry::PosY(Record()); }
int DemoPlayerEvent::way() const { return Record().way; }
int DemoPlayerEvent::hitLeftOffset() const { return PlayerGeometry::HitLeftOffset(Record()); }
int DemoPlayerEvent::hitRightOffset() const { return PlayerGeometry::HitRightOffset(Record()); }
int DemoPlayerEvent::hitTopOffset() const { return PlayerGeometry::HitTopOffset(Record()); }
int DemoPlayerEvent::hitBottomOffset() const { return PlayerGeometry::HitBottomOffset(Record()); }
int DemoPlayerEvent::hitCenterXUnmirrored() const { return PlayerGeometry::HitCenterXUnmirrored(Record()); }
int DemoPlayerEvent::hitCenterXMirrored() const { return PlayerGeometry::HitCenterXMirrored(Record()); }
int DemoPlayerEvent::hitCenterX() const { return PlayerGeometry::HitCenterX(Record()); }
int DemoPlayerEvent::hitCenterY() const { return PlayerGeometry::HitCenterY(Record()); }

}  // namespace YMB
