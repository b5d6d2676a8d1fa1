/*
 * Answers which picture, sound or voice handles belong to a task, using the stage's resource
 * tables. Each public method names one table and passes it with the task to a single private
 * lookup, which uses the task's number as the key. The lists are returned by reference and nothing
 * is cached here, so each call asks the current stage map again.
 */
#pragma once
// The picture, sound and voice handles the stage's resource scripts
// registered for a task's kind.

#include "world/faces/WorldFaces.h"
#include "world/resources/StageResources.h"

namespace YMB {

class ResourceFace : public virtual WorldFaces {
 public:
  explicit ResourceFace(TaskSystem::Impl& world) : world_(world) {}

  const HandleList& bgImageHandles(const ITask& task) override;
  const HandleList& effectImageHandles(const ITask& task) override;
  const HandleList& weaponImageHandles(const ITask& task) override;
  const HandleList& shotImageHandles(const ITask& task) override;
  const HandleList& enemyImageHandles(const ITask& task) override;
  const HandleList& bgSoundHandles(const ITask& task) override;
  const HandleList& effectSoundHandles(const ITask& task) override;
  const HandleList& weaponSoundHandles(const ITask& task) override;
  const HandleList& shotSoundHandles(const ITask& task) override;
  const HandleList& enemySoundHandles(const ITask& task) override;
  const HandleList& enemyVoiceHandles(const ITask& task) override;

 private:
  // The shared lookup behind all the public methods; it gives an empty list while the stage map
  // has no resources.
  const HandleList& handles(HandleTable table, const ITask& task);

  TaskSystem::Impl& world_;
};

}  // namespace YMB
