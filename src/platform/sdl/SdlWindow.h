#pragma once
// The game's window and its OpenGL 3.3 core context. Settings made before the
// window exists are stored and applied when it opens; later ones apply at once.

#include <SDL.h>

#include <string>

#include "platform/KitTypes.h"

namespace YMB {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() { close(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window with the stored settings; false (with SDL's reason in
  // error()) when no window or GL context can be had.
  bool open();
  void close();
  bool isOpen() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  // One event of the message pump; Alt+Enter toggles full screen here.
  void handle(const SDL_Event& event);
  bool closeRequested() const { return closeRequested_; }
  bool active() const { return active_; }
  // Blocks while the window is inactive and may not run in the background.
  bool mustWaitForFocus() const { return isOpen() && !active_ && !runInBackground_; }

  void setTitle(const char* utf8Title);
  const std::string& title() const { return title_; }
  void setWindowed(bool windowed);
  bool windowed() const { return windowed_; }
  void setRunInBackground(bool enable) { runInBackground_ = enable; }
  void setResizable(bool enable, bool keepAspect);
  bool keepAspect() const { return keepAspect_; }
  void setScale(double scaleX, double scaleY);
  void setPosition(int x, int y);
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setVSync(bool enable);
  bool vsync() const { return vsync_; }
  // Whether the GL context took the last swap interval asked for.
  bool swapIntervalSet() const { return swapIntervalSet_; }
  void setModeToggleCallback(bool enable, KitCallback callback);

  // Size of the window's drawable area in pixels.
  void drawableSize(int* width, int* height) const;
  void swap();
  SDL_Window* handle() const { return window_; }

 private:
  // Switches between window and full screen at the user's request.
  void toggleMode();
  void applySize();
  void applyWindowMode();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string error_;
  std::string title_;
  int screenWidth_ = 640;
  int screenHeight_ = 480;
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  int positionX_ = SDL_WINDOWPOS_CENTERED;
  int positionY_ = SDL_WINDOWPOS_CENTERED;
  // The kit starts in full screen; the game switches to a window by its settings.
  bool windowed_ = false;
  bool resizable_ = false;
  bool keepAspect_ = true;
  bool runInBackground_ = false;
  bool vsync_ = true;
  bool swapIntervalSet_ = false;
  bool active_ = true;
  bool closeRequested_ = false;
  bool toggleAllowed_ = true;
  KitCallback modeToggle_;
};

}  // namespace YMB
