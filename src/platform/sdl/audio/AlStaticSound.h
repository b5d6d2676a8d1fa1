#pragma once
// A sound decoded whole into one OpenAL buffer: effects and voices.

#include "platform/sdl/audio/AlSound.h"
#include "platform/sound/PcmSource.h"

namespace YMB {

class AlStaticSound : public AlSound {
 public:
  // Decodes the whole source; with `withBuffer` false (no device) keeps only its format.
  static std::unique_ptr<AlStaticSound> Load(PcmSource& pcm, bool withBuffer, std::string& error);
  ~AlStaticSound() override;

  bool canLendSource() const override;
  void play(bool loop, bool fromStart) override;
  void stop() override;
  bool isPlaying() const override;
  std::int64_t position() const override;
  bool setLoopStart(std::int64_t) override { return false; }

 protected:
  void onSourceAttached() override;
  void onSourceDetaching() override;

 private:
  AlStaticSound(int channels, int rate, unsigned buffer) : AlSound(channels, rate), buffer_(buffer) {}

  unsigned buffer_;
  bool paused_ = false;
  std::int64_t pausedAt_ = 0;  // kept across a lent source
};

}  // namespace YMB
