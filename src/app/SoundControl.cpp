/*
 * Runs one operation over the used slots of the sound registries: reapplying volumes, stopping,
 * pausing, resuming or releasing. A slot points at the variable that keeps a sound's handle, so
 * each pass reads the handle as it stands at that moment. PauseAll leaves a mark in the slots it
 * stops, and ResumeAll acts on those marks, so the two work as a pair.
 */
#include "app/SoundControl.h"

#include <span>

#include "app/Settings.h"
#include "app/SoundEffect.h"
#include "app/SoundFade.h"
#include "app/SoundVoice.h"
#include "app/SoundVolume.h"
#include "platform/Kit.h"

namespace YMB::Sound {
namespace {

// The four registries in the order every whole-table pass visits them at each
// index: the effects first, then the voices.
SoundRegistry* const kAllRegistries[] = {&stageEffects, &persistentEffects, &stageVoices, &persistentVoices};
// Relies on the two effect registries standing first in kAllRegistries; reordering that array
// would change what StopAll(0) stops.
const std::span<SoundRegistry* const> kEffectRegistries = std::span(kAllRegistries).first(2);

bool IsVoiceRegistry(const SoundRegistry* registry) { return registry == &stageVoices || registry == &persistentVoices; }

template <class Action>
void ForEachUsedSlot(std::span<SoundRegistry* const> registries, Action action) {
  for (int index = 0; index < SoundRegistry::kSlotCount; ++index)
    for (SoundRegistry* registry : registries) {
      SoundSlot& slot = (*registry)[index];
      if (slot.used()) action(slot, registry);
    }
}

}  // namespace

void ApplyAllVolumes() {
  ForEachUsedSlot(kAllRegistries, [](SoundSlot& slot, const SoundRegistry* registry) {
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
  ForEachUsedSlot(withVoices ? std::span<SoundRegistry* const>(kAllRegistries) : kEffectRegistries,
                  [](SoundSlot& slot, const SoundRegistry*) {
    // A used slot's variable can still hold -1, so the handle is checked separately.
    if (*slot.variable != -1) KitStopSound(*slot.variable);
  });
  if (withVoices) currentVoice = -1;
}

void PauseAll() {
  ForEachUsedSlot(kAllRegistries, [](SoundSlot& slot, const SoundRegistry*) {
    // Cleared first, so a mark left by an earlier pause cannot restart a sound that is silent now.
    slot.pauseMark = 0;
    if (KitIsSoundPlaying(*slot.variable) == 1) {
      KitStopSound(*slot.variable);
      slot.pauseMark = 1;
    }
  });
}

void ResumeAll() {
  ForEachUsedSlot(kAllRegistries, [](SoundSlot& slot, const SoundRegistry*) {
    if (slot.pauseMark != 1) return;
    if (KitIsSoundPlaying(*slot.variable) == 1)
      KitStopSound(*slot.variable);
    else
      KitPlaySound(*slot.variable, slot.resumesLooped ? KIT_PLAY_LOOP : KIT_PLAY_BACK, 0);
    // With the mark gone, a second ResumeAll does nothing to this slot.
    slot.pauseMark = 0;
  });
}

void ReleaseStageSounds() {
  for (int index = 0; index < SoundRegistry::kSlotCount; ++index) {
    // The loop visits only the two stage registries, not the persistent ones.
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
