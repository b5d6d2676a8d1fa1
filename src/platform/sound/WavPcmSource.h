#pragma once
// A WAV file, decoded whole by SDL's loader and converted to 16-bit frames of
// at most two channels.

#include "platform/sound/PcmSource.h"

namespace YMB {

class WavPcmSource : public PcmSource {
 public:
  // nullptr, with the reason in `error`, when SDL cannot read the bytes.
  static std::unique_ptr<WavPcmSource> Open(std::vector<std::uint8_t> bytes, std::string& error);

  int channels() const override { return channels_; }
  int rate() const override { return rate_; }
  std::int64_t totalFrames() const override { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  long read(std::int16_t* out, long frames) override;
  bool seek(std::int64_t frame) override;
  const std::vector<std::int16_t>* decoded() const override { return &samples_; }

 private:
  WavPcmSource(int channels, int rate, std::vector<std::int16_t> samples)
      : channels_(channels), rate_(rate), samples_(std::move(samples)) {}

  int channels_;
  int rate_;
  std::vector<std::int16_t> samples_;
  std::int64_t cursor_ = 0;
};

}  // namespace YMB
