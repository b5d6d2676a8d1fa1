#pragma once
// The looped room sounds (fire, rain) the background commands, map events and
// boss sequences start and fade, through the handles the stage preload made.

namespace YMB::Stage {

struct FireState;

inline constexpr char kFireLoopSound[] = "data/common/sound/fire_loop.wav";
inline constexpr char kRainLoopSound[] = "data/common/sound/rain_loop.wav";

// The preloaded handle of the file, -1 when the stage did not load it.
int SoundHandle(const char* path);
// Plays the sound looped at volume factor 0.01 and, with a step above 0,
// fades it toward the target by the step per frame.
void StartLoopedSound(const char* path, float target, float step);
void FadeOutSound(const char* path, float step);
// The sound's handle variable, loaded on first use when the stage did not
// preload it (-1 when the file is missing; a missing file is tried and
// reported once per stage).
int& Loaded(const char* path);
// Plays a preloaded sound once (its kind's registered sound), if loaded.
void PlayOnce(const char* path);
// Stops the music.
void StopMusic();

// The room's fire burns with its looped sound: a fire code (100, 140) or a
// fire ramp (300) that no fade command (301) has put out.
bool FireAmbiencePlays(const FireState& fire);
// Silences the fire loop while something else holds the stage still, and
// starts it again as the rooms start it.
void StopFireAmbience();
void ResumeFireAmbience();

}  // namespace YMB::Stage
