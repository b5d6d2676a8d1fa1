#pragma once
// Background music: one piece at a time, "data/bgm/" + name + ".ogg", streamed
// by the kit. A loop-point file beside it (name + ".ini", two lines: the loop
// start in milliseconds and a value the game does not use) says where a
// looping piece restarts. The loudness is the music master volume times the
// fade factor, by the volume rule of SoundVolume.h.

#include <string>

namespace YMB::Sound {

// Starts the piece from its beginning, replacing the current music; a loop flag
// of -1 loops it, any other plays it once; a negative volume factor means 1.0.
// A missing piece changes nothing.
void PlayBgm(const std::string& name, int loopFlag, float volumeFactor);
// PlayBgm with the name the game gives a music id (16 to 64); an unknown id
// names no piece and changes nothing.
void PlayBgmById(int id, int loopFlag, float volumeFactor);
// The piece's name for a music id, empty when the id names none.
const char* BgmName(int id);
// Reads the two values of a loop-point file; a file that cannot be opened is
// logged and leaves both as they were.
void ReadBgmLoopInfo(const char* path);

// Sets the fade factor (negative means 1.0, clamped to 0..1) and applies it.
void SetBgmVolume(float factor);
// Adds to the fade factor, clamps and applies it; the new factor.
float AddBgmVolume(float delta);
// Stops the music when it plays, else plays it on from where it stopped.
void ToggleBgm();
// The pause scene's toggle: stops playing music and marks it paused, or
// resumes paused music where it stopped.
void TogglePauseBgm();

}  // namespace YMB::Sound
