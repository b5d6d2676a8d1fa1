/*
 * Applies one operation to the registered effects and voices. The volume, stop and pause passes go
 * through ForEachUsedSlot, which hands each used slot and its registry to a small action; the
 * action reaches the kit sound through the variable the slot points at. PauseAll and ResumeAll
 * work as a pair through the slots' pauseMark.
 */
#include "app/sound/SoundControl.h"

#include <array>
#include <span>

#include "app/Settings.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "app/sound/SoundVolume.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Sound {
namespace {

// The four registries in the order every whole-table pass visits them at each
// index: the effects first, then the voices.
// Asked for each pass: the registries belong to the current game state.
using RegistryList = std::array<SoundRegistry*, 4>;
// StopAll and StopAllVoices cut this list by position, so the effect registries must stay the
// first two and the voice registries the last two.
RegistryList AllRegistries() {
  SoundState& sound = State().sound;
  return {&sound.stageEffects, &sound.persistentEffects, &sound.stageVoices, &sound.persistentVoices};
}

bool IsVoiceRegistry(const SoundRegistry* registry) { return registry == &State().sound.stageVoices || registry == &State().sound.persistentVoices; }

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
  ForEachUsedSlot(AllRegistries(), [](SoundSlot& slot, const SoundRegistry* registry) {
    const int handle = *slot.variable;
    if (IsVoiceRegistry(registry)) {
      ResetVoiceVolume(handle);
    } else {
      // Handing back the slot's own factor keeps it as it was and works out the kit volume again
      // from the current master.
      SetEffectFactor(handle, slot.factor);
      ApplyLowMaster(State().shell.settings.soundVolume, handle);
    }
  });
}

void StopAll(int withVoices) {
  const RegistryList all = AllRegistries();
  ForEachUsedSlot(withVoices ? std::span<SoundRegistry* const>(all) : std::span<SoundRegistry* const>(all).first(2),
                  [](SoundSlot& slot, const SoundRegistry*) {
    // An effect whose file failed to load keeps its slot with the variable at -1, so a used slot
    // may hold no sound.
    if (*slot.variable != -1) KitStopSound(*slot.variable);
  });
  if (withVoices) State().sound.currentVoice = -1;
}

void StopAllVoices() {
  ForEachUsedSlot(std::span<SoundRegistry* const>(AllRegistries()).last(2), [](SoundSlot& slot, const SoundRegistry*) {
    if (*slot.variable != -1) KitStopSound(*slot.variable);
  });
  State().sound.currentVoice = -1;
}

void PauseAll() {
  ForEachUsedSlot(AllRegistries(), [](SoundSlot& slot, const SoundRegistry*) {
    // Reset for silent sounds too, so a mark left by an earlier pause cannot start one at the next
    // resume.
    slot.pauseMark = 0;
    if (KitIsSoundPlaying(*slot.variable) == 1) {
      KitStopSound(*slot.variable);
      slot.pauseMark = 1;
    }
  });
}

void ResumeAll() {
  ForEachUsedSlot(AllRegistries(), [](SoundSlot& slot, const SoundRegistry*) {
    if (slot.pauseMark != 1) return;
    if (KitIsSoundPlaying(*slot.variable) == 1)
      KitStopSound(*slot.variable);
    else
      KitPlaySound(*slot.variable, slot.resumesLooped ? KIT_PLAY_LOOP : KIT_PLAY_BACK, 0);
    // The mark is used up here, so a second ResumeAll without a new pause plays nothing.
    slot.pauseMark = 0;
  });
}

void ReleaseStageSounds() {
  for (int index = 0; index < SoundRegistry::kSlotCount; ++index) {
    // DeleteEffect chooses its registry by the common-load flag, so the stage effect slots are
    // emptied only while that flag is off.
    if (State().sound.stageEffects[index].used()) DeleteEffect(State().sound.stageEffects[index].variable);
    if (State().sound.stageVoices[index].used()) DeleteVoice(State().sound.stageVoices[index].variable);
  }
  ReleaseTalkEffects();
}

void ClearSoundRegistries() {
  for (SoundRegistry* registry : AllRegistries()) registry->clearAll();
  ResetFades();
}

}  // namespace YMB::Sound
