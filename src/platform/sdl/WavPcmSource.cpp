/*
 * Decodes a whole WAV file in Open() to 16-bit samples in memory, mono or stereo, at the file's
 * own rate. read() and seek() then only move a cursor over those samples. The cursor counts
 * frames, one sample per channel, so it is multiplied by the channel count to index the samples.
 */
#include "platform/sdl/WavPcmSource.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace YMB {

std::unique_ptr<WavPcmSource> WavPcmSource::Open(const std::vector<std::uint8_t>& bytes, std::string& error) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The 1 hands the stream to SDL, which closes it on success and on failure alike.
  if (SDL_LoadWAV_RW(stream, 1, &spec, &data, &length) == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // Frees SDL's buffer on each return below.
  std::unique_ptr<Uint8, void (*)(Uint8*)> wave(data, SDL_FreeWAV);
  if (spec.channels < 1 || spec.freq < 1) {
    error = "no channels or no sample rate";
    return nullptr;
  }
  // Mono and stereo stay as they are; files with more channels are mixed down to two.
  const Uint8 channels = std::min<Uint8>(spec.channels, 2);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes of
  // 8-bit mono become 2000 bytes at 16 bits.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(work.data(), data, length);
  if (convert.needed) {
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) < 0) {
      error = SDL_GetError();
      return nullptr;
    }
    length = static_cast<Uint32>(convert.len_cvt);
  }
  // Two bytes per sample and channel; a trailing partial frame is dropped, so 4003 stereo bytes
  // give 1000 frames.
  const std::size_t frames = length / (2u * channels);
  if (frames == 0) {
    error = "no sound data";
    return nullptr;
  }
  std::vector<std::int16_t> samples(frames * channels);
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
  return std::unique_ptr<WavPcmSource>(new WavPcmSource(channels, spec.freq, std::move(samples)));
}

long WavPcmSource::read(std::int16_t* out, long frames) {
  // Near the end fewer frames than asked for are copied, and at the end the result is 0.
  const long count = static_cast<long>(std::min<std::int64_t>(frames, totalFrames() - cursor_));
  std::memcpy(out, samples_.data() + cursor_ * channels_, static_cast<std::size_t>(count) * channels_ * 2);
  cursor_ += count;
  return count;
}

bool WavPcmSource::seek(std::int64_t frame) {
  // The position just past the last frame is allowed; the next read there returns 0.
  if (frame < 0 || frame > totalFrames()) return false;
  cursor_ = frame;
  return true;
}

}  // namespace YMB
