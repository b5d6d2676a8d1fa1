#pragma once
// The kit the simulator runs the game on: the null kit (no window, no
// picture, no sound) with what the game's logic needs of a real kit: the
// data archives, the random generator, a clock that runs one frame per
// input read, a window that is always active and is full screen until the
// game asks for a window, a keyboard (or, asked for, a joypad) that plays
// the next line of the input, and resources that load when their file is there
// (a handle, a picture's size from its header, a sound's length from the
// real kit's decoders, in its unit) and fail as the real kit fails when it
// is not, or when it is no picture or sound the real kit takes. A sound
// plays on the simulator's clock: it is playing for its length after it
// starts (a looped one until it is stopped), as the real kit's is at the
// game's pace, so what a script asks of it (c_is_play_se) is answered as in
// the window.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MersenneTwister.h"
#include "platform/NullKit.h"

namespace YMB::Sim {

class SimKit : public NullKit {
 public:
  // The buttons pressed on each input read, one button word a frame (the
  // replay layer's encoding); once they run out, nothing is pressed.
  explicit SimKit(std::vector<std::uint32_t> buttonWords);

  int GetKeyboardState(std::uint8_t* keys256) override;
  // With pad input the buttons of the line read last are held on joypad 1
  // (the directions on its fixed bits, the other buttons on the pad masks of
  // the settings) and the keyboard holds nothing; no other pad is there.
  int GetPadState(int pad) override;
  int ChangeWindowMode(int windowed) override;
  int IsWindowMode() override { return windowed_ ? 1 : 0; }
  std::uint32_t GetTimeMs() override { return now_; }
  int WaitMs(int ms) override;
  int SleepMs(int ms) override;
  int IsWindowActive() override { return 1; }
  // The host's day, as the window kit tells it: a replay the run saves
  // carries the day it was written.
  int GetLocalDateTime(KitDateTime* out) override;
  int Random(int n) override;
  int SeedRandom(std::uint32_t seed) override;
  int Init() override;
  int End() override;
  int IsInitialized() override { return initialized_ ? 1 : 0; }
  int LogAdd(const char* text) override;
  int DebugOutput(const char* text) override { return LogAdd(text); }
  // Answers OK, as a user would to go on; the texts are kept and handed to
  // the box listener.
  int MessageBox(const char* text, const char* caption, int flags) override;
  int LoadImage(const char* path, int flags) override;
  int LoadImageFromMemory(const void* data, int size) override;
  int MakeScreenImage(int width, int height, int alpha) override;
  int DeleteImage(int graph) override;
  int GetImageSize(int graph, int* width, int* height) override;
  int CreateFont(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,
                 int italic) override;
  int LoadSound(const char* path, int bufferCount) override;
  int LoadSoundBuffered(const char* path, int bufferCount, int unused) override;
  int DeleteSound(int sound) override;
  int PlaySound(int sound, int playType, int fromStart) override;
  int StopSound(int sound) override;
  int IsSoundPlaying(int sound) override;
  // What the real kit answers: milliseconds, -1 for no such sound.
  int GetSoundPosition(int sound) override;
  int GetSoundLength(int sound) override;
  int LoadModel(const char* path) override;
  int EnableArchive(int enable) override;
  int SetArchiveExtension(const char* extension) override;
  int SetArchiveKey(const char* key) override;

  // Called with every line the game logs, as it is logged.
  void setLogListener(std::function<void(const std::string&)> listener) { logListener_ = std::move(listener); }
  // Called with the text of every message box the game shows, as it shows it.
  void setMessageBoxListener(std::function<void(const std::string&)> listener) {
    messageBoxListener_ = std::move(listener);
  }

  void setPadInput(bool pad) { padInput_ = pad; }
  // More words for the reads to come.
  void feed(const std::vector<std::uint32_t>& words) { buttonWords_.insert(buttonWords_.end(), words.begin(), words.end()); }
  // The words fed and not read yet.
  std::size_t wordsLeft() const { return buttonWords_.size() - nextWord_; }
  // Input reads so far, and whether one of them found no line left.
  int inputReads() const { return inputReads_; }
  // Counts on from a game's reads: a stage started on a game's state reads
  // the frames that game read next (before setClock, which keeps the cadence
  // against this count).
  void continueInputCount(int reads) { inputReads_ = reads; }
  bool inputExhausted() const { return exhausted_; }
  // The generator's state as a seed and the draws taken since it was set.
  std::uint32_t randomSeed() const { return seed_; }
  std::uint64_t randomDraws() const { return draws_; }
  // The generator as `seed` left it after `draws` draws.
  void restoreRandom(std::uint32_t seed, std::uint64_t draws);
  // The clock, and which step of the frame cadence the next input read takes.
  std::uint32_t clockMs() const { return now_; }
  int clockCadence() const;
  void setClock(std::uint32_t ms, int cadence);
  // Every line the game logged, in order.
  const std::vector<std::string>& logLines() const { return log_; }
  const std::vector<std::string>& messageBoxes() const { return messageBoxes_; }

 private:
  std::vector<std::uint32_t> buttonWords_;
  std::size_t nextWord_ = 0;
  bool padInput_ = false;
  std::uint32_t padWord_ = 0;  // the line read last, on the pad
  bool windowed_ = false;
  bool exhausted_ = false;
  int inputReads_ = 0;
  // Added to the reads to find the cadence's step; a clock set anew moves it.
  int cadenceShift_ = 0;
  std::uint32_t now_;
  MersenneTwister random_;
  std::uint32_t seed_ = MersenneTwister::kDefaultSeed;
  std::uint64_t draws_ = 0;
  std::vector<std::string> log_;
  std::function<void(const std::string&)> logListener_;
  std::vector<std::string> messageBoxes_;
  std::function<void(const std::string&)> messageBoxListener_;
  bool initialized_ = false;
  int nextHandle_ = 1;
  std::map<int, std::pair<int, int>> imageSizes_;
  // A loaded sound on the clock.
  struct Sound {
    int lengthMs = 0;
    bool playing = false;
    bool looped = false;
    std::uint32_t startedMs = 0;  // when its position 0 played (or would have)
    int stoppedAtMs = 0;          // where a stop left it; a later play may go on from there
  };
  // The sound of a handle with its end taken into account, or null.
  Sound* findSound(int sound);
  std::map<int, Sound> sounds_;
  // Each file's length, read once a run.
  std::map<std::string, std::optional<int>> fileLengths_;
};

}  // namespace YMB::Sim
