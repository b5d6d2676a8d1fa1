#include "platform/sdl/SdlKit.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "archive/Stream.h"
#include "platform/HostClock.h"
#include "platform/ShiftJis.h"
#include "platform/sdl/SdlKitImpl.h"

namespace YMB {
namespace {

constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER;

// Drivers with no screen a user could see or answer a box on.
bool IsHeadlessDriver(const char* driver) {
  const std::string name = driver;
  return name == "offscreen" || name == "dummy";
}

bool HasVisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && !IsHeadlessDriver(driver);
}

// Before SDL starts: the system box is tried unless the driver asked for is
// a headless one, where the box would wait unseen.
bool DisplayMayTakeABox() {
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver == nullptr || !IsHeadlessDriver(driver);
}

}  // namespace

bool SdlKit::Impl::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    window.handle(event);
    input.handle(event);
  }
  return window.closeRequested();
}

SdlKit::SdlKit() : impl_(std::make_unique<Impl>()) {}

SdlKit::~SdlKit() { End(); }

// --- lifetime, message pump, timer, log

int SdlKit::Init() {
  if (impl_->initialized) return 0;
  // The game itself ignores input while its window is inactive; SDL must not
  // freeze the pads' state behind its back.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(kSdlSystems) != 0) {
    LogAdd((ShiftJisFromUtf8("SDL を初期化できませんでした: ") + SDL_GetError() + "\n").c_str());
    return -1;
  }
  if (!impl_->window.open()) {
    LogAdd((ShiftJisFromUtf8("ウィンドウを作成できませんでした: ") + impl_->window.error() + "\n").c_str());
    SDL_QuitSubSystem(kSdlSystems);
    return -1;
  }
  IMG_Init(IMG_INIT_PNG);
  std::string error;
  const auto fail = [&](const char* what) {
    LogAdd((ShiftJisFromUtf8(what) + error + "\n").c_str());
    impl_->renderer3D.shutdown();
    impl_->renderer.shutdown();
    impl_->window.close();
    IMG_Quit();
    SDL_QuitSubSystem(kSdlSystems);
    return -1;
  };
  if (!impl_->renderer.init(impl_->window.screenWidth(), impl_->window.screenHeight(), &error))
    return fail("描画の準備ができませんでした: ");
  if (!impl_->renderer3D.init(&error)) return fail("3D 描画の準備ができませんでした: ");
  if (!impl_->text.init(&error)) {
    // The game runs without text rather than not at all.
    LogAdd((ShiftJisFromUtf8("フォントを読み込めませんでした: ") + error + "\n").c_str());
  }
  impl_->updatePacer();
  impl_->input.open();
  Stream::InitLayer();
  impl_->initialized = true;
  return 0;
}

int SdlKit::End() {
  if (!impl_->initialized) return 0;
  audio_.reset();
  Stream::EndLayer();
  impl_->input.close();
  impl_->text.shutdown();
  impl_->renderer3D.shutdown();
  impl_->renderer.shutdown();
  impl_->window.close();
  IMG_Quit();
  SDL_QuitSubSystem(kSdlSystems);
  impl_->log.close();
  impl_->initialized = false;
  return 0;
}

int SdlKit::IsInitialized() { return impl_->initialized ? 1 : 0; }

int SdlKit::ProcessMessage() {
  if (!impl_->initialized) return -1;
  bool closing = impl_->pumpEvents();
  // An inactive window that may not run in the background holds the game here.
  while (!closing && impl_->window.mustWaitForFocus()) {
    SDL_WaitEventTimeout(nullptr, 50);
    closing = impl_->pumpEvents();
  }
  return closing ? -1 : 0;
}

std::uint32_t SdlKit::GetTimeMs() {
  // SDL's tick counter needs no initialisation and has millisecond resolution.
  return static_cast<std::uint32_t>(SDL_GetTicks64());
}

int SdlKit::WaitMs(int ms) {
  const std::uint32_t start = GetTimeMs();
  while (static_cast<int>(GetTimeMs() - start) < ms) {
    if (impl_->initialized && impl_->pumpEvents()) return -1;
    SDL_Delay(1);
  }
  return 0;
}

int SdlKit::SleepMs(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  return 0;
}

int SdlKit::LogAdd(const char* text) {
  impl_->log.add(text);
  return 0;
}

int SdlKit::DebugOutput(const char* text) {
  if (text != nullptr) std::fputs(text, stderr);
  return 0;
}

int SdlKit::MessageBox(const char* text, const char* caption, int flags) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "";
  // Before the kit is up there is no window and no log file yet: the box in a
  // window of its own where a display takes one, else the terminal. Not the
  // system's box: that one draws with the display's core fonts, which showed
  // the Japanese lines as code bytes. Nothing is written into the folder.
  if (!impl_->initialized) {
    if (DisplayMayTakeABox() || impl_->boxesOnAnyDisplay) {
      if (const std::optional<int> answer = impl_->runMessageDialogBeforeStart(text, caption, flags)) return *answer;
    }
    // Read on a terminal, so in UTF-8.
    std::fputs((Utf8FromShiftJis(caption) + "\n" + Utf8FromShiftJis(text) + "\n").c_str(), stderr);
    return 0;
  }
  // Without a box on screen the message goes to the log, in the game's own encoding.
  if (!impl_->renderer.ready() || (!HasVisibleDisplay() && !impl_->boxesOnAnyDisplay)) {
    LogAdd((ShiftJisFromUtf8("メッセージボックス [") + caption + "] " + text + "\n").c_str());
    return 0;
  }
  return impl_->runMessageDialog(text, caption, flags);
}

void SdlKit::setBoxesOnAnyDisplay(bool enable) { impl_->boxesOnAnyDisplay = enable; }

void SdlKit::watchBoxes(std::function<void(const DialogLayout&)> watcher) { impl_->boxWatcher = std::move(watcher); }

int SdlKit::Random(int n) { return impl_->random.drawUpTo(n); }

int SdlKit::SeedRandom(std::uint32_t seed) {
  impl_->random.seed(seed);
  return 0;
}

int SdlKit::GetLocalDateTime(KitDateTime* out) {
  *out = HostLocalDateTime();
  return 0;
}

// --- window and screen mode

int SdlKit::SetWindowTitle(const char* title) {
  impl_->window.setTitle(Utf8FromShiftJis(title != nullptr ? title : "").c_str());
  return 0;
}

int SdlKit::ChangeWindowMode(int windowed) {
  impl_->window.setWindowed(windowed != 0);
  return 0;
}

int SdlKit::IsWindowMode() { return impl_->window.windowed() ? 1 : 0; }

int SdlKit::IsWindowActive() { return impl_->window.active() ? 1 : 0; }

int SdlKit::SetRunInBackground(int enable) {
  impl_->window.setRunInBackground(enable != 0);
  return 0;
}

int SdlKit::SetWindowResizable(int enable, int keepAspect) {
  impl_->window.setResizable(enable != 0, keepAspect != 0);
  return 0;
}

int SdlKit::SetWindowScale(double scaleX, double scaleY) {
  impl_->window.setScale(scaleX, scaleY);
  return 0;
}

int SdlKit::SetWindowPosition(int x, int y) {
  impl_->window.setPosition(x, y);
  return 0;
}

int SdlKit::SetScreenMode(int width, int height, int /*bits*/, int /*hz*/) {
  // Colour depth and refresh rate are the display's business today.
  if (impl_->initialized && (width != impl_->window.screenWidth() || height != impl_->window.screenHeight()))
    return -1;
  impl_->window.setScreenSize(width, height);
  return 0;
}

int SdlKit::SetVSyncWait(int enable) {
  impl_->window.setVSync(enable != 0);
  impl_->updatePacer();
  return 0;
}

int SdlKit::SetModeToggleCallback(int enable, KitCallback callback) {
  impl_->window.setModeToggleCallback(enable != 0, std::move(callback));
  return 0;
}

int SdlKit::SetRestoreCallback(KitCallback callback) {
  // The GL context and its textures are never lost here: nothing to restore.
  (void)callback;
  return 0;
}

// --- input

int SdlKit::GetKeyboardState(std::uint8_t* keys256) {
  impl_->input.keyboardState(keys256);
  return 0;
}

int SdlKit::GetPadState(int pad) { return impl_->input.padState(pad); }

int SdlKit::FirstPressedKey(int devices) { return impl_->input.anyPressed(devices) ? 1 : 0; }

}  // namespace YMB
