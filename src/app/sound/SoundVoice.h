#pragma once
// Voices: the characters' and bosses' lines, kit sounds held in variables of
// the code that loads them and registered without a volume factor. Voices of
// one character or boss form a group (a category) so that a line is not
// talked over by another of the same group, and the player's current line is
// not talked over at all.

#include <array>
#include <cstddef>
#include <span>

#include "app/sound/SoundRegistry.h"

namespace YMB::Sound {

// The handle variables of every voice group, one group after the other in the
// order of the group table (SoundVoice.cpp).
inline constexpr std::size_t kVoiceHandleCount = 382;
using VoiceHandles = std::array<int, kVoiceHandleCount>;
constexpr VoiceHandles NoVoices() {
  VoiceHandles handles{};
  for (int& handle : handles) handle = -1;
  return handles;
}

// Registers the variable and loads the file into it with the voice volume; 0,
// or -1 as for LoadEffect.
int LoadVoice(const char* path, int* variable);
// Unregisters the variable from whichever voice registry holds it, deletes the
// sound and sets the variable to -1.
void DeleteVoice(int* variable);

// The kit volume from the voice master and the factor (1 for the reset);
// nothing is stored.
void SetVoiceVolume(int handle, float factor);
void ResetVoiceVolume(int handle);

// Plays the voice once with centred pan, after ending its fade and setting its
// volume (factor -1: the default), unless a voice of the category (-1: none)
// plays, a replay seeks, the player's current voice still plays or voices are
// blocked.
void PlayVoice(int* variable, int category, float factor);

// The handle variables of a category's group; empty for a category without one.
// The code that loads a character's or a boss's voices fills them.
std::span<int> VoiceGroup(int category);
// Stops every voice of the group; category 1 also clears the current voice.
void StopVoiceGroup(int category);
// 1 when a voice of the group plays, else 0 (always 0 for the stop-only group 31).
int IsVoiceGroupPlaying(int category);

}  // namespace YMB::Sound
