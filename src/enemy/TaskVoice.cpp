/*
 * Starts an enemy's voice; the fade is cancelled and the volume set before the checks that may
 * keep it silent, so a refused call still changes both.
 */
#include "enemy/TaskVoice.h"

#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "platform/Kit.h"
#include "world/ITask.h"

namespace YMB::Sound {

void PlayTaskVoice(int* variable, int group, const ITask& speaker, float volume) {
  if (variable == nullptr || *variable == -1) return;
  const int handle = *variable;
  CancelFade(handle);
  SetVoiceVolume(handle, volume == kDefaultVoiceVolume ? 1.0f : volume);
  if (group != kAnyVoiceGroup && IsVoiceGroupPlaying(group) != 0) return;
  if (State().replay.seekFlag) return;
  // A speaker that is not an EnemyTask has no mute flag to consult.
  const auto* enemy = dynamic_cast<const EnemyTask*>(&speaker);
  if (enemy != nullptr && enemy->fields.noVoice != 0) return;
  KitSetSoundPan(0, handle);
  KitPlaySound(handle, KIT_PLAY_BACK, 1);
}

}  // namespace YMB::Sound
