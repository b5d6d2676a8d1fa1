/*
 * Finds stage sounds by path and plays, fades or stops them through a handle kept in the stage's
 * resources. Starting goes through Loaded, which loads on first use; stopping and fading go
 * through SoundHandle, so a sound that has no handle is left alone. A handle of -1 means there is
 * nothing to play.
 */
#include "world/effects/StageSounds.h"

#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/effects/FireEffect.h"

namespace YMB::Stage {

int SoundHandle(const char* path) { return State().stage.fixedResources.handle(path); }

void StartLoopedSound(const char* path, float target, float step) {
  int& variable = Loaded(path);
  Sound::PlayEffectLoop(-1, &variable, 0.01f);
  // A step of zero or less starts the loop without a fade.
  if (step > 0.0f && variable != -1) Sound::StartFade(variable, target, step);
}

void FadeOutSound(const char* path, float step) {
  const int handle = SoundHandle(path);
  if (handle != -1) Sound::StartFadeOut(handle, step);
}

int& Loaded(const char* path) {
  FixedResourceHandles& handles = State().stage.fixedResources;
  int& variable = handles.variable(path);
  // A missing file is tried once per stage: every retry would log again and
  // take another slot of the sound registry.
  if (variable == -1 && !handles.failedBefore(path) && Sound::LoadEffect(path, &variable) != 0) {
    handles.markFailed(path);
  }
  return variable;
}

void PlayOnce(const char* path) {
  int& variable = Loaded(path);
  if (variable != -1) Sound::PlayEffect(-1, &variable, 1.0f);
}

void StopMusic() {
  if (State().sound.bgmHandle != -1) KitStopSound(State().sound.bgmHandle);
}

// Looks at the room in view and ignores the next one; a rising blaze silences the blaze's share,
// but not that of a burning room.
bool FireAmbiencePlays(const FireState& fire) {
  return fire.burning.here || (fire.blaze.here && !fire.blazeRising.here);
}

void StopFireAmbience() {
  const int handle = SoundHandle(kFireLoopSound);
  if (handle != -1) KitStopSound(handle);
}

void ResumeFireAmbience() { StartLoopedSound(kFireLoopSound, 0.4f, 0.01f); }

}  // namespace YMB::Stage
