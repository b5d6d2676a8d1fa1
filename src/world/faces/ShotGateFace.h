#pragma once
// The player shots' registry and firing gates through the faces: shots by
// key, the exclusive and no-change counts, the shot clear and the weapon
// change.

#include "world/faces/WorldFaces.h"

namespace YMB {

class ShotGateFace : public virtual WorldFaces {
 public:
  explicit ShotGateFace(TaskSystem::Impl& world) : world_(world) {}

  ITask* findRegisteredShot(TaskPredicate predicate) override;
  void registerShot(int key, ITask* shot) override;
  void unregisterShot(int key, ITask* shot) override;
  void addExclusiveShot() override;
  void removeExclusiveShot() override;
  void addNoChangeShot() override;
  void removeNoChangeShot() override;
  void clearShotClearTasks() override;
  bool noExclusiveShotAlive() override;
  bool noSpecialShotAlive() const override;
  bool canFireWeaponShot() const override;
  void onWeaponChanged() override;

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
