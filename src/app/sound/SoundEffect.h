#pragma once
// Sound effects: kit sounds held in variables that belong to the code that
// loads them, registered (with a volume factor each) so that the sound layer
// can find a handle's factor, re-apply volumes, stop, pause and resume them.
// The kit volume of an effect is factor x 255 x the sound master volume.

#include <string>

#include "app/sound/SoundRegistry.h"

namespace YMB::Sound {

// The talk window's sound effects are kept in a ring of this many.
inline constexpr int kTalkSoundCount = 5;

// Registers the variable with factor 1.0 and loads the file into it; 0, or -1
// (logged, the variable -1, the slot kept) when the file cannot be loaded. A
// full registry still loads the sound, unregistered, and logs it.
int LoadEffect(const char* path, int* variable);
// Unregisters the variable from the registry the common-load flag selects,
// deletes the sound and sets the variable to -1.
void DeleteEffect(int* variable);

// Plays once from the start with centred pan, unless the blocking handle (-1
// for none) is playing: then nothing happens at all. Ends a fade of the sound
// and sets its volume from the factor first; while a replay seeks nothing starts.
void PlayEffect(int blockingHandle, int* variable, float factor);
// The same, looped, and also while a replay seeks.
void PlayEffectLoop(int blockingHandle, int* variable, float factor);

// The talk window's sound command: loads "data/common/sound/" + name + ".wav"
// into the next of five talk sounds (deleting what that one held) and plays it.
// These sounds are in no registry.
void PlayTalkEffect(const std::string& name);
// Deletes every talk sound; at the end of a talk and when a scene releases its
// resources.
void ReleaseTalkEffects();

// A negative factor means 1.0; SetEffectFactor, then the low-master rule.
void SetEffectVolume(int handle, float factor);
// Clamps the factor to 0..1, stores it in the handle's slot and sets the kit
// volume; 0, or -1 for a handle in no registry.
int SetEffectFactor(int handle, float factor);
// AddEffectFactor, then the low-master rule; the new factor or -1.
float AddEffectVolume(int handle, float delta);
float AddEffectFactor(int handle, float delta);
// The stored factor, or -1 for a handle in no registry.
float GetEffectVolume(int handle);

// The slot of a handle: at each index the stage registry before the persistent
// one; nullptr for -1 and for a handle in no registry.
SoundSlot* FindEffectSlot(int handle);

}  // namespace YMB::Sound
