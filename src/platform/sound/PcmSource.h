#pragma once
// A decoded sound as the mixer sees it: interleaved signed 16-bit frames of one
// or two channels, read in order and able to jump to any frame. Ogg Vorbis
// pieces decode while they play; WAV files are decoded whole at load.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace YMB {

class PcmSource {
 public:
  virtual ~PcmSource() = default;

  virtual int channels() const = 0;
  virtual int rate() const = 0;
  virtual std::int64_t totalFrames() const = 0;
  // Fills up to `frames` frames; the frames written, 0 at the end, -1 when the
  // data is damaged.
  virtual long read(std::int16_t* out, long frames) = 0;
  // Moves to a frame within 0..totalFrames(); false when the data is damaged.
  virtual bool seek(std::int64_t frame) = 0;
  // The whole sound when it is decoded in memory already, else nullptr.
  virtual const std::vector<std::int16_t>* decoded() const { return nullptr; }
};

// Opens the bytes of an Ogg Vorbis or WAV file, told apart by their content.
// On failure answers nullptr and says why in `error`.
std::unique_ptr<PcmSource> OpenPcmSource(std::vector<std::uint8_t> bytes, std::string& error);

}  // namespace YMB
