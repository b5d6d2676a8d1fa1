#pragma once
// The real kit: an SDL2 window and input, OpenGL 3.3 core drawing (2D, text
// and 3D), OpenAL sound. Operations with no meaning here stay NullKit no-ops.

#include <cstdint>
#include <memory>

#include "platform/NullKit.h"

namespace YMB {

class SdlKit : public NullKit {
 public:
  SdlKit();
  ~SdlKit() override;
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;

  // --- lifetime, message pump, timer, log
  int Init() override;
  int End() override;
  int IsInitialized() override;
  int ProcessMessage() override;
  std::uint32_t GetTimeMs() override;
  int WaitMs(int ms) override;
  int SleepMs(int ms) override;
  int LogAdd(const char* text) override;
  int DebugOutput(const char* text) override;
  int MessageBox(const char* text, const char* caption, int flags) override;
  int Random(int n) override;
  int SeedRandom(std::uint32_t seed) override;
  int GetLocalDateTime(KitDateTime* out) override;

  // --- window and screen mode
  int SetWindowTitle(const char* title) override;
  int ChangeWindowMode(int windowed) override;
  int IsWindowMode() override;
  int IsWindowActive() override;
  int SetRunInBackground(int enable) override;
  int SetWindowResizable(int enable, int keepAspect) override;
  int SetWindowScale(double scaleX, double scaleY) override;
  int SetWindowPosition(int x, int y) override;
  int SetScreenMode(int width, int height, int bits, int hz) override;
  int SetVSyncWait(int enable) override;
  int SetModeToggleCallback(int enable, KitCallback callback) override;
  int SetRestoreCallback(KitCallback callback) override;

  // --- input
  int GetKeyboardState(std::uint8_t* keys256) override;
  int GetPadState(int pad) override;
  int FirstPressedKey(int devices) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace YMB
