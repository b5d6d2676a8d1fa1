// Particles and background objects by kind.
#include "world/create/EffectSpawner.h"

#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "effect/ParticleSpawners.h"
#include "effect/ParticleStatic.h"
#include "script/runtime/values/Map.h"
#include "world/create/MadeInPlay.h"
#include "world/create/MakeTask.h"

namespace YMB {

namespace {
// For the demo placement only; other built-in particles bring their priority in the request.
constexpr int kParticlePriority = Const::PRIORITY_PARTICLE;
}  // namespace

// ---- particles --------------------------------------------------------------

ITask* EffectSpawner::addParticleScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                        const moss::Any& argument) {
  ITask* made = MakeTask<ParticleScript>(world_, "a script particle", kind, at.x, at.y, ToInt(facing), parent, argument);
  // The note reads kind and parent, not the new task, so a null from MakeTask needs no check here
  // and goes back to the caller.
  Spawn::NoteScriptTaskMade(world_, ScriptKind::Particle, kind, parent);
  return made;
}

// Built-in kinds send no note to the stage's resources; that is for kinds whose script header
// declares their pictures.
ITask* EffectSpawner::createEffect(const EffectRequest& request) {
  return MakeTask<ParticleStatic>(world_, "a particle", request.kind, request.at.x, request.at.y, request.parameter,
                                  request.half, request.priority, request.parent);
}

// The note is sent once, inside addParticleScript; sending it here too would report the task
// twice.
ITask* EffectSpawner::createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                         const moss::Any& argument) {
  return addParticleScript(kind, at, facing, parent, argument);
}

ITask* EffectSpawner::fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) {
  return Particle::FireParticles(world_, kind, at, count, parameter, parent);
}

// x is 0 and no parent is named; the caller chooses only kind, y, parameter and half.
ITask* EffectSpawner::fireEffectForDemo(int kind, int y, int parameter, int half) {
  return createEffect(
      {.kind = kind, .at = {0, y}, .parameter = parameter, .half = half, .priority = kParticlePriority});
}

// ---- background objects -----------------------------------------------------

// The cell id is accepted and not passed on; a background object starts facing 0.
ITask* EffectSpawner::createBgScript(int kind, Point at, int, const TaskParent& parent, const moss::Any& argument) {
  ITask* made = MakeTask<BgScript>(world_, "a background object", kind, at.x, at.y, parent, argument);
  Spawn::NoteScriptTaskMade(world_, ScriptKind::Bg, kind, parent);
  return made;
}

// Cells are 32 pixels wide and high: column 12, row 3 gives the point (384, 96) and the id 12 + 3
// * 10000 = 30012. A column of 10000 or more would run into the row's digits.
ITask* EffectSpawner::createBgScriptAtCell(int kind, MapCell cell) {
  // A fresh map each time: a script may write into the map it is given.
  return createBgScript(kind, {cell.column * 32, cell.row * 32}, cell.column + cell.row * 10000, {},
                        moss::make_map());
}

}  // namespace YMB
