// Feeds arbitrary bytes to the sound decoders (WAV and Ogg Vorbis): opening,
// decoding to the end, jumping back and decoding again must never crash,
// and the length in milliseconds is never negative.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/PcmSource.h"
#include "platform/sound/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto pcm = YMB::OpenPcmSource(std::vector<std::uint8_t>(data, data + size), error);
  if (pcm == nullptr) return 0;
  // The length the kit answers never wraps, whatever rate and size the header claims.
  if (YMB::FramesToMilliseconds(pcm->totalFrames(), pcm->rate()) < 0) __builtin_trap();
  std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(pcm->channels()));
  std::int64_t decoded = 0;
  for (int pass = 0; pass < 2; ++pass) {
    long got = 0;
    while ((got = pcm->read(chunk.data(), 4096)) > 0 && decoded < (std::int64_t{1} << 24)) decoded += got;
    if (!pcm->seek(pcm->totalFrames() / 2)) break;
  }
  return 0;
}
