#pragma once
// The sound layer's values: the four sound registries, the voice being
// played, the music and the handles of the shell's own sounds.

#include <array>

#include "app/input/ProgressKeySequence.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Music.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "platform/KitTypes.h"

namespace YMB {

struct SoundState {
  // The current music's kit handle (-1 none), replaced by every start.
  int bgmHandle = -1;
  // The kit play type of the current music: 3 looped, 1 once.
  int bgmPlayType = KIT_PLAY_LOOP;
  // 1 while the music was stopped by the pause.
  int bgmPaused = 0;
  // 0..1, multiplied with the music master volume; it persists between pieces.
  float bgmFadeFactor = 1.0f;
  // From the loop-point file of the current piece, 0 when it has none.
  int bgmLoopStart = 0;
  int bgmLoopSecondValue = 0;
  // Loads made while the common-load flag is set go to the persistent registry,
  // the others to the stage registry.
  SoundRegistry stageEffects;
  SoundRegistry persistentEffects;
  SoundRegistry stageVoices;
  SoundRegistry persistentVoices;
  // The player's line being spoken: an index into group 1, or -1. The player's
  // code sets it when it speaks and clears it at every stage start.
  int currentVoice = -1;
  // While set (the boss-room entry) no voice starts.
  int voiceBlocked = 0;
  // The pause sound effect's handle variable, -1 until loaded.
  int pauseSound = -1;
  // The common sounds the stage menus play: "dec", "jump", "menu", "cursor"
  // and "life" under "data/common/sound/", -1 until loaded.
  int decideSound = -1;
  int jumpSound = -1;
  int menuSound = -1;
  int cursorSound = -1;
  int lifeSound = -1;
  // Voices played on a switch to kind 1 and to kind 2; loaded with the common
  // voices, -1 until then.
  int switchToKindOneVoice = -1;
  int switchToKindTwoVoice = -1;
  std::array<Sound::Fade, Sound::kFadeSlotCount> fades{};
  // The talk window's sound effects, reused in turn.
  std::array<int, Sound::kTalkSoundCount> talkSounds{-1, -1, -1, -1, -1};
  int nextTalkSound = 0;
  Sound::VoiceHandles voiceGroups = Sound::NoVoices();
};

}  // namespace YMB
