/*
 * Keeps the wanted title, size, scale, position and mode in members and pushes them to SDL
 * whenever a window exists. open() builds the window and context from those members, so the
 * setters may be called in any order before it. Events arrive through handle(), which updates the
 * close and focus flags and may switch the mode. Size changes all end in applySize(), which leaves
 * a full-screen window alone; the stored size is used again on the return to a window.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

namespace YMB {

bool SdlWindow::open() {
  // Reopening first drops the old window and context, then forgets an earlier close request, which
  // would otherwise end the new window at once.
  close();
  closeRequested_ = false;
  active_ = true;
  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The game draws into its own target with a depth buffer; the window needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (resizable_) flags |= SDL_WINDOW_RESIZABLE;
  if (!windowed_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Rounded, not cut: 640 x 480 at scale 1.5 gives 960 x 720. The floor of 1 keeps a tiny scale
  // from asking for an empty window.
  const int width = std::max(1, static_cast<int>(std::lround(screenWidth_ * scaleX_)));
  const int height = std::max(1, static_cast<int>(std::lround(screenHeight_ * scaleY_)));
  window_ = SDL_CreateWindow(title_.c_str(), positionX_, positionY_, width, height, flags);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    // The reason is copied before close(), whose own SDL calls could replace it.
    error_ = SDL_GetError();
    close();
    return false;
  }
  // Creating the context also made it current, which the swap interval needs. SDL returns 0 when
  // the driver accepts the interval.
  swapIntervalSet_ = SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) == 0;
  return true;
}

// The context goes before the window it was made for. Clearing both pointers lets open() and the
// destructor call this at any time, even twice.
void SdlWindow::close() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void SdlWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
      // The maximise button means full screen, as Alt+Enter does.
      if (event.window.event == SDL_WINDOWEVENT_MAXIMIZED && windowed_ && toggleAllowed_) {
        // Leaves the maximised state first, so the window does not carry it into full screen and
        // back.
        SDL_RestoreWindow(window_);
        toggleMode();
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are ignored, or holding Alt+Enter would flip the mode again and again.
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0 &&
          event.key.repeat == 0 && toggleAllowed_)
        toggleMode();
      break;
    default:
      break;
  }
}

void SdlWindow::toggleMode() {
  setWindowed(!windowed_);
  // Called after the switch, so windowed() already gives the new mode inside the callback. A
  // direct setWindowed() does not call it.
  if (modeToggle_) modeToggle_();
}

void SdlWindow::setTitle(const char* utf8Title) {
  title_ = utf8Title != nullptr ? utf8Title : "";
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlWindow::setWindowed(bool windowed) {
  windowed_ = windowed;
  applyWindowMode();
}

void SdlWindow::setResizable(bool enable, bool keepAspect) {
  resizable_ = enable;
  keepAspect_ = keepAspect;
  if (window_ != nullptr) SDL_SetWindowResizable(window_, enable ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::setScale(double scaleX, double scaleY) {
  // Written as a negated test so that NaN is refused too; a refused scale leaves both old values
  // in place.
  if (!(scaleX > 0.0)) return;
  scaleX_ = scaleX;
  scaleY_ = scaleY > 0.0 ? scaleY : scaleX;  // a negative height scale follows the width
  applySize();
}

void SdlWindow::setPosition(int x, int y) {
  positionX_ = x;
  positionY_ = y;
  if (window_ != nullptr) SDL_SetWindowPosition(window_, x, y);
}

void SdlWindow::setScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  screenWidth_ = width;
  screenHeight_ = height;
  applySize();
}

void SdlWindow::setVSync(bool enable) {
  vsync_ = enable;
  // The interval belongs to a context; without one the wish is only stored, and open() applies it.
  if (context_ != nullptr) swapIntervalSet_ = SDL_GL_SetSwapInterval(enable ? 1 : 0) == 0;
}

void SdlWindow::setModeToggleCallback(bool enable, KitCallback callback) {
  // The flag gates both Alt+Enter and the maximise button, not setWindowed().
  toggleAllowed_ = enable;
  modeToggle_ = std::move(callback);
}

void SdlWindow::drawableSize(int* width, int* height) const {
  *width = screenWidth_;
  *height = screenHeight_;
  // Replaces the screen size set above, which stands in while there is no window.
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, width, height);
}

void SdlWindow::swap() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void SdlWindow::applySize() {
  if (window_ == nullptr || !windowed_) return;
  SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(screenWidth_ * scaleX_))),
                    std::max(1, static_cast<int>(std::lround(screenHeight_ * scaleY_))));
}

void SdlWindow::applyWindowMode() {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, windowed_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The size comes after the mode change, since a size set while still in full screen would not
  // take hold as the window's.
  applySize();
}

}  // namespace YMB
