#pragma once
// Twenty volume fades that move the music or a sound effect toward a target
// volume by a step per frame. The scene base advances them once a frame.

namespace YMB::Sound {

// The key of the music's fade; every other key is a sound effect's handle.
inline constexpr int kMusicFadeKey = -1;
inline constexpr int kFadeSlotCount = 20;

struct Fade {
  int done = 1;  // 0 while running; free entries count as done
  float step = 0.0f;
  int key = 0;
  float target = 0.0f;  // 0..1
};

// Starts a fade toward the target (clamped to 0..1), replacing a running fade
// of the same key; 0, or -1 for a step of 0 or when all twenty are running.
int StartFade(int key, float target, float step);
int StartFadeOut(int key, float step);
// Ends the running fade of the key, as a new play of that sound does.
void CancelFade(int key);
// One frame of every running fade. A fade that reaches its target keeps running,
// stepping once more and being set back each frame, until its sound stops, it is
// replaced or a play cancels it; a fade down to 0 stops its sound.
void UpdateFades();
// Frees every entry (start-up).
void ResetFades();

}  // namespace YMB::Sound
