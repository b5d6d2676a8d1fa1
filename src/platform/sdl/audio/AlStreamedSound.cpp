/*
 * Streams a sound through a small ring of OpenAL buffers. Create makes the buffers, play fills and
 * queues them, and refill must then run regularly to take back the finished ones and decode more
 * into them. Each buffer's index is either in free_ or in queued_, and queued_ mirrors the order
 * of the source's own queue. ended_ stops decoding while the queued sound plays out; active_ falls
 * only when nothing is queued or stop pauses the source.
 */
#include "platform/sdl/audio/AlStreamedSound.h"

#include <algorithm>

#include <AL/al.h>

namespace YMB {
namespace {

constexpr int kMinBuffers = 2;
constexpr int kMaxBuffers = 16;
constexpr int kChunksPerSecond = 5;

}  // namespace

std::unique_ptr<AlStreamedSound> AlStreamedSound::Create(std::unique_ptr<PcmSource> pcm, int bufferCount,
                                                         bool withBuffers, std::string& error) {
  if (pcm->totalFrames() <= 0) {
    error = "no sound data";
    return nullptr;
  }
  std::vector<Buffer> buffers;
  if (withBuffers) {
    // At a fifth of a second each, 2 buffers hold 0.4 seconds of sound and 16 hold 3.2, which is
    // how late a refill may come before the source runs dry.
    const int count = std::clamp(bufferCount, kMinBuffers, kMaxBuffers);
    std::vector<ALuint> ids(static_cast<std::size_t>(count));
    alGetError();
    alGenBuffers(count, ids.data());
    if (alGetError() != AL_NO_ERROR) {
      error = "the sound device has no buffers left";
      return nullptr;
    }
    for (ALuint id : ids) buffers.push_back(Buffer{id, 0, {}});
  }
  return std::unique_ptr<AlStreamedSound>(new AlStreamedSound(std::move(pcm), std::move(buffers)));
}

// The base class reads the format before pcm is moved away; chunkFrames_ reads pcm_, which is
// declared earlier and so already set. At 44100 Hz a chunk is 8820 frames.
AlStreamedSound::AlStreamedSound(std::unique_ptr<PcmSource> pcm, std::vector<Buffer> buffers)
    : AlSound(pcm->channels(), pcm->rate()),
      pcm_(std::move(pcm)),
      buffers_(std::move(buffers)),
      chunkFrames_(std::max(pcm_->rate() / kChunksPerSecond, 1)) {
  scratch_.resize(static_cast<std::size_t>(chunkFrames_) * channels());
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    free_.push_back(i);
    buffers_[i].runs.reserve(4);
  }
}

AlStreamedSound::~AlStreamedSound() {
  deleteSource();
  for (const Buffer& buffer : buffers_) alDeleteBuffers(1, &buffer.id);
}

// A start at or past the end falls back to 0, so setLoopStart can accept any frame unchecked.
std::int64_t AlStreamedSound::loopStart() const { return loopStart_ < pcm_->totalFrames() ? loopStart_ : 0; }

bool AlStreamedSound::setLoopStart(std::int64_t frame) {
  loopStart_ = frame;
  return true;
}

// Reads until the chunk is full or the play has ended. With 100000 frames, a loop start of 1000
// and 3000 frames left of a chunk of 8820, the runs become {97000, 3000} and {1000, 5820}, and
// cursor_ ends at 6820. Frames decoded before damage are still handed to OpenAL.
bool AlStreamedSound::fill(Buffer& buffer) {
  buffer.runs.clear();
  buffer.frames = 0;
  bool wrappedWithoutData = false;
  while (buffer.frames < chunkFrames_ && !ended_) {
    const long got = pcm_->read(scratch_.data() + static_cast<std::size_t>(buffer.frames) * channels(),
                                chunkFrames_ - buffer.frames);
    if (got < 0) {
      damaged_ = true;
      ended_ = true;
    } else if (got > 0) {
      if (!buffer.runs.empty() && buffer.runs.back().start + buffer.runs.back().frames == cursor_)
        buffer.runs.back().frames += got;
      else
        buffer.runs.push_back(Run{cursor_, got});
      cursor_ += got;
      buffer.frames += got;
      // A second empty read straight after a jump ends the play; without this flag a loop that
      // yields no data would spin forever.
      wrappedWithoutData = false;
    } else if (!loop_ || wrappedWithoutData) {
      ended_ = true;
    } else if (!pcm_->seek(loopStart())) {
      damaged_ = true;
      ended_ = true;
    } else {
      cursor_ = loopStart();
      wrappedWithoutData = true;
    }
  }
  if (buffer.frames == 0) return false;
  alBufferData(buffer.id, channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
               static_cast<ALsizei>(buffer.frames * channels() * static_cast<long>(sizeof(std::int16_t))), rate());
  return true;
}

void AlStreamedSound::queueFreeBuffers() {
  while (!free_.empty() && !ended_) {
    const std::size_t index = free_.back();
    // The index leaves free_ only after a successful fill, so a buffer with nothing to play is not
    // lost.
    if (!fill(buffers_[index])) break;
    free_.pop_back();
    alSourceQueueBuffers(source(), 1, &buffers_[index].id);
    queued_.push_back(index);
  }
}

void AlStreamedSound::rewind() {
  alSourceStop(source());
  // Detaches the whole queue at once, which OpenAL allows only on a source that is not playing or
  // paused, hence the stop before it.
  alSourcei(source(), AL_BUFFER, 0);
  free_.insert(free_.end(), queued_.begin(), queued_.end());
  queued_.clear();
  cursor_ = 0;
  damaged_ = !pcm_->seek(0);
  damageReported_ = false;
  // If the decoder can't seek to the start, nothing gets queued and play leaves the sound
  // inactive.
  ended_ = damaged_;
}

void AlStreamedSound::play(bool loop, bool fromStart) {
  if (!hasSource()) return;
  loop_ = loop;
  if (!fromStart && active_) return;  // already playing on
  // Only a paused source still has its queue and place; one that ran out starts over.
  if (fromStart || sourceState() != AL_PAUSED) rewind();
  else if (loop_ && !damaged_) ended_ = false;  // a piece resumed as a loop goes on past its end
  queueFreeBuffers();
  active_ = !queued_.empty();
  if (active_) alSourcePlay(source());
}

void AlStreamedSound::stop() {
  if (!active_) return;
  alSourcePause(source());
  active_ = false;
}

void AlStreamedSound::refill() {
  if (!active_) return;
  ALint processed = 0;
  alGetSourcei(source(), AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint id = 0;
    alSourceUnqueueBuffers(source(), 1, &id);
    // OpenAL hands buffers back in the order they were queued, so the front index belongs to the
    // one just removed.
    free_.push_back(queued_.front());
    queued_.pop_front();
  }
  queueFreeBuffers();
  if (queued_.empty()) {
    active_ = false;
    return;
  }
  // Ran dry before this refill (a late wake-up): start again from what is queued.
  if (sourceState() != AL_PLAYING) alSourcePlay(source());
}

bool AlStreamedSound::takeDamageReport() {
  if (!damaged_ || damageReported_) return false;
  damageReported_ = true;
  return true;
}

// Walks the queue from its front, using up the offset buffer by buffer and then run by run. With
// offset 12320, a first buffer of 8820 frames leaves 3500; in a second one holding {97000, 3000}
// and {1000, 5820}, 500 remain for the second run, giving frame 1500.
std::int64_t AlStreamedSound::position() const {
  const int state = sourceState();
  if (state != AL_PLAYING && state != AL_PAUSED) return cursor_;
  std::int64_t offset = sourceOffset();
  for (const std::size_t index : queued_) {
    const Buffer& buffer = buffers_[index];
    if (offset >= buffer.frames) {
      offset -= buffer.frames;
      continue;
    }
    for (const Run& run : buffer.runs) {
      if (offset < run.frames) return run.start + offset;
      offset -= run.frames;
    }
  }
  return cursor_;
}

}  // namespace YMB
