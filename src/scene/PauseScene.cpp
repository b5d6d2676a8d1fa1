/*
 * Runs the pause screen as a small state machine: the menu opens under a growing blur, may lead to
 * the quit question, and closes with the blur shrinking. update handles the state and leaves at
 * most one request in action_, which postDraw carries out, so pictures are released and the scene
 * is finished outside the input code. blurLevel_ and textFade_ carry the animation from update to
 * draw, and the background is the captured screen, not the live scene.
 */
#include "scene/PauseScene.h"

#include <algorithm>
#include <memory>

#include "app/resources/CommonResources.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/FrameTiming.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayState.h"
#include "app/resources/ResourceRegistries.h"
#include "app/draw/ScreenTransition.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "app/draw/Graphic.h"
#include "app/draw/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

constexpr int kFullBlur = 4;
constexpr int kFullFade = 8;
constexpr int kTransitionSpeed = 10;
constexpr int kCursorBarMode = 2;
constexpr double kOpenBlurFactor = 0.25;
constexpr double kClosingBlurFactor = 0.2;

// Cells of the text picture, 196 x 24 each, all at x 0.
constexpr int kTextWidth = 196;
constexpr int kTextHeight = 24;
constexpr int kContinueText = 120;
constexpr int kEndReplayText = 48;
constexpr int kQuitText = 72;
constexpr int kQuestionText = 144;
constexpr int kAnswersText = 168;

bool Pushed(int button) { return YMB::State().input.buttons[button] == Input::KEY_PUSH; }

// The fade and colour formulas run past both ends of the byte range, for example -1 for a text
// fade of 0, so their results are clamped here.
int ToKitByte(int value) { return std::clamp(value, 0, 255); }

void PlaySound(int* variable) { Sound::PlayEffect(-1, variable, -1.0f); }

// While a replay is recorded or played the second entry reads differently.
int QuitTextCell() {
  const int mode = YMB::State().replay.mode;
  return mode == Replay::kRecording || mode == Replay::kPlayback || mode == Replay::kRecordingStopped
             ? kEndReplayText
             : kQuitText;
}

}  // namespace

PauseScene::PauseScene() : SceneBase(std::make_shared<Impl>()) {}

void PauseScene::Impl::load() { text_.load("data/common/graphic/system/text.bmp"); }

void PauseScene::Impl::update(int& result) {
  result = 0;
  // A request lives for one frame. If the quit fade is interrupted, the next update drops the
  // request and the question accepts input again.
  action_ = Action::None;
  switch (state_) {
    case State::Menu:
      updateMenu();
      break;
    case State::Confirm:
      updateConfirm();
      break;
    case State::Closing:
      updateClosing();
      break;
  }
}

void PauseScene::Impl::updateMenu() {
  // The first four updates set levels 1 to 4 and the fifth is the first to read input. levelStep_
  // ends at 4, which is where updateClosing starts counting down.
  if (blurLevel_ < kFullBlur) {
    // Opening: no input is read until the blur is complete.
    blurLevel_ = ++levelStep_;
  } else {
    // The choice is read before the cursor moves, so OK and Up in the same frame act on the entry
    // that was marked until then.
    if (Pushed(Input::kPause) || Pushed(Input::kCancel)) {
      state_ = State::Closing;
    } else if (Pushed(Input::kStart) || Pushed(Input::kOk)) {
      if (cursor_ == 0) {
        state_ = State::Closing;
      } else {
        action_ = Action::OpenConfirm;
      }
    }
    if (Pushed(Input::kUp) || Pushed(Input::kDown)) {
      // Inside Impl the plain name State means the nested enum, so the game state has to be
      // reached through its namespace.
      PlaySound(&YMB::State().sound.cursorSound);
      cursor_ = 1 - cursor_;
    }
  }
  if (textFade_ < kFullFade) ++textFade_;
}

void PauseScene::Impl::updateConfirm() {
  // The branches exclude each other: a confirming button wins over cancel, and cancel wins over a
  // cursor move.
  if (Pushed(Input::kStart) || Pushed(Input::kOk)) {
    if (confirmCursor_ == 1) {
      PlaySound(&YMB::State().sound.jumpSound);
      state_ = State::Menu;
    } else {
      PlaySound(&YMB::State().sound.decideSound);
      action_ = Action::Quit;
      YMB::State().shell.frameSkipFlag = 0;
    }
  } else if (Pushed(Input::kCancel)) {
    PlaySound(&YMB::State().sound.jumpSound);
    state_ = State::Menu;
  } else if (Pushed(Input::kLeft) || Pushed(Input::kRight)) {
    PlaySound(&YMB::State().sound.cursorSound);
    confirmCursor_ = 1 - confirmCursor_;
  }
}

// From a fully open pause the levels shown are 5, 4, 3, 2, 1, 0.
void PauseScene::Impl::updateClosing() {
  // With levelStep_ at 4 the first closing level is 5, one more than the open blur. Level 0 is
  // reached on the sixth update, where the plain captured screen is drawn and the close request is
  // made.
  blurLevel_ = levelStep_ + 1;
  --levelStep_;
  if (textFade_ > 0) --textFade_;
  if (blurLevel_ == 0) action_ = Action::Close;
}

void PauseScene::Impl::postDraw(int& result) {
  result = 0;
  switch (action_) {
    case Action::None:
      break;
    case Action::Close:
      Graphic::Release(text_.variable());
      Sound::ResumeAll();
      Sound::TogglePauseBgm();
      finish(SceneId::None, true, false);
      // Puts back the replay flag as it was saved at the pause.
      YMB::State().replay.activeFlag = YMB::State().menu.replayActiveAtPause;
      break;
    case Action::OpenConfirm:
      PlaySound(&YMB::State().sound.menuSound);
      state_ = State::Confirm;
      // The question opens on no, so pressing OK twice in the menu does not quit the stage.
      confirmCursor_ = 1;
      break;
    case Action::Quit:
      // An interrupted fade leaves the pause in place, still drawing its text.
      if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) break;
      Graphic::Release(text_.variable());
      System::ReleaseStageResources();
      finish(SceneId::ReplayScene, true, true);
      break;
  }
}

void PauseScene::Impl::draw() {
  switch (state_) {
    case State::Menu:
      drawBlur(kOpenBlurFactor);
      Draw::CursorBar(24, 210 + 30 * cursor_, 200, 240, kCursorBarMode);
      if (textFade_ < kFullFade) {
        // The fade gives 31 at step 1 and 223 at step 7; at step 8 the texts are drawn without
        // blending.
        drawMenuTexts(ToKitByte(textFade_ * 32 - 1), ALPHA_NORMAL);
      } else {
        drawMenuTexts(255, ALPHA_NONE);
      }
      break;
    case State::Confirm:
      drawBlur(kOpenBlurFactor);
      // drawBlur leaves the blend of its last and faintest layer set, and the reset keeps it from
      // the bar and texts that follow.
      Draw::ResetBlend();
      Draw::CursorBar(24, 240, 210 + 110 * confirmCursor_, 100, kCursorBarMode);
      Draw::RectGraph(0, kQuestionText, kTextWidth, kQuestionText + kTextHeight, 220, 210, text_.handle(), 1, 0, 0);
      Draw::RectGraph(0, kAnswersText, kTextWidth, kAnswersText + kTextHeight, 220, 240, text_.handle(), 1, 0, 0);
      break;
    case State::Closing:
      if (blurLevel_ > 0) {
        drawBlur(kClosingBlurFactor);
        drawMenuTexts(ToKitByte(textFade_ * 32 - 1), ALPHA_NORMAL);
      } else {
        Draw::RectGraph(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, 0, 0, YMB::State().graphics.capturedScreen, 0, 0, 0);
      }
      break;
  }
}

// Five copies of the captured screen, each s = 0, L, 2L, 3L, 4L pixels larger
// on every side, fainter and more red as they grow.
void PauseScene::Impl::drawBlur(double factor) {
  // At level 0 all five copies would have the same size, so there is no blur to draw.
  if (blurLevel_ == 0 || !System::IsFrameDrawn()) return;
  KitSetTextureFilter(Draw::kFilterBilinear);
  for (int layer = 0; layer <= 4; ++layer) {
    // At level 4 the last copy has s = 16 and, with factor 0.25, alpha 12, green 0 and blue 127.
    // Closing starts at level 5, where s reaches 20: alpha is 0 and green would be negative
    // without the clamp.
    const int s = layer * blurLevel_;
    KitSetBlendMode(ALPHA_NORMAL, ToKitByte(static_cast<int>(255 * factor * (20 - s) / 20)));
    KitSetBright(255, ToKitByte(255 * (16 - s) / 16), ToKitByte(255 * (32 - s) / 32));
    KitDrawImageStretched(-s, -s, Graphic::kScreenWidth + s, Graphic::kScreenHeight + s, YMB::State().graphics.capturedScreen, 0);
  }
  // Brightness and filter are global drawing state, so they are put back; otherwise later drawing
  // would keep the red tint and the smoothing.
  KitSetBright(255, 255, 255);
  KitSetTextureFilter(Draw::kFilterNearest);
}

void PauseScene::Impl::drawMenuTexts(int blendParameter, int blendMode) {
  Draw::SetBlend(blendParameter, blendMode);
  Draw::RectGraph(0, kContinueText, kTextWidth, kContinueText + kTextHeight, 220, 210, text_.handle(), 1, 0, 0);
  const int quit = QuitTextCell();
  Draw::RectGraph(0, quit, kTextWidth, quit + kTextHeight, 220, 240, text_.handle(), 1, 0, 0);
  Draw::ResetBlend();
}

}  // namespace YMB
