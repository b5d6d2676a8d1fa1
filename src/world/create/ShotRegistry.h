#pragma once
// The player shots the world keeps count of: each live shot registers under
// one or more keys (its weapon, its charge, a special mark), and the firing
// gates ask how many stand under a key. The registry does not own the shots:
// a shot unregisters itself when it goes.

#include <map>

#include "world/FunctionRef.h"

namespace YMB {

class ITask;

class ShotRegistry {
 public:
  void registerShot(int key, ITask* shot);
  void unregisterShot(int key, ITask* shot);
  int count(int key) const { return static_cast<int>(shots_.count(key)); }
  // The first registered live shot with c_num >= 0 the predicate accepts, in
  // ascending key order.
  ITask* findLive(FunctionRef<bool(ITask&)> predicate) const;

  void addExclusiveShot() { ++exclusiveShots_; }
  void removeExclusiveShot() { --exclusiveShots_; }
  void addNoChangeShot() { ++noChangeShots_; }
  void removeNoChangeShot() { --noChangeShots_; }
  int exclusiveShots() const { return exclusiveShots_; }
  int noChangeShots() const { return noChangeShots_; }

  // The firing gates of the player face.
  bool noSpecialShotAlive() const;
  bool noChargedShotAlive() const;
  bool canFireWeaponShot() const;

 private:
  std::multimap<int, ITask*> shots_;
  int exclusiveShots_ = 0;
  int noChangeShots_ = 0;
};

}  // namespace YMB
