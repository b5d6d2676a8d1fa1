#include "platform/sound/WavPcmSource.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace YMB {
namespace {

// SDL allocates what a chunk header claims before it reads; a damaged header
// could claim gigabytes. Every chunk is cut to the bytes the file really holds,
// as SDL does with a truncated file.
void ClampChunkSizes(std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kFirstChunk = 12;  // after "RIFF", the size and "WAVE"
  std::size_t offset = kFirstChunk;
  while (offset + 8 <= bytes.size()) {
    std::uint8_t* field = bytes.data() + offset + 4;
    const std::uint32_t claimed = field[0] | field[1] << 8 | field[2] << 16 | static_cast<std::uint32_t>(field[3]) << 24;
    const std::size_t left = bytes.size() - offset - 8;
    const std::size_t length = std::min<std::size_t>(claimed, left);
    if (length < claimed)
      for (int i = 0; i < 4; ++i) field[i] = static_cast<std::uint8_t>(length >> (8 * i));
    offset += 8 + length + (length & 1);  // chunks are padded to even sizes
  }
}

}  // namespace

std::unique_ptr<WavPcmSource> WavPcmSource::Open(std::vector<std::uint8_t> bytes, std::string& error) {
  ClampChunkSizes(bytes);
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream, 1, &spec, &data, &length) == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Uint8, void (*)(Uint8*)> wave(data, SDL_FreeWAV);
  // An empty data chunk comes back as no bytes and no buffer at all.
  if (data == nullptr || length == 0) {
    error = "no sound data";
    return nullptr;
  }
  if (spec.channels < 1 || spec.freq < 1) {
    error = "no channels or no sample rate";
    return nullptr;
  }
  const Uint8 channels = std::min<Uint8>(spec.channels, 2);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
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
  const long count = static_cast<long>(std::min<std::int64_t>(frames, totalFrames() - cursor_));
  std::memcpy(out, samples_.data() + cursor_ * channels_, static_cast<std::size_t>(count) * channels_ * 2);
  cursor_ += count;
  return count;
}

bool WavPcmSource::seek(std::int64_t frame) {
  if (frame < 0 || frame > totalFrames()) return false;
  cursor_ = frame;
  return true;
}

}  // namespace YMB
