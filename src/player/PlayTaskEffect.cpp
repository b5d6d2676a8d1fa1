/*
 * Prepares a sound handle before any playback is considered, then pans and starts it.
 */
#include "player/PlayTaskEffect.h"

#include <algorithm>

#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/ITask.h"
#include "world/Scroll.h"

namespace YMB::Sound {

namespace {

constexpr int kScreenMiddle = 320;
constexpr int kPanLimit = 10000;  // the kit's full left or right

}  // namespace

int TaskEffectPan(const ITask& task) {
  if (!task.isDrawable()) return 0;
  const auto& drawable = static_cast<const ITaskDrawable&>(task);
  // Adding the scroll turns world x into screen x: a centre at 1000 with a scroll of -800 stands
  // at 200 and pans to -120. The sum is widened first so that it cannot overflow before the clamp.
  const long long pan = static_cast<long long>(drawable.centerX()) + Scroll::XInt() - kScreenMiddle;
  return static_cast<int>(std::clamp<long long>(pan, -kPanLimit, kPanLimit));
}

void PlayTaskEffect(const ITask& task, const int* soundVariable, float volumeFactor) {
  if (soundVariable == nullptr || *soundVariable == -1) return;
  const int handle = *soundVariable;
  CancelFade(handle);
  SetEffectVolume(handle, volumeFactor);
  // A seek still ends the fade and sets the volume.
  if (State().replay.seekFlag) return;
  KitSetSoundPan(TaskEffectPan(task), handle);
  KitPlaySound(handle, KIT_PLAY_BACK, 1);
}

}  // namespace YMB::Sound
