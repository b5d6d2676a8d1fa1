/*
 * Answers the map queries' questions about a running stage by forwarding them to the world
 * context, the game state and the scroll; the view itself keeps nothing but the context reference.
 * The MapCheck functions at the end build such a view on the stack for one call, turn the task
 * into a MapSubject and hand both to the query proper. The chip drawing has no world, so its water
 * query goes through a smaller view of just a map and its record.
 */
#include "world/map/WorldMapView.h"

#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "enemy/MoveWalls.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxParticle.h"
#include "world/ITask.h"
#include "effect/ParticleSpawners.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/MapCheck.h"

namespace YMB {
namespace {

// A stage map and its record with the game's scroll, for the chip drawing,
// which asks without a world: the cell reads only.
class BareMapView final : public MapView {
 public:
  // Keeps references only, so the map and the record must outlive the view.
  BareMapView(const StageMap::Impl& map, const StageFile::Header& record) : map_(map), record_(record) {}
  // The reads never write the map.
  StageMap::Impl& stageMap() override { return const_cast<StageMap::Impl&>(map_); }
  const StageFile::Header& stageRecord() const override { return record_; }
  // Without stage data the query sees default flags, not the water level or screen lock that
  // WorldMapView copies from the stage.
  MapStageFlags stageFlags() const override { return {}; }
  double scrollX() const override { return Scroll::X(); }
  int scrollY() const override { return Scroll::Y(); }

 private:
  const StageMap::Impl& map_;
  const StageFile::Header& record_;
};

}  // namespace

StageMap::Impl& WorldMapView::stageMap() { return ctx_.stageMap(); }
const StageFile::Header& WorldMapView::stageRecord() const { return ctx_.stageData().header; }

// Built afresh on each call, so a change to the stage data shows in the next query, but not in a
// copy already taken.
MapStageFlags WorldMapView::stageFlags() const {
  const StageData& stage = ctx_.stageData();
  MapStageFlags flags;
  flags.waterLevel = stage.drawFields.waterLevel;
  flags.wholeStageWater = stage.wholeStageWater;
  flags.screenLock = stage.screenLock;
  flags.verticalSection = stage.verticalSection();
  return flags;
}

double WorldMapView::scrollX() const { return Scroll::X(); }
int WorldMapView::scrollY() const { return Scroll::Y(); }
GameMode WorldMapView::gameMode() const { return State().stage.gameMode; }
bool WorldMapView::isScrolling() const { return ctx_.isScrolling(); }
PlayerRecord& WorldMapView::player() { return State().player.record; }
PlayerKind WorldMapView::playerKind() const { return State().player.kind; }

bool WorldMapView::leftAndRightFree() const {
  return State().input.buttons[Input::kLeft] == Input::KEY_FREE && State().input.buttons[Input::kRight] == Input::KEY_FREE;
}

// The result passed in is the starting value: the lambda hands it to each wall it is offered, and
// with no moving wall in the stage it comes back unchanged.
int WorldMapView::searchMoveWallsForNpc(const MapSubject& subject, const MoveWallSearch& search, int result) {
  ctx_.findTaskByPriority(
      Const::PRIORITY_MOVEWALL,
      [&](ITask& candidate) { return MoveWall::BlocksRect(candidate, subject, search, result); }, subject.task);
  return result;
}

int WorldMapView::searchMoveWallsForPlayer(const MoveWallSearch& search, int result) {
  ctx_.findTaskByPriority(
      Const::PRIORITY_MOVEWALL, [&](ITask& candidate) { return MoveWall::BlocksPlayerRect(candidate, ctx_, search, result); },
      ctx_.player());
  return result;
}

bool WorldMapView::isInMoveWallWater(const MapSubject& subject, int x, int y, int left, int right, int top,
                                     int bottom) {
  return ctx_.isInMoveWallWater(subject.task, x, y, left, right, top, bottom);
}

void WorldMapView::pushPlayer(double dx, int a, int b, int c) { ctx_.pushPlayer(dx, a, b, c); }

void WorldMapView::firePlayerEffects(int kind, Point at, int count, int parameter) {
  ctx_.fireEffects(kind, at, count, parameter, ctx_.playerWeakRef());
}

// Always a single particle, with an empty weak pointer in the place of a parent task.
void WorldMapView::fireParticle(int kind, Point at, int parameter) {
  Particle::FireParticles(ctx_.particleContext(), kind, at, 1, parameter, std::weak_ptr<ITask>());
}

// The player test comes first, so a task that answered to both questions would count as the
// player. A null task returns early with the subject's defaults, before anything is asked of it.
MapSubject SubjectOf(ITask* task) {
  MapSubject subject;
  subject.task = task;
  if (task == nullptr) return subject;
  if (task->isPlayer()) {
    subject.kind = MapSubjectKind::Player;
  } else if (task->isNPC()) {
    subject.kind = MapSubjectKind::Npc;
  }
  subject.isEnemy = task->isEnemy();
  subject.enemyKind = task->c_num;
  // The player's sand is never a wall to it.
  if (task->isDrawable() && subject.kind != MapSubjectKind::Player) {
    // The cast is unchecked: isDrawable() may be true only for tasks that derive from
    // ITaskDrawable. The kind must already be set here, as the condition above reads it.
    subject.sandWall = static_cast<const ITaskDrawable&>(*task).c_sandWall;
  }
  return subject;
}

int MapCheck::CheckRect(ICtxEnemy& ctx, ITask* task, int x, int y, int left, int right, int top, int bottom,
                        int callerMark, int flags) {
  WorldMapView view(ctx);
  // Picks the overload that takes a view and a subject, not this function again.
  return CheckRect(view, SubjectOf(task), x, y, left, right, top, bottom, callerMark, flags);
}

int MapCheck::CheckWaterForTask(ICtxEnemy& ctx, ITask* task, int x, int y, int left, int right, int top, int bottom) {
  WorldMapView view(ctx);
  return CheckWater(view, SubjectOf(task), x, y, left, right, top, bottom, 0, 0, 0);
}

void MapCheck::SpawnAmbientEffects(ICtxEnemy& ctx, int x) {
  WorldMapView view(ctx);
  SpawnAmbientDust(view, x);
}

// The map comes in const but BareMapView casts that away, so GetWaterChip must do no more than
// read cells through it.
int MapCheck::WaterChipForDrawing(const StageMap::Impl& map, const StageFile::Header& record, int column, int row) {
  BareMapView view(map, record);
  return GetWaterChip(view, column, row, 0, 0, 1);
}

}  // namespace YMB
