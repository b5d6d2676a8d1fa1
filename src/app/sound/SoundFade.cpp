/*
 * Runs the table of volume fades. StartFade fills an entry, and UpdateFades moves each running one
 * by a step per call through the volume functions of the music or the effects, which hold the
 * current factor; the entry itself keeps only the goal and the step.
 */
#include "app/sound/SoundFade.h"

#include <algorithm>
#include <array>

#include "app/sound/Music.h"
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Sound {
namespace {

// Moves a factor one step toward the target through the given adders and
// setters; true when the sound was faded down to nothing.
template <class Get, class Add, class Set>
bool StepToward(const Fade& fade, Get get, Add add, Set set) {
  // The step is expected to be positive, as the direction comes from this comparison. From 0.5
  // toward 0.6 with step 0.25, the add gives 0.75 and the factor is set back to 0.6.
  if (fade.target > get()) {
    if (add(fade.step) >= fade.target) set(fade.target);
    return false;
  }
  const float lowered = add(-fade.step);
  if (lowered <= fade.target) set(fade.target);
  return lowered <= 0.0f;
}

}  // namespace

int StartFade(int key, float target, float step) {
  if (step == 0.0f) return -1;
  // A running fade of the key is reused before a free entry is sought, so two fades never pull at
  // one sound.
  auto entry = std::find_if(State().sound.fades.begin(), State().sound.fades.end(), [key](const Fade& f) { return !f.done && f.key == key; });
  if (entry == State().sound.fades.end()) entry = std::find_if(State().sound.fades.begin(), State().sound.fades.end(), [](const Fade& f) { return f.done; });
  if (entry == State().sound.fades.end()) return -1;
  *entry = Fade{0, step, key, std::clamp(target, 0.0f, 1.0f)};
  return 0;
}

int StartFadeOut(int key, float step) { return StartFade(key, 0.0f, step); }

void CancelFade(int key) {
  const auto entry = std::find_if(State().sound.fades.begin(), State().sound.fades.end(), [key](const Fade& f) { return !f.done && f.key == key; });
  if (entry != State().sound.fades.end()) entry->done = 1;
}

void UpdateFades() {
  for (Fade& fade : State().sound.fades) {
    if (fade.done) continue;
    if (fade.key == kMusicFadeKey) {
      // A fade lasts only while its sound plays, so one started on silent music ends at the next
      // update.
      if (KitIsSoundPlaying(State().sound.bgmHandle) != 1) {
        fade.done = 1;
        continue;
      }
      if (StepToward(fade, [] { return State().sound.bgmFadeFactor; }, AddBgmVolume, SetBgmVolume)) {
        KitStopSound(State().sound.bgmHandle);
        // With the paused mark gone, TogglePauseBgm does not bring faded-out music back.
        State().sound.bgmPaused = 0;
      }
    } else {
      const int handle = fade.key;
      if (KitIsSoundPlaying(handle) != 1) {
        fade.done = 1;
        continue;
      }
      if (StepToward(
              fade, [handle] { return GetEffectVolume(handle); },
              [handle](float delta) { return AddEffectVolume(handle, delta); },
              [handle](float factor) { SetEffectVolume(handle, factor); }))
        KitStopSound(handle);
    }
  }
}

void ResetFades() { State().sound.fades.fill(Fade{}); }

}  // namespace YMB::Sound
