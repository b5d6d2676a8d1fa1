#pragma once
// One loaded sound of the OpenAL kit: what every kind of sound shares (its
// format, the volume, pan and pitch it plays with) and the OpenAL source it
// plays through. A source is taken only when the sound first plays, so the
// hundreds of loaded effects and voices do not exhaust the device's sources.

#include <cstdint>

namespace YMB {

class AlSound {
 public:
  AlSound(int channels, int rate) : channels_(channels), rate_(rate) {}
  virtual ~AlSound();
  AlSound(const AlSound&) = delete;
  AlSound& operator=(const AlSound&) = delete;

  int channels() const { return channels_; }
  int rate() const { return rate_; }
  // The whole sound in frames, as its data says.
  std::int64_t lengthFrames() const { return lengthFrames_; }
  void setLengthFrames(std::int64_t frames) { lengthFrames_ = frames; }

  bool hasSource() const { return source_ != 0; }
  // Takes a fresh source and gives it this sound's volume, pan and pitch.
  void attachSource(unsigned source);
  // True when the source may be taken away without anything audible changing.
  virtual bool canLendSource() const { return false; }
  // Hands the source back to be deleted or reused; 0 when there is none.
  unsigned detachSource();

  // volume 0..255; pan -10000 (left only) .. 10000 (right only), in hundredths of
  // a decibel taken off the other side; frequency in hertz, -1 for the sound's own.
  void setVolume(int volume);
  void setPan(int pan);
  bool setFrequency(int hertz);

  virtual void play(bool loop, bool fromStart) = 0;
  // Stops so that a later play that does not start from the beginning resumes here.
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // Position in frames of the sound's data.
  virtual std::int64_t position() const = 0;
  // Where a looping play restarts, in frames; false when the sound cannot loop there.
  virtual bool setLoopStart(std::int64_t frame) = 0;
  // Keeps a streamed sound's queue filled; run by the refill thread.
  virtual void refill() {}
  // True once, after playing ran into damaged data and stopped.
  virtual bool takeDamageReport() { return false; }

 protected:
  // Binds what the source plays (a buffer) when it is attached.
  virtual void onSourceAttached() {}
  // Before the source goes: the sound keeps what it needs to resume.
  virtual void onSourceDetaching() {}
  // Stops and deletes the source; derived sounds call it before freeing what it plays.
  void deleteSource();
  int sourceState() const;
  std::int64_t sourceOffset() const;
  unsigned source() const { return source_; }

 private:
  void applyGain() const;
  void applyPan() const;
  void applyPitch() const;

  int channels_;
  int rate_;
  std::int64_t lengthFrames_ = 0;
  unsigned source_ = 0;
  float gain_ = 1.0f;
  float panX_ = 0.0f;
  float pitch_ = 1.0f;
};

}  // namespace YMB
