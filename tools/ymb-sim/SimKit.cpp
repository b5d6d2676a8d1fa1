#include "SimKit.h"

#include <utility>

#include "app/InputButtons.h"
#include "app/ReplayHeader.h"
#include "app/Settings.h"
#include "app/GameState.h"
#include "archive/ArchiveLayer.h"
#include "archive/ArchiveLog.h"
#include "archive/ScrambleKey.h"
#include "archive/Stream.h"

namespace YMB::Sim {
namespace {

// Any fixed start will do; a run must not depend on the host's clock.
constexpr std::uint32_t kStartTimeMs = 100000;
// Three frames take 16 + 17 + 17 ms, as the game paces them.
constexpr std::uint32_t kFrameCadenceMs[3] = {16, 17, 17};

}  // namespace

SimKit::SimKit(std::vector<std::uint32_t> buttonWords) : buttonWords_(std::move(buttonWords)), now_(kStartTimeMs) {}

int SimKit::GetKeyboardState(std::uint8_t* keys256) {
  // One input read a frame: the clock moves on by one frame first, so every
  // time the game reads during the frame is a function of the frame alone.
  now_ += kFrameCadenceMs[inputReads_ % 3];
  ++inputReads_;
  NullKit::GetKeyboardState(keys256);
  if (nextWord_ >= buttonWords_.size()) {
    exhausted_ = true;
    return 0;
  }
  int states[Input::kButtonCount];
  Replay::ButtonStates(buttonWords_[nextWord_++], states);
  // A button is held down while its state is PUSH or HOLD; the input layer
  // derives PUSH, HOLD and PULL again from the keys it sees.
  for (int button = 0; button < Input::kButtonCount; ++button) {
    if (states[button] != Input::KEY_PUSH && states[button] != Input::KEY_HOLD) continue;
    const int code = State().shell.settings.keyCodes[static_cast<std::size_t>(button)];
    if (code >= 0 && code < 256) keys256[code] = 1;
  }
  return 0;
}

// Waits end at once: the clock jumps to the end of the wait.
int SimKit::WaitMs(int ms) {
  now_ += ms > 0 ? static_cast<std::uint32_t>(ms) : 1u;
  return 0;
}

int SimKit::SleepMs(int ms) { return WaitMs(ms); }

int SimKit::Random(int n) {
  ++draws_;
  return random_.drawUpTo(n);
}

int SimKit::SeedRandom(std::uint32_t seed) {
  random_.seed(seed);
  seed_ = seed;
  draws_ = 0;
  return 0;
}

int SimKit::Init() {
  initialized_ = true;
  return 0;
}

int SimKit::End() {
  initialized_ = false;
  return 0;
}

int SimKit::LogAdd(const char* text) {
  log_.emplace_back(text != nullptr ? text : "");
  return 0;
}

int SimKit::MessageBox(const char* text, const char* /*caption*/, int /*flags*/) {
  std::string message = text != nullptr ? text : "";
  while (!message.empty() && message.back() == '\n') message.pop_back();
  messageBoxes_.push_back(message);
  return KIT_ID_OK;
}

int SimKit::EnableArchive(int enable) {
  Archive::SetLogSink([](const char* text) {
    if (HasKit()) KitLogAdd(text);
  });
  return Stream::EnableArchive(enable);
}

int SimKit::SetArchiveExtension(const char* extension) {
  Archive::SetExtension(extension);
  return 0;
}

int SimKit::SetArchiveKey(const char* key) {
  Archive::SetKey(key);
  return 0;
}

}  // namespace YMB::Sim
