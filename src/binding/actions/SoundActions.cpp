/*
 * Plays, tests and stops the sounds a script names by list index. Entry turns the index into a
 * pointer to a handle, and a null pointer or a target without a task ends the call quietly.
 * Effects and voices then go to the sound layer, while playing state, stopping and length are
 * asked of the platform kit.
 */
#include "binding/actions/SoundActions.h"

#include <span>

#include "app/resources/CommonResources.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "binding/actions/DrawActions.h"
#include "enemy/BossState.h"
#include "enemy/EnemyScriptFields.h"
#include "enemy/TaskVoice.h"
#include "platform/Kit.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtx.h"
#include "world/StageData.h"

namespace YMB::Action {
namespace {

constexpr int kPlayerVoiceCategory = 1;
constexpr float kWarpFadeStep = 0.0075f;

// The sound layer takes handle variables as writable ints; it only reads them here.
int* Variable(const int* entry) { return const_cast<int*>(entry); }

void PlayForTask(const ITask& task, const int* entry) { Sound::PlayTaskEffect(task, entry, -1.0f); }

}  // namespace

void PlaySe(ActionTarget& target, int index) {
  const int* entry = Entry(target.sounds(), index);
  if (target.task() != nullptr && entry != nullptr) PlayForTask(*target.task(), entry);
}

// Unlike PlaySe, this does not pass the task to the sound layer, so the task's position has no
// part in the call.
void PlaySeCenter(ActionTarget& target, int number, float volume, int check) {
  const int* entry = Entry(target.sounds(), number);
  if (target.task() != nullptr && entry != nullptr) Sound::PlayEffect(check, Variable(entry), volume);
}

bool IsPlaySe(ActionTarget& target, int index) {
  const int* entry = Entry(target.sounds(), index);
  // Entry is tested before it is dereferenced, and comparing with 1 makes an error result count as
  // not playing.
  return target.task() != nullptr && entry != nullptr && KitIsSoundPlaying(*entry) == 1;
}

void PlayVoice(ActionTarget& target, int index) {
  if (target.task() == nullptr) return;
  if (target.kind() == ScriptKind::PlayerShot) {
    std::span<int> table = Sound::VoiceGroup(kPlayerVoiceCategory);
    // This table has no Entry lookup, so the range is checked here: five voices accept 0 to 4.
    if (index >= 0 && static_cast<std::size_t>(index) < table.size())
      Sound::PlayVoice(&table[static_cast<std::size_t>(index)], -1, -1.0f);
    return;
  }
  if (target.kind() != ScriptKind::Enemy) return;
  const int* entry = Entry(target.voices(), index);
  if (entry == nullptr) return;
  Sound::PlayTaskVoice(Variable(entry), Sound::kAnyVoiceGroup, *target.task(), Sound::kDefaultVoiceVolume);
}

// Covers the object's own voice list; voices a player shot started from the shared table are not
// reached.
void StopVoice(ActionTarget& target) {
  if (target.task() == nullptr) return;
  for (const int* entry : target.voices())
    if (entry != nullptr) KitStopSound(*entry);
}

// Plays nothing itself: the target supplies the voice entry and frame, but the fields written
// belong to the current boss, which may be another task.
void EndCruelVoice(ActionTarget& target, int index) {
  const int* entry = Entry(target.voices(), index);
  ITask* boss = Enemy::CurrentBoss();
  Enemy::ScriptFields* fields = Enemy::FieldsOf(boss);
  if (target.task() == nullptr || entry == nullptr || fields == nullptr) return;
  fields->noVoice = 1;
  auto& record = State().enemy.cruelVoice;
  // Without a context the start frame falls back to 0.
  fields->cruelVoiceStartFrame = target.context() != nullptr ? target.context()->stageData().worldFrame : 0;
  record.lengthMs = KitGetSoundLength(*entry);
  record.boss = boss->self();
}

void PlayWarpSe(ActionTarget& target) {
  if (target.kind() != ScriptKind::Enemy || target.task() == nullptr) return;
  PlayForTask(*target.task(), Start::CommonSoundVariable(Start::CommonSound::ClearWarp));
  Sound::StartFade(Sound::kMusicFadeKey, 0.0f, kWarpFadeStep);
}

}  // namespace YMB::Action
