// Short synthesised sound effects and two music pieces with loop-point files.
#include <cmath>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Other steps use the rate by its value: stage 3 hands Blip's samples to EncodeWav with a literal
// 22050, so changing it here alone would shift the pitch and length of those sounds.
constexpr int kEffectRate = 22050;
// Shared by Arpeggio and EncodeOgg; if the two disagreed, both tempo and pitch would change.
constexpr int kMusicRate = 44100;

}  // namespace

// A tone gliding from one pitch to another under a falling envelope; a square
// wave when `square` is set, for the harder effects.
std::vector<std::int16_t> Blip(double seconds, double fromHz, double toHz, bool square) {
  // The fraction of a frame is dropped: 0.05 s gives 1102 frames. A length that rounds down to
  // zero returns an empty vector, and the loop that divides by the count never runs.
  const int frames = static_cast<int>(seconds * kEffectRate);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  double phase = 0.0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    // The phase is summed frame by frame, so the wave stays continuous while its frequency moves.
    phase += 2.0 * kPi * (fromHz + (toHz - fromHz) * t) / kEffectRate;
    // The square wave is halved because it sounds louder than a sine of equal peak.
    const double wave = square ? (std::sin(phase) >= 0 ? 1.0 : -1.0) * 0.5 : std::sin(phase);
    // The first 64 frames, about 3 ms, ramp up from silence so the tone does not start with a
    // click.
    const double envelope = (1.0 - t) * std::min(1.0, i / 64.0);
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(wave * envelope * 12000.0);
  }
  return samples;
}

// A stereo arpeggio, one note per beat, each note's pitch a semitone count
// above A3 (220 Hz).
std::vector<float> Arpeggio(const std::vector<int>& semitones, double beatSeconds, int repeats) {
  // A beat of 0.25 s is 11025 frames.
  const int beatFrames = static_cast<int>(beatSeconds * kMusicRate);
  std::vector<float> frames;
  for (int round = 0; round < repeats; ++round)
    for (int note : semitones) {
      // Twelve semitones double the pitch to 440 Hz; negative counts go below A3, so -5 gives
      // about 165 Hz.
      const double hz = 220.0 * std::pow(2.0, note / 12.0);
      for (int i = 0; i < beatFrames; ++i) {
        const double t = static_cast<double>(i) / kMusicRate;
        const double envelope = std::exp(-3.0 * t) * std::min(1.0, i / 200.0);
        // The overtone an octave up brings the sum to at most 1.3, which the 0.25 below keeps well
        // inside -1..1.
        const double tone = std::sin(2.0 * kPi * hz * t) + 0.3 * std::sin(4.0 * kPi * hz * t);
        frames.push_back(static_cast<float>(0.25 * envelope * tone));         // left
        frames.push_back(static_cast<float>(0.20 * envelope * tone * 0.8));  // right, a little softer
      }
    }
  return frames;
}

// Encodes interleaved stereo frames (-1..1) as Ogg Vorbis at low quality.
std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& stereo) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kMusicRate, 0.1f) != 0) throw std::runtime_error("vorbis encoder refused");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<std::uint8_t> out;
  ogg_page page;
  // Reads whichever page the last flush or pageout filled, so it must run before the next such
  // call replaces it.
  auto writePage = [&out, &page] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  // A Vorbis stream must open with these three packets in this order; flushing them straight away
  // makes the audio begin on a fresh page.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  const long total = static_cast<long>(stereo.size() / 2);
  constexpr long kChunk = 4096;
  for (long done = 0; done <= total; done += kChunk) {
    const long count = std::min(kChunk, total - done);
    if (count > 0) {
      // The encoder lends one array per channel, so the interleaved frames are split here.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i) {
        buffer[0][i] = stereo[static_cast<std::size_t>(2 * (done + i))];
        buffer[1][i] = stereo[static_cast<std::size_t>(2 * (done + i) + 1)];
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end
    // The encoder buffers its input, so one chunk may yield no block or several.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage();
      }
    }
    if (count <= 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  // Torn down in reverse order of set-up, since the block depends on the dsp state and that on the
  // info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

void WriteMusic(const Context& context, const std::string& name, const std::vector<float>& stereo, int loopStartMs) {
  WriteFile(context, "data/bgm/" + name + ".ogg", EncodeOgg(stereo));
  // Loop start in milliseconds, then a second value the game does not use.
  WriteText(context, "data/bgm/" + name + ".ini", std::to_string(loopStartMs) + "\r\n0\r\n");
}

// Six notes make a piece of 3 s.
void WriteRoomPiece(const Context& context, const std::string& name, const std::vector<int>& semitones) {
  WriteMusic(context, name, Arpeggio(semitones, 0.25, 2), 0);
}

namespace {

void BuildSounds(const Context& context) {
  // Equal pitches, as in "cursor", hold a steady tone.
  const struct {
    const char* name;
    double seconds, fromHz, toHz;
    bool square;
  } effects[] = {
      {"cursor", 0.05, 880, 880, true},  {"dec", 0.15, 660, 1320, false},  {"jump", 0.20, 300, 900, true},
      {"pause", 0.25, 1200, 600, false}, {"shot", 0.08, 1500, 400, true}, {"menu", 0.12, 520, 780, false},
      {"life", 0.04, 1000, 1400, true},
  };
  for (const auto& effect : effects)
    WriteFile(context, std::string("data/common/sound/") + effect.name + ".wav",
              EncodeWav(Blip(effect.seconds, effect.fromHz, effect.toHz, effect.square), 1, kEffectRate));

  // 4 s: a one-bar intro, then three bars that loop from 1 s on.
  WriteMusic(context, "title", Arpeggio({0, 4, 7, 12, 7, 4, 0, -5, 0, 3, 7, 10, 5, 9, 12, 17}, 0.25, 1), 1000);
  // 2 s, looping from 500 ms.
  WriteMusic(context, "select", Arpeggio({0, 7, 12, 7, 2, 9, 14, 9}, 0.25, 1), 500);
}

}  // namespace
}  // namespace sample

// Stands outside the namespace, hence the qualified name.
YMB_SAMPLE_STEP("30-sounds", sample::BuildSounds);
