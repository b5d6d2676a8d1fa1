// The world's calls into the shots: trail recording and weapon parameters.
#include "player/shot/ShotServices.h"

#include "player/shot/PlayerShotTask.h"

namespace YMB {

void Shot::RecordTrail(ITask& shot, const TrailSample& sample) {
  if (auto* target = dynamic_cast<IShotTask*>(&shot)) target->recordTrail(sample);
}

moss::AnyRef Shot::WeaponParameters(ICtx&, ITask& shot) {
  auto* playerShot = dynamic_cast<PlayerShotTask*>(&shot);
  return playerShot != nullptr ? playerShot->weaponParam() : moss::AnyRef(moss::null_value());
}

}  // namespace YMB
