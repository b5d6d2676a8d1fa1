// SdlKit: the message box, drawn in the game's window.
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/ShiftJis.h"
#include "platform/sdl/MessageDialog.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlKitImpl.h"

namespace YMB {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

constexpr KitColor kShade = KitMakeColor(8, 8, 24);
constexpr KitColor kBoxFill = KitMakeColor(24, 32, 72);
constexpr KitColor kBoxFrame = KitMakeColor(200, 200, 232);
constexpr KitColor kCaptionColour = KitMakeColor(255, 224, 128);
constexpr KitColor kTextColour = KitMakeColor(255, 255, 255);
constexpr KitColor kButtonFill = KitMakeColor(48, 56, 104);
constexpr KitColor kButtonChosen = KitMakeColor(232, 176, 64);

std::optional<DialogKey> KeyOf(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.scancode) {
      case SDL_SCANCODE_LEFT:
      case SDL_SCANCODE_UP:
        return DialogKey::Left;
      case SDL_SCANCODE_RIGHT:
      case SDL_SCANCODE_DOWN:
        return DialogKey::Right;
      case SDL_SCANCODE_TAB:
        return DialogKey::Next;
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
      case SDL_SCANCODE_SPACE:
      case SDL_SCANCODE_Z:
        return DialogKey::Confirm;
      case SDL_SCANCODE_ESCAPE:
      case SDL_SCANCODE_X:
        return DialogKey::Cancel;
      default:
        return std::nullopt;
    }
  }
  if (event.type == SDL_CONTROLLERBUTTONDOWN) {
    switch (event.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return DialogKey::Left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return DialogKey::Right;
      case SDL_CONTROLLER_BUTTON_A:
      case SDL_CONTROLLER_BUTTON_START:
        return DialogKey::Confirm;
      case SDL_CONTROLLER_BUTTON_B:
        return DialogKey::Cancel;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

// The video system, a window and the drawing the box needs, up for one box
// before the kit itself is, and down again after it: each step undone only
// if this screen began it (a step that failed halfway undoes its half), in
// the reverse order, and the window's title and mode put back as the game
// had set them for its own window.
class BoxOnlyScreen {
 public:
  BoxOnlyScreen(SdlWindow& window, Renderer2D& renderer, TextRenderer& text, const std::string& utf8Title)
      : window_(window), renderer_(renderer), text_(text) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    videoStarted_ = true;
    savedTitle_ = window.title();
    wasWindowed_ = window.windowed();
    // A box alone on the whole screen would hide what the player wants to
    // look at to mend the start: the folder.
    window.setWindowed(true);
    window.setTitle(utf8Title.c_str());
    // A window that fails to open closes what it had; the drawing's starts
    // may stop halfway, and their shutdowns release that half.
    windowOpened_ = window.open();
    if (!windowOpened_) return;
    std::string error;
    rendererBegun_ = true;
    if (!renderer.init(window.screenWidth(), window.screenHeight(), &error)) return;
    textBegun_ = true;
    ready_ = text.init(&error);
  }
  ~BoxOnlyScreen() {
    if (textBegun_) text_.shutdown();
    if (rendererBegun_) renderer_.shutdown();
    if (windowOpened_) window_.close();
    if (videoStarted_) {
      window_.setTitle(savedTitle_.c_str());
      window_.setWindowed(wasWindowed_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  BoxOnlyScreen(const BoxOnlyScreen&) = delete;
  BoxOnlyScreen& operator=(const BoxOnlyScreen&) = delete;

  bool ready() const { return ready_; }

 private:
  SdlWindow& window_;
  Renderer2D& renderer_;
  TextRenderer& text_;
  bool videoStarted_ = false;
  bool windowOpened_ = false;
  bool rendererBegun_ = false;
  bool textBegun_ = false;
  bool ready_ = false;
  std::string savedTitle_;
  bool wasWindowed_ = false;
};

}  // namespace

std::optional<int> SdlKit::Impl::runMessageDialogBeforeStart(const std::string& message, const std::string& title,
                                                             int flags) {
  BoxOnlyScreen screen(window, renderer, text, Utf8FromShiftJis(title));
  if (!screen.ready()) return std::nullopt;
  return runMessageDialog(message, title, flags);
}

int SdlKit::Impl::runMessageDialog(const std::string& message, const std::string& title, int flags) {
  MessageDialog dialog(message, title, flags);
  const Renderer2D::SavedState saved = renderer.saveState();
  renderer.flush();
  renderer.invalidateState();
  GlImage image = GlImage::Create(kScreenWidth, kScreenHeight, nullptr);
  if (!image.ensureFramebuffer()) {
    image.release();
    return 0;  // no box could be shown: the caller's failure path
  }
  const int screen = renderer.images().add(std::move(image));

  const DialogLayout layout =
      LayOutMessageDialog(dialog, [this](const std::string& utf8) { return text.widthUtf8(utf8, -1); });
  if (boxWatcher) boxWatcher(layout);

  const auto draw = [&] {
    renderer.setDrawTarget(screen);
    renderer.setBlend(ALPHA_NONE, 255);
    renderer.setBright(255, 255, 255);
    renderer.drawBox(0, 0, kScreenWidth, kScreenHeight, kShade, true);
    renderer.drawBox(layout.boxLeft, layout.boxTop, layout.boxRight, layout.boxBottom, kBoxFill, true);
    renderer.drawBox(layout.boxLeft, layout.boxTop, layout.boxRight, layout.boxBottom, kBoxFrame, false);
    text.drawUtf8(renderer, layout.caption.x, layout.caption.y, layout.caption.utf8, kCaptionColour, -1, 0);
    for (const DialogText& line : layout.lines) text.drawUtf8(renderer, line.x, line.y, line.utf8, kTextColour, -1, 0);
    const int top = layout.buttonTop;
    for (std::size_t button = 0; button < layout.buttonLefts.size(); ++button) {
      const int left = layout.buttonLefts[button];
      const bool chosen = static_cast<int>(button) == dialog.selected();
      renderer.drawBox(left, top, left + layout.buttonWidth, top + layout.buttonHeight,
                       chosen ? kButtonChosen : kButtonFill, true);
      renderer.drawBox(left, top, left + layout.buttonWidth, top + layout.buttonHeight, kBoxFrame, false);
      const DialogText& label = layout.buttonLabels[button];
      text.drawUtf8(renderer, label.x, label.y, label.utf8, chosen ? KitMakeColor(0, 0, 0) : kTextColour, -1, 0);
    }
    int width = 0;
    int height = 0;
    window.drawableSize(&width, &height);
    renderer.present(width, height, window.keepAspect(), screen);
    window.swap();
    text.endFrame();
  };

  std::optional<int> answer;
  while (!answer) {
    SDL_Event event;
    while (!answer && SDL_PollEvent(&event) != 0) {
      window.handle(event);
      input.handle(event);
      // The window closing or a signal to end: the box gives way at once,
      // and the close stays pending for the game's own loop.
      if (window.closeRequested()) {
        answer = dialog.answerToQuit();
        break;
      }
      if (const std::optional<DialogKey> key = KeyOf(event)) answer = dialog.press(*key);
    }
    if (answer) break;
    draw();
    SDL_Delay(16);
  }

  renderer.flush();
  renderer.forgetTarget(screen);
  renderer.images().remove(screen);
  renderer.restoreState(saved);
  return *answer;
}

}  // namespace YMB
