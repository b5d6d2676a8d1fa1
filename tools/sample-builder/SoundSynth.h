#pragma once
// The sound synthesis the sample steps share: tones, arpeggios, Ogg Vorbis
// music with its loop-point file.

#include <cstdint>
#include <string>
#include <vector>

#include "SampleStep.h"

namespace sample {

// A tone gliding between two pitches (22050 Hz mono), square when asked.
std::vector<std::int16_t> Blip(double seconds, double fromHz, double toHz, bool square);
// Interleaved stereo frames at 44100 Hz, one note per beat above A3.
std::vector<float> Arpeggio(const std::vector<int>& semitones, double beatSeconds, int repeats);
std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& stereo);
// "data/bgm/<name>.ogg" and its ".ini" loop point.
void WriteMusic(const Context& context, const std::string& name, const std::vector<float>& stereo, int loopStartMs);
// A trial room's own short piece, which READY plays: `semitones` as an
// arpeggio of quarter seconds played twice, looping from its start.
void WriteRoomPiece(const Context& context, const std::string& name, const std::vector<int>& semitones);

}  // namespace sample
