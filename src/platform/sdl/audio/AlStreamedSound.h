#pragma once
// A sound decoded while it plays (music): a few OpenAL buffers, each holding a
// fifth of a second, are refilled from the decoder as the source finishes them.
// A looping play jumps back to the loop start in the same buffer, so the loop is
// exact to the frame. Every buffer remembers which runs of the file it holds, so
// the play position is known to the frame as well.

#include <deque>
#include <vector>

#include "platform/sdl/audio/AlSound.h"
#include "platform/sound/PcmSource.h"

namespace YMB {

class AlStreamedSound : public AlSound {
 public:
  // With `withBuffers` false (no device) the sound keeps only its decoder.
  static std::unique_ptr<AlStreamedSound> Create(std::unique_ptr<PcmSource> pcm, int bufferCount, bool withBuffers,
                                                 std::string& error);
  ~AlStreamedSound() override;

  void play(bool loop, bool fromStart) override;
  void stop() override;
  bool isPlaying() const override { return active_; }
  std::int64_t position() const override;
  bool setLoopStart(std::int64_t frame) override;
  void refill() override;
  bool takeDamageReport() override;

 private:
  struct Run {
    std::int64_t start;  // first frame in the file
    long frames;
  };
  struct Buffer {
    unsigned id = 0;
    long frames = 0;
    std::vector<Run> runs;
  };

  AlStreamedSound(std::unique_ptr<PcmSource> pcm, std::vector<Buffer> buffers);
  void rewind();
  void queueFreeBuffers();
  // Decodes the next chunk into the buffer; false when nothing is left to play.
  bool fill(Buffer& buffer);
  std::int64_t loopStart() const;

  std::unique_ptr<PcmSource> pcm_;
  std::vector<Buffer> buffers_;
  std::deque<std::size_t> queued_;     // indexes into buffers_, in play order
  std::vector<std::size_t> free_;      // indexes not queued
  std::vector<std::int16_t> scratch_;  // one chunk of decoded frames
  long chunkFrames_;
  std::int64_t cursor_ = 0;  // next frame the decoder gives
  std::int64_t loopStart_ = 0;
  bool loop_ = false;
  bool active_ = false;  // playing, or meant to be while a refill catches up
  bool ended_ = false;   // the decoder has nothing more for this play
  bool damaged_ = false;
  bool damageReported_ = false;
};

}  // namespace YMB
