// The kind group 1000: kinds 1000 to 1500 and 2100 to 2199 by their parts,
// and the small helpers those parts share.
#include "enemy/shot/kinds/Kinds1000.h"

#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "binding/actions/DrawActions.h"

namespace YMB::EnemyShotKinds {

int BehaveKinds1000(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (!((kind >= 1000 && kind <= 1500) || (kind >= 2100 && kind <= 2199))) return kNotListed;
  for (auto part : {BehaveWallKinds, BehaveRailKinds, BehaveScytheKinds, BehaveFireKinds, BehaveFinalKinds}) {
    const int answer = part(shot, face);
    if (answer != kNotListed) return answer;
  }
  return kNotListed;
}

int BlinkStep() { return Action::BlinkPeriod(); }

int ParentStatus(const ITask& shot) {
  ParentEnemy parent = GetParentEnemy(shot);
  return parent ? parent.task->c_status : -1;
}

void PlayEffectSound(const char* fileName) {
  Sound::PlayEffect(-1, const_cast<int*>(EnemyShot::Sound(fileName)), -1.0f);
}

}  // namespace YMB::EnemyShotKinds
