#include "world/create/ShotRegistry.h"

#include <vector>

#include "app/state/GameState.h"
#include "player/PlayerRoutines.h"
#include "world/ITask.h"

namespace YMB {

namespace {

// Registry keys besides the weapon numbers 0..11.
constexpr int kBlockingShotKey = -1;  // a shot that forbids every new one
constexpr int kSpecialShotKey = 99;   // counted with every weapon but for character 2
constexpr int kSpecialShotKeyB = 100;
constexpr int kChargedShotOffset = 100;  // weapon + 100: a charged shot of that weapon
constexpr int kCharacterTwoOffset = 300;

}  // namespace

void ShotRegistry::registerShot(int key, ITask* shot) {
  if (shot) shots_.emplace(key, shot);
}

void ShotRegistry::unregisterShot(int key, ITask* shot) {
  auto [first, last] = shots_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second == shot) {
      shots_.erase(it);
      return;
    }
  }
}

// The predicate may kill the shot it is given, which takes it out of the
// registry: the walk goes over a copy (a killed task lives on until the sweep).
ITask* ShotRegistry::findLive(FunctionRef<bool(ITask&)> predicate) const {
  std::vector<ITask*> shots;
  shots.reserve(shots_.size());
  for (const auto& entry : shots_) shots.push_back(entry.second);
  for (ITask* shot : shots)
    if (!shot->isDead() && shot->c_num >= 0 && predicate(*shot)) return shot;
  return nullptr;
}

bool ShotRegistry::noSpecialShotAlive() const { return count(kSpecialShotKey) == 0 && count(kSpecialShotKeyB) == 0; }

bool ShotRegistry::noChargedShotAlive() const { return count(State().player.currentWeapon + kChargedShotOffset) == 0; }

bool ShotRegistry::canFireWeaponShot() const {
  const int weapon = State().player.currentWeapon;
  // The weapon indexes the record table: a weapon outside it fires nothing.
  if (weapon < 0 || weapon >= Player::kWeaponCount) return false;
  if (!noChargedShotAlive()) return false;
  if (count(kBlockingShotKey) > 0) return false;
  int shots = count(weapon);
  if (State().player.kind == PlayerKind::Third) {
    shots += count(weapon + kCharacterTwoOffset);
  } else {
    shots += count(kSpecialShotKey);
    if (weapon == 11) shots += count(0);
  }
  return shots < State().player.weaponRecords[weapon].maxblid;
}

}  // namespace YMB
