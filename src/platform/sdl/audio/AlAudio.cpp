/*
 * Maps integer handles to loaded sounds and runs the kit's sound operations on them under one
 * mutex. Loading reads and decodes a file, wraps it as a static or a streamed sound and files it
 * under a new handle; playing first makes sure the sound has an OpenAL source. Streamed sounds are
 * also listed for a refill thread, which takes the same mutex to top them up. A null device marks
 * silent running, in which sounds are still loaded and looked up but never given a source.
 */
#include "platform/sdl/audio/AlAudio.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/sdl/audio/AlStaticSound.h"
#include "platform/sdl/audio/AlStreamedSound.h"
#include "platform/ShiftJis.h"
#include "platform/sound/SoundFile.h"

namespace YMB {
namespace {

// Well inside the 30 ms a fifth-of-a-second buffer allows before it runs dry.
constexpr auto kRefillPeriod = std::chrono::milliseconds(10);
// Normal play blocks the caller until the sound ends, the other two return at once; play() refuses
// other values.
enum PlayType { kPlayNormal = 0, kPlayBack = 1, kPlayLoop = 3 };

}  // namespace

struct AlAudio::Impl {
  LogSink log;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  int loadMode = 0;

  // Guards the sound table, the stream list and the quitting flag. It is not recursive, so find()
  // and giveSource() expect the caller to hold it and must not lock it themselves.
  std::mutex mutex;
  std::condition_variable wake;
  std::thread refiller;
  bool quitting = false;
  std::map<int, std::unique_ptr<AlSound>> sounds;
  // Borrowed pointers into the table above; an entry must leave this list before its sound is
  // destroyed.
  std::vector<AlSound*> streams;
  int nextHandle = 1;

  explicit Impl(LogSink sink) : log(std::move(sink)) {
    device = alcOpenDevice(nullptr);
    if (device != nullptr) {
      context = alcCreateContext(device, nullptr);
      // Success leaves here. What follows undoes a half-made setup, so that device and context are
      // either both set or both null and testing the device alone is enough.
      if (context != nullptr && alcMakeContextCurrent(context)) return;
      if (context != nullptr) alcDestroyContext(context);
      alcCloseDevice(device);
      context = nullptr;
      device = nullptr;
    }
    log(ShiftJisFromUtf8("音声デバイスを開けませんでした。音なしで続けます\n"));
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      // Set under the mutex so that the refill thread cannot check the flag, miss the change and
      // then sleep through the notification.
      quitting = true;
    }
    wake.notify_all();
    // The thread must be gone before the list and the sounds it walks are cleared.
    if (refiller.joinable()) refiller.join();
    streams.clear();
    sounds.clear();  // frees sources and buffers while the context is current
    if (context != nullptr) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
  }

  void refillLoop() {
    std::unique_lock lock(mutex);
    while (!quitting) {
      for (AlSound* stream : streams) stream->refill();
      // Waiting releases the mutex, which gives the game thread its turn; the predicate ends the
      // wait early on shutdown.
      wake.wait_for(lock, kRefillPeriod, [this] { return quitting; });
    }
  }

  // The sound behind a handle, or nullptr; reports damage found while it played.
  AlSound* find(int handle) {
    const auto found = sounds.find(handle);
    if (found == sounds.end()) return nullptr;
    // Since the lookups for playing, stopping, querying and settings come through here, damage met
    // by the refill thread is logged at the game's next such call.
    if (found->second->takeDamageReport())
      log(ShiftJisFromUtf8("サウンド ") + std::to_string(handle) +
          ShiftJisFromUtf8(" のデータが壊れています。そこで再生を止めました\n"));
    return found->second.get();
  }

  // Shared by both load calls; returns the new handle, or -1 with a logged reason, except for a
  // null path, which is refused silently.
  int add(const char* path, int bufferCount, bool streamed) {
    if (path == nullptr) return -1;
    std::vector<std::uint8_t> bytes;
    if (!ReadSoundFile(path, bytes)) {
      log(ShiftJisFromUtf8("サウンドファイルを読めませんでした: ") + path + "\n");
      return -1;
    }
    std::string error;
    std::unique_ptr<PcmSource> pcm = OpenPcmSource(std::move(bytes), error);
    // Decoding runs outside the lock so that music keeps playing during loads.
    std::unique_ptr<AlSound> sound;
    if (pcm != nullptr) {
      // Taken now because a streamed sound takes ownership of the source in the next step.
      const std::int64_t frames = pcm->totalFrames();
      if (streamed)
        sound = AlStreamedSound::Create(std::move(pcm), bufferCount, device != nullptr, error);
      else
        sound = AlStaticSound::Load(*pcm, device != nullptr, error);
      if (sound != nullptr) sound->setLengthFrames(frames);
    }
    std::lock_guard lock(mutex);
    if (sound == nullptr) {
      log(ShiftJisFromUtf8("サウンドを読み込めませんでした: ") + path + " (" + error + ")\n");
      return -1;
    }
    // Without a device nothing is ever queued, so a silent stream needs no refilling.
    if (streamed && device != nullptr) {
      streams.push_back(sound.get());
      // Started with the first streamed sound and kept until destruction. It waits on the mutex
      // held here, so it cannot see the list half changed.
      if (!refiller.joinable()) refiller = std::thread([this] { refillLoop(); });
    }
    // Handles count up from 1 and are not reused after a removal, so an old handle finds nothing
    // instead of another sound.
    const int handle = nextHandle++;
    sounds.emplace(handle, std::move(sound));
    return handle;
  }

  // A source for the sound: a new one, or one lent back by a sound that is not
  // playing, since the device has only so many.
  bool giveSource(AlSound& sound) {
    if (sound.hasSource()) return true;
    // Clears any older error, so that the check below speaks only of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
      source = 0;
      for (auto& [handle, other] : sounds)
        if (other->canLendSource()) {
          // The first willing sound in handle order gives its source up; it gets another through
          // giveSource() when it is next played.
          source = other->detachSource();
          break;
        }
    }
    if (source == 0) {
      log(ShiftJisFromUtf8("音声デバイスのソースが足りません\n"));
      return false;
    }
    sound.attachSource(source);
    return true;
  }
};

AlAudio::AlAudio(LogSink log) : impl_(std::make_unique<Impl>(std::move(log))) {}
// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
AlAudio::~AlAudio() = default;

bool AlAudio::hasDevice() const { return impl_->device != nullptr; }

int AlAudio::setLoadMode(int mode) {
  if (mode < 0 || mode > 2) return -1;
  impl_->loadMode = mode;
  return 0;
}

// Mode 0 decodes whole at load; 1 and 2 both stream.
int AlAudio::load(const char* path, int bufferCount) { return impl_->add(path, bufferCount, impl_->loadMode != 0); }

int AlAudio::loadBuffered(const char* path, int bufferCount) { return impl_->add(path, bufferCount, true); }

int AlAudio::remove(int sound) {
  std::lock_guard lock(impl_->mutex);
  const auto found = impl_->sounds.find(sound);
  if (found == impl_->sounds.end()) return -1;
  // Taken off the list first, or the refill thread would later call into a destroyed sound.
  std::erase(impl_->streams, found->second.get());
  impl_->sounds.erase(found);
  return 0;
}

int AlAudio::play(int sound, int playType, int fromStart) {
  if (playType != kPlayNormal && playType != kPlayBack && playType != kPlayLoop) return -1;
  {
    std::lock_guard lock(impl_->mutex);
    AlSound* found = impl_->find(sound);
    if (found == nullptr) return -1;
    // Checked after the lookup, so an unknown handle fails even in silence, while a known one
    // reports success.
    if (impl_->device == nullptr) return 0;
    if (!impl_->giveSource(*found)) return -1;
    found->play(playType == kPlayLoop, fromStart != 0);
  }
  // The lock has been released by the block above: isPlaying() takes it again on each round, and a
  // streamed sound needs the refill thread to reach its end. A result of 0 or -1 ends the wait.
  if (playType == kPlayNormal)
    while (isPlaying(sound) == 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return 0;
}

int AlAudio::stop(int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  found->stop();
  return 0;
}

int AlAudio::isPlaying(int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  return found->isPlaying() ? 1 : 0;
}

int AlAudio::position(int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  // Frames are turned to time by the sound's own rate, so a changed playback frequency does not
  // alter the scale.
  return FramesToMilliseconds(found->position(), found->rate());
}

int AlAudio::length(int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  return FramesToMilliseconds(found->lengthFrames(), found->rate());
}

int AlAudio::setVolume(int volume, int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  found->setVolume(volume);
  return 0;
}

int AlAudio::setPan(int pan, int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  found->setPan(pan);
  return 0;
}

int AlAudio::setFrequency(int hertz, int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr) return -1;
  return found->setFrequency(hertz) ? 0 : -1;
}

int AlAudio::setLoopStart(int milliseconds, int sound) {
  std::lock_guard lock(impl_->mutex);
  AlSound* found = impl_->find(sound);
  if (found == nullptr || milliseconds < 0) return -1;
  // Milliseconds to frames: 1500 ms at 44100 Hz is frame 66150. The 64-bit product matters, as 32
  // bits would overflow after about 48 seconds at that rate.
  return found->setLoopStart(std::int64_t{milliseconds} * found->rate() / 1000) ? 0 : -1;
}

}  // namespace YMB
