/*
 * Loads, plays and deletes sound effects and keeps a volume factor for each registered one. A slot
 * stores the address of the caller's variable, not the handle, so the variable must outlive its
 * registration. Volume calls start from a handle, find its slot through FindEffectSlot, store the
 * clamped factor and then set the kit volume. Talk sounds bypass the registries and live in a
 * small ring of their own.
 */
#include "app/sound/SoundEffect.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/LoadFailures.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "app/replay/ReplayState.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundName.h"
#include "app/sound/SoundVolume.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Sound {


namespace {

// The effects that a resume after the pause plays on looped.
constexpr const char* kLoopingEffects[] = {
    "data/common/sound/rain_loop.wav",
    "data/common/sound/fire_loop.wav",
    "data/common/sound/eleveter_loop.wav",
};


// The whole path must match letter for letter; the same file under another spelling counts as a
// one-shot effect.
bool IsLoopingEffect(const char* path) {
  return std::any_of(std::begin(kLoopingEffects), std::end(kLoopingEffects),
                     [path](const char* looping) { return std::strcmp(path, looping) == 0; });
}

// Loading and deleting both ask here, so an effect must be deleted under the same flag value it
// was loaded with, or its slot is not found.
SoundRegistry& CurrentEffects() { return State().graphics.commonLoad ? State().sound.persistentEffects : State().sound.stageEffects; }

float SoundMaster() { return State().shell.settings.soundVolume; }

// The product is cut to a whole number: factor 0.5 with master 0.5 gives 63.75, set as 63.
void SetKitVolume(const SoundSlot& slot, int handle) {
  KitSetSoundVolume(static_cast<int>(slot.factor * 255.0f * SoundMaster()), handle);
}

void Play(int blockingHandle, int* variable, float factor, int playType, bool evenWhileSeeking) {
  // Tested before anything is touched, so a blocked call leaves a running fade and the volume as
  // they are.
  if (blockingHandle != -1 && KitIsSoundPlaying(blockingHandle) == 1) return;
  // -1 is no sound here but the music's fade key.
  if (*variable != -1) CancelFade(*variable);
  SetEffectVolume(*variable, factor);
  // The fade has ended and the volume is set by now; a seek holds back just the start of a
  // one-shot effect.
  if (State().replay.seekFlag && !evenWhileSeeking) return;
  KitSetSoundPan(0, *variable);
  KitPlaySound(*variable, playType, 1);
}

}  // namespace

SoundSlot* FindEffectSlot(int handle) {
  // Slots of failed loads hold -1 in their variables, so without this test -1 would match one of
  // them.
  if (handle == -1) return nullptr;
  for (int index = 0; index < SoundRegistry::kSlotCount; ++index)
    for (SoundRegistry* registry : {&State().sound.stageEffects, &State().sound.persistentEffects}) {
      SoundSlot& slot = (*registry)[index];
      if (slot.used() && *slot.variable == handle) return &slot;
    }
  return nullptr;
}

int LoadEffect(const char* path, int* variable) {
  if (CurrentEffects().add(variable, IsLoopingEffect(path)) == -1)
    Log::Error("Sound::LoadEffect", "%s: every slot is taken, the sound is not registered", path);
  *variable = KitLoadSound(path, 1);
  if (*variable == -1) {
    System::LoadError(path);
    return -1;
  }
  // Must follow the load, because the slot is found by the handle now in the variable. An
  // unregistered sound has no slot, and no factor is stored for it.
  SetEffectFactor(*variable, 1.0f);
  ApplyLowMaster(SoundMaster(), *variable);
  return 0;
}

void DeleteEffect(int* variable) {
  SoundRegistry& registry = CurrentEffects();
  // Looked up by the variable's address, so this works even when the variable holds -1.
  if (const int index = registry.indexOf(variable); index != -1) registry.clear(index);
  KitDeleteSound(*variable);
  *variable = -1;
}

void PlayEffect(int blockingHandle, int* variable, float factor) {
  Play(blockingHandle, variable, factor, KIT_PLAY_BACK, false);
}

void PlayEffectLoop(int blockingHandle, int* variable, float factor) {
  Play(blockingHandle, variable, factor, KIT_PLAY_LOOP, true);
}

void PlayTalkEffect(const std::string& name) {
  if (!IsPlainName("Sound::PlayTalkEffect", name)) return;
  const std::string path = "data/common/sound/" + name + ".wav";
  int& sound = State().sound.talkSounds[static_cast<std::size_t>(State().sound.nextTalkSound)];
  // The index moves on before the load, so a failed load uses up its place too; after 4 it wraps
  // to 0.
  State().sound.nextTalkSound = (State().sound.nextTalkSound + 1) % kTalkSoundCount;
  // The slot's sound from five commands ago is no longer needed.
  if (sound != -1) KitDeleteSound(sound);
  sound = KitLoadSound(path.c_str(), 1);
  if (sound == -1) {
    System::LoadError(path);
    return;
  }
  PlayEffect(-1, &sound, 1.0f);
}

void ReleaseTalkEffects() {
  for (int& sound : State().sound.talkSounds) {
    if (sound != -1) KitDeleteSound(sound);
    sound = -1;
  }
  State().sound.nextTalkSound = 0;
}

void SetEffectVolume(int handle, float factor) {
  // The negative case is settled here because SetEffectFactor would clamp it to 0: -1 gives full
  // volume through this call but silence through that one.
  SetEffectFactor(handle, factor < 0.0f ? 1.0f : factor);
  ApplyLowMaster(SoundMaster(), handle);
}

int SetEffectFactor(int handle, float factor) {
  SoundSlot* slot = FindEffectSlot(handle);
  if (slot == nullptr) return -1;
  slot->factor = std::clamp(factor, 0.0f, 1.0f);
  SetKitVolume(*slot, handle);
  return 0;
}

float AddEffectVolume(int handle, float delta) {
  const float factor = AddEffectFactor(handle, delta);
  ApplyLowMaster(SoundMaster(), handle);
  return factor;
}

float AddEffectFactor(int handle, float delta) {
  SoundSlot* slot = FindEffectSlot(handle);
  if (slot == nullptr) return -1.0f;
  // A step past either end stops there: 0.9 plus 0.2 stores 1.0. The result for a known handle is
  // therefore never negative, which keeps -1 free to mean no slot.
  slot->factor = std::clamp(slot->factor + delta, 0.0f, 1.0f);
  SetKitVolume(*slot, handle);
  return slot->factor;
}

float GetEffectVolume(int handle) {
  const SoundSlot* slot = FindEffectSlot(handle);
  return slot == nullptr ? -1.0f : slot->factor;
}

}  // namespace YMB::Sound
