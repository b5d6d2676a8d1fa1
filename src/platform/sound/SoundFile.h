#pragma once
// A sound file as the kits read it: its bytes through the data-file layer,
// and its length in the unit the kit answers. The real kit plays what it
// opens and the simulator answers the same lengths from the same decoders,
// so a script that waits for a sound's length plays alike in the window and
// headless.

#include <cstdint>
#include <optional>
#include <vector>

namespace YMB {

// Larger files are refused rather than read into memory.
inline constexpr std::int64_t kMaxSoundFileBytes = std::int64_t{512} << 20;

// The whole file; false when it is missing, unreadable or larger than
// kMaxSoundFileBytes.
bool ReadSoundFile(const char* path, std::vector<std::uint8_t>& bytes);

// The kit's unit for a sound's length and play position: whole
// milliseconds, rounded down; 0 for a rate of 0 or less; at most the
// largest int, however many frames a header claims.
int FramesToMilliseconds(std::int64_t frames, int rate);

// The length the kit gives the sound of this file once loaded, from its
// header (no sample is decoded but a WAV's, which its reader takes whole);
// nothing when the kit refuses to load it: unreadable, neither Ogg Vorbis
// nor WAV, damaged headers, or no sound data.
std::optional<int> SoundFileLength(const char* path);

}  // namespace YMB
