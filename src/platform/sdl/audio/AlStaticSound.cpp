/*
 * Plays a sound held in one OpenAL buffer, which is filled once in Load and stays unchanged until
 * the destructor. Playing needs a source attached first, and attaching binds the buffer to it. A
 * sound that isn't playing may lose its source. The paused place is therefore kept in the object
 * too, and play seeks a new source to it.
 */
#include "platform/sdl/audio/AlStaticSound.h"

#include <vector>

#include <AL/al.h>

namespace YMB {
namespace {

ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Sounds larger than this are refused rather than held whole in memory.
constexpr std::int64_t kMaxFrames = std::int64_t{1} << 28;

}  // namespace

std::unique_ptr<AlStaticSound> AlStaticSound::Load(PcmSource& pcm, bool withBuffer, std::string& error) {
  if (!withBuffer) return std::unique_ptr<AlStaticSound>(new AlStaticSound(pcm.channels(), pcm.rate(), 0));
  const std::int64_t total = pcm.totalFrames();
  if (total <= 0 || total > kMaxFrames) {
    error = "no sound data or too long";
    return nullptr;
  }
  // Samples the decoder already holds are used in place; otherwise they are read into a local
  // vector, cut to the frames that really came.
  const std::vector<std::int16_t>* samples = pcm.decoded();
  std::vector<std::int16_t> decoded;
  if (samples == nullptr) {
    decoded.resize(static_cast<std::size_t>(total * pcm.channels()));
    const long got = pcm.read(decoded.data(), static_cast<long>(total));
    if (got <= 0) {
      error = "damaged sound data";
      return nullptr;
    }
    decoded.resize(static_cast<std::size_t>(got) * pcm.channels());
    samples = &decoded;
  }
  // Clears any older error, so the check below judges only these buffer calls.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, FormatOf(pcm.channels()), samples->data(),
               static_cast<ALsizei>(samples->size() * sizeof(std::int16_t)), pcm.rate());
  if (alGetError() != AL_NO_ERROR) {
    if (buffer != 0) alDeleteBuffers(1, &buffer);
    error = "the sound device refused the data";
    return nullptr;
  }
  return std::unique_ptr<AlStaticSound>(new AlStaticSound(pcm.channels(), pcm.rate(), buffer));
}

AlStaticSound::~AlStaticSound() {
  // The source goes first, since OpenAL won't delete a buffer that a source still uses.
  deleteSource();
  if (buffer_ != 0) alDeleteBuffers(1, &buffer_);
}

bool AlStaticSound::canLendSource() const { return hasSource() && sourceState() != AL_PLAYING; }

void AlStaticSound::onSourceAttached() { alSourcei(source(), AL_BUFFER, static_cast<ALint>(buffer_)); }

void AlStaticSound::onSourceDetaching() {
  if (paused_ && sourceState() == AL_PAUSED) pausedAt_ = sourceOffset();
}

void AlStaticSound::play(bool loop, bool fromStart) {
  if (!hasSource()) return;
  alSourcei(source(), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  const int state = sourceState();
  if (!fromStart && state == AL_PLAYING) return;  // already playing on
  // Without a pause to resume, even a play with fromStart false begins at frame 0.
  if (fromStart || !paused_) {
    alSourceRewind(source());
  } else if (state != AL_PAUSED) {
    // The source was lent out meanwhile: find the place again.
    alSourceRewind(source());
    alSourcei(source(), AL_SAMPLE_OFFSET, static_cast<ALint>(pausedAt_));
  }
  alSourcePlay(source());
  paused_ = false;
}

void AlStaticSound::stop() {
  if (!hasSource() || sourceState() != AL_PLAYING) return;
  pausedAt_ = sourceOffset();
  alSourcePause(source());
  paused_ = true;
}

bool AlStaticSound::isPlaying() const { return sourceState() == AL_PLAYING; }

std::int64_t AlStaticSound::position() const {
  const int state = sourceState();
  // A sound that ran to its end is neither playing nor paused, so it reports 0.
  if (state == AL_PLAYING || state == AL_PAUSED) return sourceOffset();
  return paused_ ? pausedAt_ : 0;
}

}  // namespace YMB
