// The particle helpers of the faces, built on the particle spawners.
#include "world/faces/EffectFace.h"

#include "app/state/Square.h"
#include "effect/ParticleSpawners.h"
#include "player/ITaskNPC.h"
#include "world/ITask.h"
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
  // The cast fails for a task that is no ITaskNPC, and the empty braces then give four zeros,
  // which puts effects at the sprite's own y.
  const auto* npc = dynamic_cast<const ITaskNPC*>(&task);
  if (npc == nullptr) return {};
  return {npc->c_hit_l, npc->c_hit_u, npc->c_hit_r, npc->c_hit_d};
}
}  // namespace

// Fires two bursts, numbered 0 and 1, with the same value a. The result tells only whether the
// second one gave a task; the first one's outcome is dropped.
int EffectFace::fireDefeatBurst(ITask& task, int a) {
  Particle::FireTaskBurst(0, a, task, world_);
  return Particle::FireTaskBurst(1, a, task, world_) != nullptr ? 1 : 0;
}

void EffectFace::spawnAmbientEffects(int a) { MapCheck::SpawnAmbientEffects(world_, a); }

// Places the spark at the box's horizontal centre and halfway down the hit box. With sprite.y 100
// and offsets -20 to 4, the height is 100 - 20 + 24 / 2 = 92. The struck task becomes the parent.
void EffectFace::fireHitSpark(ITask& task) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Square hit = HitOffsets(task);
  world_.createEffect({.kind = kHitSparkKind,
                .at = {box.centerX(), box.sprite.y + hit.y1 + (hit.y2 - hit.y1) / 2},
                .parameter = 0,
                .priority = kEffectPriority,
                .parent = task.self()});
}

void EffectFace::fireDust(ITask& task, bool atFoot, int parameter, int count, const TaskParent& parent) {
  Particle::FireAtTaskFront(task, world_, atFoot, parameter, count, parent);
}

void EffectFace::fireEffectFan(const FanRequest& request) { Particle::FireArc(world_, request); }

void EffectFace::fireKindDefeatEffect(ITask& task) { Particle::FireTaskDebris(task, world_); }

void EffectFace::fireLandingDust(ITask& task) {
  if (!task.isDrawable()) return;
  const auto& box = static_cast<const ITaskDrawable&>(task);
  const Square hit = HitOffsets(task);
  world_.createEffect({.kind = kLandingDustKind,
                .at = {box.centerX(), box.sprite.y + hit.y2},
                .parameter = 0,
                .priority = kEffectPriority,
                .parent = task.self()});
}

// Here and in the variant with walls the parent is passed in by the caller, not taken from a task
// as the spark and the landing dust do.
void EffectFace::spawnFloorDustSweep(int x, int width, Facing side, const TaskParent& parent) {
  Particle::ScatterOnFloorCellsSide(world_, x, width, side, parent);
}

void EffectFace::spawnFloorSparkles(int parameter, const TaskParent& parent) {
  Particle::ScatterOnFloorCells(world_, parameter, parent);
}

void EffectFace::spawnFloorDustSweepWithWalls(int x, int width, Facing side, const TaskParent& parent) {
  Particle::ScatterOnFloorCellsRect(world_, x, width, side, parent);
}

}  // namespace YMB
