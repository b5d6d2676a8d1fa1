#pragma once
// What acts on every registered sound effect and voice at once: volumes after
// a master-volume change, stop-all, the pause and its resume, and the release
// of a scene's sounds.

namespace YMB::Sound {

// Re-applies every registered effect's stored factor and every voice's volume
// with the current master volumes; the volume hot keys call it.
void ApplyAllVolumes();
// Stops every registered effect; with 1 also every registered voice, and the
// current voice is cleared.
void StopAll(int withVoices);
// Stops every registered voice (the effects play on); the current voice is
// cleared.
void StopAllVoices();
// When the pause scene opens: stops every playing registered sound and marks it.
void PauseAll();
// When it closes: plays every marked sound on from where it stopped, looped for
// the looping effects and once for the others.
void ResumeAll();

// Deletes every sound of the stage registries and the talk sounds; a scene
// releasing its resources calls it.
void ReleaseStageSounds();
// Every registry emptied and every fade freed; at start-up.
void ClearSoundRegistries();

}  // namespace YMB::Sound
