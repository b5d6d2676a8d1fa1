#include "app/SoundControl.h"

#include "app/Settings.h"
#include "app/SoundEffect.h"
#include "app/SoundFade.h"
#include "app/SoundVoice.h"
#include "app/SoundVolume.h"
#include "platform/Kit.h"

namespace YMB::Sound {
namespace {

// The four registries in the order every whole-table pass visits them at each index.
SoundRegistry* const kAllRegistries[] = {&stageEffects, &persistentEffects, &stageVoices, &persistentVoices};

template <class Action>
void ForEachUsedSlot(SoundRegistry* const* registries, std::size_t count, Action action) {
  for (int index = 0; index < SoundRegistry::kSlotCount; ++index)
    for (std::size_t i = 0; i < count; ++i) {
      SoundSlot& slot = (*registries[i])[index];
      if (slot.used()) action(slot, i);
    }
}

bool IsVoiceRegistry(std::size_t position) { return position >= 2; }

}  // namespace

void ApplyAllVolumes() {
  ForEachUsedSlot(kAllRegistries, 4, [](SoundSlot& slot, std::size_t registry) {
    const int handle = *slot.variable;
    if (IsVoiceRegistry(registry)) {
      ResetVoiceVolume(handle);
    } else {
      SetEffectFactor(handle, slot.factor);
      ApplyLowMaster(System::settings.soundVolume, handle);
    }
  });
}

void StopAll(int withVoices) {
  ForEachUsedSlot(kAllRegistries, withVoices ? 4 : 2, [](SoundSlot& slot, std::size_t) {
    if (*slot.variable != -1) KitStopSound(*slot.variable);
  });
  if (withVoices) currentVoice = -1;
}

void PauseAll() {
  ForEachUsedSlot(kAllRegistries, 4, [](SoundSlot& slot, std::size_t) {
    slot.pauseMark = 0;
    if (KitIsSoundPlaying(*slot.variable) == 1) {
      KitStopSound(*slot.variable);
      slot.pauseMark = 1;
    }
  });
}

void ResumeAll() {
  ForEachUsedSlot(kAllRegistries, 4, [](SoundSlot& slot, std::size_t) {
    if (slot.pauseMark != 1) return;
    if (KitIsSoundPlaying(*slot.variable) == 1)
      KitStopSound(*slot.variable);
    else
      KitPlaySound(*slot.variable, slot.resumesLooped ? KIT_PLAY_LOOP : KIT_PLAY_BACK, 0);
    slot.pauseMark = 0;
  });
}

void ReleaseStageSounds() {
  for (int index = 0; index < SoundRegistry::kSlotCount; ++index) {
    if (stageEffects[index].used()) DeleteEffect(stageEffects[index].variable);
    if (stageVoices[index].used()) DeleteVoice(stageVoices[index].variable);
  }
  ReleaseTalkEffects();
}

void ClearSoundRegistries() {
  for (SoundRegistry* registry : kAllRegistries) registry->clearAll();
  ResetFades();
}

}  // namespace YMB::Sound
