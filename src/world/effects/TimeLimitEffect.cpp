/*
 * Counts a room's time limit down and acts at three points. With the limit on and the game in
 * play, every 23rd counted frame lowers the count, which starts the warning at 99, speeds the
 * music up at 93 and ends the player's life at 0. Leaving play undoes the sound changes.
 */
#include "world/effects/TimeLimitEffect.h"

#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/effects/StageSounds.h"

namespace YMB::Stage {

namespace {

constexpr int kTick = 23;
constexpr int kWarningAt = 99;
constexpr int kFastAt = 93;
constexpr int kFastMusicHertz = 66150;
constexpr char kWarningSound[] = "data/common/sound/warning.wav";

}  // namespace

void StepTimeLimit(TimeLimitState& limit, int& frames) {
  const int music = State().sound.bgmHandle;
  if (State().stage.gameMode != GameMode::Play) {
    // The mark limits this cleanup to the first frame outside play; without it the music's
    // frequency would be set again every frame.
    if (limit.soundMark) {
      KitStopSound(SoundHandle(kWarningSound));
      KitSetSoundFrequency(-1, music);
    }
    limit.soundMark = false;
    return;
  }
  if (!limit.on || limit.count <= 0) return;
  // The frame counter stands still outside play, so the limit resumes where it stopped. From 300,
  // the warning comes after 201 * 23 = 4623 counted frames and the end after 6900.
  if (++frames % kTick != 0) return;
  --limit.count;
  if (limit.count == kWarningAt && !limit.warned) {
    limit.warned = true;
    Sound::TogglePauseBgm();
    Sound::PlayEffectLoop(-1, &Loaded(kWarningSound), 1.0f);
    limit.soundMark = true;
  } else if (limit.count == kFastAt) {
    // Pairs with the toggle made at 99, six counts or 138 frames earlier.
    Sound::TogglePauseBgm();
    KitSetSoundFrequency(kFastMusicHertz, State().sound.bgmHandle);
  } else if (limit.count == 0) {
    PlayerRecord& record = State().player.record;
    // Hazard immunity or a running noDamage spares the player for good, as the count stays at 0
    // and the check above returns from then on.
    if (!record.hazardImmuneF && record.noDamage == 0) record.life = 0;
  }
}

}  // namespace YMB::Stage
