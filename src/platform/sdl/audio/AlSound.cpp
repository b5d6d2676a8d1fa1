/*
 * Holds a sound's gain, pan and pitch apart from the OpenAL source that plays it, so a source can
 * be taken away and another attached without losing them. Setters store the value and apply it at
 * once if a source is present; attachSource() applies all three again. Source id 0 means none, and
 * the state and offset queries then answer as for a sound that has not started.
 */
#include "platform/sdl/audio/AlSound.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>

namespace YMB {

AlSound::~AlSound() { deleteSource(); }

void AlSound::deleteSource() {
  if (const unsigned source = detachSource()) alDeleteSources(1, &source);
}

void AlSound::attachSource(unsigned source) {
  source_ = source;
  // Positions count from the listener and distance does not weaken the sound, so the position
  // serves panning alone.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
  // A lent source still carries the settings of its last sound, so all three are written anew.
  applyGain();
  applyPan();
  applyPitch();
  onSourceAttached();
}

unsigned AlSound::detachSource() {
  if (source_ == 0) return 0;
  // The hook runs while source_ is still set, so a subclass can still query the source.
  onSourceDetaching();
  alSourceStop(source_);
  // Unbinds the buffers, which OpenAL will not delete while a source uses them; this needs the
  // source stopped first.
  alSourcei(source_, AL_BUFFER, 0);
  const unsigned source = source_;
  source_ = 0;
  return source;
}

void AlSound::setVolume(int volume) {
  gain_ = static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f;
  applyGain();
}

void AlSound::setPan(int pan) {
  // The quieter side's level as a fraction, placed on the unit circle in front of
  // the listener; OpenAL places only mono sounds, stereo ones keep their channels.
  const int clamped = std::clamp(pan, -10000, 10000);
  // Each 2000 steps cut the quieter side to a tenth: pan 2000 gives 0.1 and panX_ 0.9, pan -2000
  // gives -0.9, and 0 stays centred.
  const double quieter = std::pow(10.0, -std::abs(clamped) / 2000.0);
  panX_ = static_cast<float>(clamped < 0 ? quieter - 1.0 : 1.0 - quieter);
  applyPan();
}

bool AlSound::setFrequency(int hertz) {
  if (hertz != -1 && hertz <= 0) return false;
  // Pitch is relative to the sound's own rate: 22050 for a 44100 Hz sound gives 0.5, and -1
  // returns to normal speed.
  pitch_ = hertz == -1 ? 1.0f : static_cast<float>(hertz) / static_cast<float>(rate_);
  applyPitch();
  return true;
}

int AlSound::sourceState() const {
  if (source_ == 0) return AL_INITIAL;
  ALint state = AL_INITIAL;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

std::int64_t AlSound::sourceOffset() const {
  if (source_ == 0) return 0;
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

void AlSound::applyGain() const {
  if (source_ != 0) alSourcef(source_, AL_GAIN, gain_);
}

void AlSound::applyPan() const {
  // The depth completes the unit circle: with panX_ 0.9 it is about -0.44, so the distance stays
  // 1.
  if (source_ != 0) alSource3f(source_, AL_POSITION, panX_, 0.0f, -std::sqrt(1.0f - panX_ * panX_));
}

void AlSound::applyPitch() const {
  if (source_ != 0) alSourcef(source_, AL_PITCH, pitch_);
}

}  // namespace YMB
