/*
 * Keeps voice handles in variables named by the caller and decides when a line may start. Loading
 * records a variable's address in the common or the stage registry, and deleting looks the same
 * address up again, so the variable must stay in place between the two. Groups are slices of one
 * flat array in the game state, which the play and stop rules walk, skipping handles of -1.
 */
#include "app/sound/SoundVoice.h"

#include <array>

#include "app/LoadFailures.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "app/replay/ReplayState.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundVolume.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Sound {


namespace {

constexpr int kPlayerGroup = 1;
constexpr int kStopOnlyGroup = 31;

struct GroupSize {
  int category;
  int voices;
};

// Category 1 is the player character's voice set; the others are bosses' and
// characters' of the story.
constexpr GroupSize kGroups[] = {{1, 44}, {2, 21}, {3, 23},  {4, 26},  {5, 22},  {6, 22},  {7, 23}, {8, 30},
                                 {9, 22}, {12, 25}, {13, 20}, {20, 46}, {30, 11}, {31, 17}, {40, 30}};

consteval std::size_t TotalVoices() {
  std::size_t total = 0;
  for (const GroupSize& group : kGroups) total += static_cast<std::size_t>(group.voices);
  return total;
}

// Group slices are cut from the flat array by these sizes, so a larger total would let the last
// ones run past its end.
static_assert(TotalVoices() == kVoiceHandleCount, "the voice table and the game state agree");

float VoiceMaster() { return State().shell.settings.voiceVolume; }

bool CurrentVoicePlays() {
  const std::span<int> player = VoiceGroup(kPlayerGroup);
  // An index outside group 1 counts as not playing, which lets PlayVoice clear it.
  if (State().sound.currentVoice < 0 || State().sound.currentVoice >= static_cast<int>(player.size())) return false;
  return KitIsSoundPlaying(player[static_cast<std::size_t>(State().sound.currentVoice)]) == 1;
}

}  // namespace

// Sums the sizes of the groups before the wanted one: category 3 starts at 44 + 21 = 65 and spans
// 23 handles.
std::span<int> VoiceGroup(int category) {
  std::size_t offset = 0;
  for (const GroupSize& group : kGroups) {
    const auto voices = static_cast<std::size_t>(group.voices);
    if (group.category == category) return std::span<int>(State().sound.voiceGroups).subspan(offset, voices);
    offset += voices;
  }
  return {};
}

int LoadVoice(const char* path, int* variable) {
  SoundRegistry& registry = State().graphics.commonLoad ? State().sound.persistentVoices : State().sound.stageVoices;
  // A full registry is only logged; the voice is still loaded.
  if (registry.add(variable, false) == -1)
    Log::Error("Sound::LoadVoice", "%s: every slot is taken, the voice is not registered", path);
  *variable = KitLoadSound(path, 1);
  if (*variable == -1) {
    System::LoadError(path);
    return -1;
  }
  ResetVoiceVolume(*variable);
  return 0;
}

void DeleteVoice(int* variable) {
  for (SoundRegistry* registry : {&State().sound.stageVoices, &State().sound.persistentVoices})
    if (const int index = registry->indexOf(variable); index != -1) {
      registry->clear(index);
      break;
    }
  KitDeleteSound(*variable);
  *variable = -1;
}

void SetVoiceVolume(int handle, float factor) { KitSetSoundVolume(KitVolume(VoiceMaster(), factor), handle); }

void ResetVoiceVolume(int handle) { SetVoiceVolume(handle, 1.0f); }

void PlayVoice(int* variable, int category, float factor) {
  const int handle = *variable;
  if (handle != -1) CancelFade(handle);  // -1 is the music's fade key
  // The fade and volume change before the tests below, so a voice that is already playing takes
  // the new volume even when this call starts nothing.
  SetVoiceVolume(handle, factor == -1.0f ? 1.0f : factor);
  if (category != -1 && IsVoiceGroupPlaying(category)) return;
  if (State().replay.seekFlag) return;
  // A finished line is forgotten here, so its index holds back no later voice.
  if (State().sound.currentVoice != -1) {
    if (CurrentVoicePlays()) return;
    State().sound.currentVoice = -1;
  }
  if (State().sound.voiceBlocked) return;
  KitSetSoundPan(0, handle);
  KitPlaySound(handle, KIT_PLAY_BACK, 1);
}

void StopVoiceGroup(int category) {
  for (const int voice : VoiceGroup(category))
    if (voice != -1) KitStopSound(voice);
  if (category == kPlayerGroup) State().sound.currentVoice = -1;
}

int IsVoiceGroupPlaying(int category) {
  // Answering 0 keeps PlayVoice from holding back a voice of this group for another;
  // StopVoiceGroup still stops them.
  if (category == kStopOnlyGroup) return 0;
  for (const int voice : VoiceGroup(category))
    if (voice != -1 && KitIsSoundPlaying(voice) == 1) return 1;
  return 0;
}

}  // namespace YMB::Sound
