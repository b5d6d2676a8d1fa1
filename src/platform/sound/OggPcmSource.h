#pragma once
// An Ogg Vorbis piece decoded from a memory image of its file as it plays.

#include <memory>

#include "platform/sound/PcmSource.h"

namespace YMB {

class OggPcmSource : public PcmSource {
 public:
  // nullptr, with the reason in `error`, when the bytes are no playable Vorbis stream.
  static std::unique_ptr<OggPcmSource> Open(std::vector<std::uint8_t> bytes, std::string& error);
  ~OggPcmSource() override;

  int channels() const override;
  int rate() const override;
  std::int64_t totalFrames() const override;
  long read(std::int16_t* out, long frames) override;
  bool seek(std::int64_t frame) override;

 private:
  struct Impl;
  explicit OggPcmSource(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace YMB
