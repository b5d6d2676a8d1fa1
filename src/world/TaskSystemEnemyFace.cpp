// The enemy face of the world and the operations it forwards to the map, the
// stage, the player and the particles.
#include "app/state/GameState.h"
#include "world/ITask.h"
#include "effect/ParticleSpawners.h"
#include "player/ITaskNPC.h"
#include "player/PlayerRoutines.h"
#include "world/Square.h"
#include "world/background/Background.h"
#include "world/effects/StageEffects.h"
#include "world/events/StageEvents.h"
#include "world/TaskSystemImpl.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {
constexpr int kHitSparkKind = 7;
constexpr int kLandingDustKind = 15;
constexpr int kEffectPriority = 4;

// The unmirrored hit-box offsets {c_hit_l, c_hit_u, c_hit_r, c_hit_d}; zeros
// for a task that has no hit box of its own.
Square HitOffsets(const ITask& task) {
  // The cast is checked at run time, so any task may be passed; the order left, up, right, down
  // has to match Square's x1, y1, x2, y2.
  const auto* npc = dynamic_cast<const ITaskNPC*>(&task);
  if (npc == nullptr) return {};
  return {npc->c_hit_l, npc->c_hit_u, npc->c_hit_r, npc->c_hit_d};
}
}  // namespace

// Replaces whatever request was pending, since the world keeps one slot. The target id stays None
// because the owning scene resolves its successor; the result is 1 in all cases.
int TaskSystem::Impl::requestNextScene() {
  sceneRequest_ = SceneRequest::ToStorySuccessor();
  return 1;
}

void TaskSystem::Impl::spawnEdgeShotField(int direction, int mode, int particleKind) {
  Background::SpawnSnowField(*this, direction, mode, particleKind);
}

// Runs both bursts but reports only the second: the result is 1 when burst 1 returned an object
// and 0 otherwise, whatever burst 0 gave.
int TaskSystem::Impl::fireDefeatBurst(ITask& task, int a) {
  Particle::FireTaskBurst(0, a, task, *this);
  return Particle::FireTaskBurst(1, a, task, *this) != nullptr ? 1 : 0;
}

void TaskSystem::Impl::spawnAmbientEffects(int a) { MapCheck::SpawnAmbientEffects(*this, a); }

// Places the effect at half the hit box's height, with the half cut to a whole number: c_hit_u 10
// and c_hit_d 25 give sprite.y + 10 + 7. A drawable task without a hit box has zero offsets, so
// the effect sits at sprite.y itself. Horizontally centerX() decides, not the box offsets.
void TaskSystem::Impl::fireHitSpark(ITask& task) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Square hit = HitOffsets(task);
  createEffect({.kind = kHitSparkKind,
                .at = {box.centerX(), box.sprite.y + hit.y1 + (hit.y2 - hit.y1) / 2},
                .parameter = 0,
                .priority = kEffectPriority,
                .parent = task.self()});
}

void TaskSystem::Impl::fireDust(ITask& task, bool atFoot, int parameter, int count, const TaskParent& parent) {
  Particle::FireAtTaskFront(task, *this, atFoot, parameter, count, parent);
}

void TaskSystem::Impl::fireEffectFan(const FanRequest& request) { Particle::FireArc(*this, request); }

void TaskSystem::Impl::fireKindDefeatEffect(ITask& task) { Particle::FireTaskDebris(task, *this); }

// Uses the lower edge of the hit box instead of its middle: c_hit_d 50 gives sprite.y + 50. The
// isDrawable test must come before the static_cast, which checks nothing itself.
void TaskSystem::Impl::fireLandingDust(ITask& task) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Square hit = HitOffsets(task);
  createEffect({.kind = kLandingDustKind,
                .at = {box.centerX(), box.sprite.y + hit.y2},
                .parameter = 0,
                .priority = kEffectPriority,
                .parent = task.self()});
}

void TaskSystem::Impl::spawnFloorDustSweep(int x, int width, Facing side, const TaskParent& parent) {
  Particle::ScatterOnFloorCellsSide(*this, x, width, side, parent);
}

void TaskSystem::Impl::spawnFloorSparkles(int parameter, const TaskParent& parent) {
  Particle::ScatterOnFloorCells(*this, parameter, parent);
}

// Differs from spawnFloorDustSweep only in the scatter routine it calls; the arguments pass
// through unchanged.
void TaskSystem::Impl::spawnFloorDustSweepWithWalls(int x, int width, Facing side, const TaskParent& parent) {
  Particle::ScatterOnFloorCellsRect(*this, x, width, side, parent);
}

// Direction 0 selects for the room under the view and 1 to 4 prepare a neighbouring room; any
// other value changes nothing.
void TaskSystem::Impl::refreshBackground(int direction, bool reload) {
  Background::SelectForRoom(*this, direction, reload);
}

const HandleList& TaskSystem::Impl::enemyVoiceHandles(const ITask& task) {
  return handles(HandleTable::EnemyVoices, task);
}

int TaskSystem::Impl::checkMapRect(ITask* task, int x, int y, int left, int right, int top, int bottom,
                                   int callerMark, int flags) {
  return MapCheck::CheckRect(*this, task, x, y, left, right, top, bottom, callerMark, flags);
}

void TaskSystem::Impl::startBossDefeatEffect() { bossSequence_.updateDefeat(); }
void TaskSystem::Impl::updateStageEffects() { Stage::UpdateEffects(*this); }

void TaskSystem::Impl::handleMapEventCell(int code, int /*ignored*/, int column, int row) {
  Stage::HandleEventCell(*this, code, column, row);
}

// While the stage map has no resources the call leaves graph as it was, so the caller's initial
// value stands.
void TaskSystem::Impl::loadStageGraphic(const std::string& path, int& graph) {
  if (StageResources* resources = stageMap_->resources()) resources->loadStageGraphic(&graph, path);
}

void TaskSystem::Impl::spawnMapItemsAround(double x, double y) { spawner_.spawnRoomObjects(x, y); }

// The handle accessors of this face all end here: the table picks the kind of resource and the
// task's c_num the entry in it. The empty list is static so that the returned reference stays
// valid after the call, and callers need no null test.
const HandleList& TaskSystem::Impl::handles(HandleTable table, const ITask& task) {
  StageResources* resources = stageMap_->resources();
  // Before the stage's first load no script has declared anything.
  static const HandleList none;
  return resources != nullptr ? resources->handles(table, task.c_num) : none;
}

// These accessors differ only in the table they name; two tasks with the same c_num are looked up
// under the same entry.
const HandleList& TaskSystem::Impl::bgImageHandles(const ITask& task) { return handles(HandleTable::BgImages, task); }
const HandleList& TaskSystem::Impl::effectImageHandles(const ITask& task) { return handles(HandleTable::EffectImages, task); }
const HandleList& TaskSystem::Impl::weaponImageHandles(const ITask& task) { return handles(HandleTable::WeaponImages, task); }
const HandleList& TaskSystem::Impl::shotImageHandles(const ITask& task) { return handles(HandleTable::ShotImages, task); }
const HandleList& TaskSystem::Impl::enemyImageHandles(const ITask& task) { return handles(HandleTable::EnemyImages, task); }
const HandleList& TaskSystem::Impl::bgSoundHandles(const ITask& task) { return handles(HandleTable::BgSounds, task); }
const HandleList& TaskSystem::Impl::effectSoundHandles(const ITask& task) { return handles(HandleTable::EffectSounds, task); }
const HandleList& TaskSystem::Impl::weaponSoundHandles(const ITask& task) { return handles(HandleTable::WeaponSounds, task); }
const HandleList& TaskSystem::Impl::shotSoundHandles(const ITask& task) { return handles(HandleTable::ShotSounds, task); }
const HandleList& TaskSystem::Impl::enemySoundHandles(const ITask& task) { return handles(HandleTable::EnemySounds, task); }

}  // namespace YMB
