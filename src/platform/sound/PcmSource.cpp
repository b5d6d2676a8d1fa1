/*
 * Picks the decoder from the leading bytes alone, hands it ownership of the buffer, and answers
 * nullptr with a reason when neither signature fits.
 */
#include "platform/sound/PcmSource.h"

#include <cstring>

#include "platform/sound/OggPcmSource.h"
#include "platform/sound/WavPcmSource.h"

namespace YMB {

std::unique_ptr<PcmSource> OpenPcmSource(std::vector<std::uint8_t> bytes, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    return OggPcmSource::Open(std::move(bytes), error);
  // Bytes 4 to 7 are skipped.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return WavPcmSource::Open(std::move(bytes), error);
  error = "neither Ogg Vorbis nor WAV";
  return nullptr;
}

}  // namespace YMB
