#pragma once
// The kit's sound on OpenAL Soft: the device, the table of loaded sounds behind
// the kit's sound handles, and the thread that keeps streamed music fed.
//
// Sounds are read through the data-file layer, so they load from archives as
// well as from plain files. WAV files and, with load mode 0, Ogg Vorbis files
// are decoded whole at load; KitLoadSoundBuffered and the other load modes
// decode while playing. With no audio device every operation still answers as
// if it worked and nothing is heard; that is logged once.
//
// Every operation runs on the game thread; the refill thread shares the table
// under one mutex.

#include <functional>
#include <memory>
#include <string>

namespace YMB {

class AlAudio {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  explicit AlAudio(LogSink log);
  ~AlAudio();
  AlAudio(const AlAudio&) = delete;
  AlAudio& operator=(const AlAudio&) = delete;

  bool hasDevice() const;

  // The kit's sound operations, with the kit's results: a handle or -1 for the
  // loads, 0 or -1 for the others (1/0 for isPlaying, milliseconds for position
  // and length).
  int setLoadMode(int mode);
  int load(const char* path, int bufferCount);
  int loadBuffered(const char* path, int bufferCount);
  int remove(int sound);
  int play(int sound, int playType, int fromStart);
  int stop(int sound);
  int isPlaying(int sound);
  int position(int sound);
  // The whole sound's length, known from its data at load: the same with a
  // device or without one, playing or not.
  int length(int sound);
  int setVolume(int volume, int sound);
  int setPan(int pan, int sound);
  int setFrequency(int hertz, int sound);
  int setLoopStart(int milliseconds, int sound);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace YMB
