// Handle lists by the task's kind, from the stage's resource tables.
#include "world/faces/ResourceFace.h"

#include "world/ITask.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

// Looks the list up by table and by the task's c_num. The task's type is not checked: an enemy and
// a shot that both have c_num 3 are told apart only by the table the caller picks.
const HandleList& ResourceFace::handles(HandleTable table, const ITask& task) {
  // Null is an expected answer here, so it must be tested before the lookup.
  StageResources* resources = world_.stageMap().resources();
  // Before the stage's first load no script has declared anything.
  static const HandleList none;
  // The result is a reference, so the empty list has to be static; a local one would be gone when
  // the caller reads it. All callers without resources share that one list.
  return resources != nullptr ? resources->handles(table, task.c_num) : none;
}

// Each of these fixes the table for one sort of task, so a caller must choose the method that fits
// its task; the wrong one reads another table under the same number.
const HandleList& ResourceFace::bgImageHandles(const ITask& task) { return handles(HandleTable::BgImages, task); }
const HandleList& ResourceFace::effectImageHandles(const ITask& task) { return handles(HandleTable::EffectImages, task); }
const HandleList& ResourceFace::weaponImageHandles(const ITask& task) { return handles(HandleTable::WeaponImages, task); }
const HandleList& ResourceFace::shotImageHandles(const ITask& task) { return handles(HandleTable::ShotImages, task); }
const HandleList& ResourceFace::enemyImageHandles(const ITask& task) { return handles(HandleTable::EnemyImages, task); }
const HandleList& ResourceFace::bgSoundHandles(const ITask& task) { return handles(HandleTable::BgSounds, task); }
const HandleList& ResourceFace::effectSoundHandles(const ITask& task) { return handles(HandleTable::EffectSounds, task); }
const HandleList& ResourceFace::weaponSoundHandles(const ITask& task) { return handles(HandleTable::WeaponSounds, task); }
const HandleList& ResourceFace::shotSoundHandles(const ITask& task) { return handles(HandleTable::ShotSounds, task); }
const HandleList& ResourceFace::enemySoundHandles(const ITask& task) { return handles(HandleTable::EnemySounds, task); }
const HandleList& ResourceFace::enemyVoiceHandles(const ITask& task) { return handles(HandleTable::EnemyVoices, task); }

}  // namespace YMB
