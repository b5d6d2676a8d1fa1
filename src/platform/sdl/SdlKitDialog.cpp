// SdlKit: the message box, drawn in the game's window.
#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/sdl/MessageDialog.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlKitImpl.h"

namespace YMB {
namespace {

// Layout on the 640 x 480 screen.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kBoxLeft = 40;
constexpr int kBoxRight = 600;
constexpr int kPadding = 16;
constexpr int kLineHeight = 20;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 24;
// Lines beyond this are cut so the buttons stay on the screen.
constexpr int kMaxLines = 17;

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

}  // namespace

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

  const int textWidth = kBoxRight - kBoxLeft - 2 * kPadding;
  std::vector<std::string> lines =
      WrapShiftJisText(dialog.text(), textWidth, [this](const std::string& line) { return text.width(line.c_str(), -1); });
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) lines.resize(kMaxLines);
  const int boxHeight = kPadding + kLineHeight + kPadding / 2 + static_cast<int>(lines.size()) * kLineHeight +
                        kPadding + kButtonHeight + kPadding;
  const int boxTop = std::max(0, (kScreenHeight - boxHeight) / 2);

  const auto draw = [&] {
    renderer.setDrawTarget(screen);
    renderer.setBlend(ALPHA_NONE, 255);
    renderer.setBright(255, 255, 255);
    renderer.drawBox(0, 0, kScreenWidth, kScreenHeight, kShade, true);
    renderer.drawBox(kBoxLeft, boxTop, kBoxRight, boxTop + boxHeight, kBoxFill, true);
    renderer.drawBox(kBoxLeft, boxTop, kBoxRight, boxTop + boxHeight, kBoxFrame, false);
    int y = boxTop + kPadding;
    text.draw(renderer, kBoxLeft + kPadding, y, dialog.caption().c_str(), kCaptionColour, -1, 0);
    y += kLineHeight + kPadding / 2;
    for (const std::string& line : lines) {
      if (!line.empty()) text.draw(renderer, kBoxLeft + kPadding, y, line.c_str(), kTextColour, -1, 0);
      y += kLineHeight;
    }
    y += kPadding;
    const int buttons = dialog.buttonCount();
    const int rowWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
    for (int button = 0; button < buttons; ++button) {
      const int left = (kScreenWidth - rowWidth) / 2 + button * (kButtonWidth + kButtonGap);
      const bool chosen = button == dialog.selected();
      renderer.drawBox(left, y, left + kButtonWidth, y + kButtonHeight, chosen ? kButtonChosen : kButtonFill, true);
      renderer.drawBox(left, y, left + kButtonWidth, y + kButtonHeight, kBoxFrame, false);
      const char* label = MessageDialog::Label(button);
      const int labelWidth = std::max(0, text.width(label, -1));
      text.draw(renderer, left + (kButtonWidth - labelWidth) / 2, y + (kButtonHeight - 16) / 2, label,
                      chosen ? KitMakeColor(0, 0, 0) : kTextColour, -1, 0);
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
