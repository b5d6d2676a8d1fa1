#pragma once
// A kit for tests: every call is appended to a list as text, e.g.
//   KitDrawImagePart(10, 20, 0, 0, 32, 32, 5, 1, 0)
// and queries are answered from values the test sets. The clock is virtual
// (KitWaitMs and KitSleepMs advance it) and KitRandom runs the real generator.

#include <map>
#include <string>
#include <vector>

#include "platform/Kit.h"
#include "platform/MersenneTwister.h"

namespace YMB {

class RecordingKit : public IKit {
 public:
  RecordingKit();

#define YMB_KIT_DECLARE_OVERRIDE(Result, Name, Params, Args) Result Name Params override;
  YMB_KIT_OPERATIONS(YMB_KIT_DECLARE_OVERRIDE)
#undef YMB_KIT_DECLARE_OVERRIDE

  int GetImageSize(int graph, int* width, int* height) override;
  int GetKeyboardState(std::uint8_t* keys256) override;
  int GetLocalDateTime(KitDateTime* out) override;
  int SetModeToggleCallback(int enable, KitCallback callback) override;
  int SetRestoreCallback(KitCallback callback) override;

  // --- what happened
  const std::vector<std::string>& calls() const { return calls_; }
  // Calls whose text starts with one of the prefixes, in order.
  std::vector<std::string> callsStartingWith(const std::vector<std::string>& prefixes) const;
  int countOf(const std::string& name) const;
  void clearCalls() { calls_.clear(); }
  const std::vector<std::string>& logLines() const { return logLines_; }
  // The handle the last load of the file gave (picture, sound, font): what
  // the game holds for it, so a test names a sound by its file. -1 when the
  // file was never loaded.
  int handleFrom(const std::string& path) const;

  // --- what queries answer
  // Fixes the result of every later call of that operation ("KitIsSoundPlaying").
  void setAnswer(const std::string& kitName, long long value) { answers_[kitName] = value; }
  void clearAnswer(const std::string& kitName) { answers_.erase(kitName); }
  void setImageSize(int graph, int width, int height) { imageSizes_[graph] = {width, height}; }
  void setKey(int scanCode, bool down) { keys_[scanCode & 0xFF] = down ? 1 : 0; }
  void setPadState(int pad, int bits) { pads_[pad] = bits; }
  void setTimeMs(std::uint32_t now) { nowMs_ = now; }
  void advanceTimeMs(std::uint32_t delta) { nowMs_ += delta; }
  std::uint32_t timeMs() const { return nowMs_; }
  // Every later call of that operation moves the clock on by `ms` ("KitFlip").
  void setDurationMs(const std::string& kitName, std::uint32_t ms) { durations_[kitName] = ms; }
  void setLocalDateTime(const KitDateTime& value) { dateTime_ = value; }
  // Runs the callbacks the game registered, as the real kit would.
  void fireModeToggle();
  void fireRestore();

 private:
  template <class... Args>
  long long call(const char* name, const Args&... args);
  long long respond(const std::string& name, const std::vector<double>& numbers, const char* text);

  std::vector<std::string> calls_;
  std::vector<std::string> logLines_;
  std::map<std::string, int> handlesFrom_;
  std::map<std::string, long long> answers_;
  std::map<std::string, std::uint32_t> durations_;
  std::map<int, std::pair<int, int>> imageSizes_;
  std::map<int, int> pads_;
  std::uint8_t keys_[256] = {};
  std::uint32_t nowMs_ = 0;
  int nextHandle_ = 1;
  MersenneTwister random_;
  KitDateTime dateTime_{2012, 12, 29, 12, 0, 0, 0};
  KitCallback modeToggle_;
  KitCallback restore_;
};

}  // namespace YMB
