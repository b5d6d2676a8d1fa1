/*
 * Lets the player edit a grid of marks and turns an accepted grid into game progress. Each update
 * clears action, moves the cursor and then handles one button, which may change a cell, store a
 * decision in action or start the refusal countdown. draw shows the outcome, and postDraw carries
 * out the decision in the same frame with a sound, a fade and the change of scene. The progress
 * bits are set before postDraw runs, because it picks the next scene from the progress flags.
 */
#include "scene/ContinueScene.h"

#include <memory>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/Graphic.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/CommonResources.h"
#include "app/replay/ReplayRecorder.h"
#include "app/sound/Music.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "scene/MenuTexts.h"

namespace YMB {
namespace {

constexpr int kTransitionSpeed = 5;
constexpr int kBarMode = 2;
constexpr int kRepeatDelay = 20;
constexpr int kRepeatInterval = 2;
// The refusal label: under the grid, left of the end field.
constexpr int kRefusalX = 283;
constexpr int kRefusalY = 380;

bool Pushed(int button) { return State().input.buttons[button] == Input::KEY_PUSH; }
void Play(int* sound) { Sound::PlayEffect(-1, sound, -1.0f); }

}  // namespace

ContinueScene::ContinueScene() : SceneBase(std::make_shared<Impl>()) {}

// Left and right wrap within a row: 6 goes left to 11, and 11 goes right to 6. Up and down wrap
// over seven rows: 3 goes up to -3 + 42 = 39, and 39 goes down to 3. The end field takes positions
// 36 to 41, so the column is remembered and going up from 39 returns to 33. Left and right do
// nothing there.
int ContinueScene::Impl::MovedCursor(int cursor, int direction) {
  const bool inGrid = cursor < kGridCells;
  const int column = cursor % 6;
  switch (direction) {
    case 0:
      if (!inGrid) return cursor;
      return column == 0 ? cursor + 5 : cursor - 1;
    case 1:
      if (!inGrid) return cursor;
      return column == 5 ? cursor - 5 : cursor + 1;
    case 2:
      return cursor - 6 < 0 ? cursor - 6 + kPositions : cursor - 6;
    default:
      return cursor + 6 > kPositions - 1 ? cursor + 6 - kPositions : cursor + 6;
  }
}

void ContinueScene::Impl::load() {
  cursor = 0;
  repeatCounter = 0;
  grid.fill(0);
  action = kNone;
  refusalFrames = 0;
  Sound::PlayBgm("pass_word", -1, -1.0f);
  Sound::SetBgmVolume(1.0f);
  error_.load("data/common/sound/error.wav");
  background_.load(State().player.kind == PlayerKind::Second ? "data/common/graphic/system/pass_g.bmp"
                                                             : "data/common/graphic/system/pass.bmp");
  text_.load(MenuTexts::kTextSheet);
}

void ContinueScene::Impl::update(int& result) {
  result = 0;
  action = kNone;
  // Counting down before editGrid lets a new refusal be drawn for its full 120 frames.
  if (refusalFrames > 0) --refusalFrames;
  moveCursor();
  editGrid();
}

void ContinueScene::Impl::moveCursor() {
  static constexpr int kDirections[4] = {Input::kLeft, Input::kRight, Input::kUp, Input::kDown};
  const auto& buttons = State().input.buttons;
  bool pushed = false;
  // Directions are applied one after the other to the same cursor, so left and up pushed together
  // give a diagonal step and two sounds.
  for (int direction = 0; direction < 4; ++direction) {
    const int state = buttons[kDirections[direction]];
    pushed = pushed || state == Input::KEY_PUSH;
    const bool acts = state == Input::KEY_PUSH || (state == Input::KEY_HOLD && repeatCounter == 0);
    if (!acts) continue;
    cursor = MovedCursor(cursor, direction);
    Play(&State().sound.cursorSound);
  }
  // A push sets 20 and the line below takes it to 19 in the same frame, so a held direction first
  // repeats 20 frames after the push and then every second frame. The counter keeps cycling with
  // nothing held, which does not matter because a push acts whatever its value.
  if (pushed) repeatCounter = kRepeatDelay;
  else if (repeatCounter == 0) repeatCounter = kRepeatInterval;
  if (repeatCounter > 0) --repeatCounter;
}

// One of OK, CANCEL and START acts, in that order.
void ContinueScene::Impl::editGrid() {
  const bool onEndField = cursor >= kGridCells;
  // On the end field cell refers to grid entry 0 merely to keep the index in range. The branches
  // below test onEndField before they read or write it, and new ones must do the same.
  auto& cell = grid[static_cast<std::size_t>(onEndField ? 0 : cursor)];
  if (Pushed(Input::kOk)) {
    if (onEndField) {
      action = kBackToTitle;
      State().shell.frameSkipFlag = 0;
    } else if (cell == 0) {
      Play(Start::CommonSoundVariable(Start::CommonSound::Shot));
      cell = 1;
      refusalFrames = 0;
    }
    return;
  }
  if (Pushed(Input::kCancel)) {
    if (!onEndField && cell != 0) {
      Play(&State().sound.jumpSound);
      cell = 0;
      refusalFrames = 0;
    }
    return;
  }
  if (!Pushed(Input::kStart)) return;
  if (onEndField) {
    action = kBackToTitle;
    State().shell.frameSkipFlag = 0;
    return;
  }
  // A refused grid changes neither the grid, the cursor nor the progress;
  // the screen says it was refused until the grid is edited or a while passes.
  const int mask = Progress::DecodePassword(grid);
  // Zero is refused along with negative results, so a grid that decodes to no progress bits cannot
  // start a game.
  if (mask <= 0) {
    Play(error_.variable());
    refusalFrames = kRefusalFrames;
    return;
  }
  Progress::SetBits(mask);
  action = kContinue;
  State().shell.frameSkipFlag = 0;
}

void ContinueScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, background_.handle(), 1, 0, 0);
  MenuTexts::DrawMarks(grid, 283, 127);
  if (cursor < kGridCells) {
    // The bar starts 4 pixels above and left of its mark, on the same 40-pixel pitch. Cursor 14 is
    // row 2, column 2, giving y = 203 and x = 359.
    Draw::CursorBar(40, 123 + 40 * (cursor / 6), 279 + 40 * (cursor % 6), 40, kBarMode);
  } else {
    Draw::CursorBar(24, 422, 483, 98, kBarMode);
  }
  MenuTexts::DrawLabel(text_.handle(), MenuTexts::kEndField, 507, 423);
  if (refusalFrames > 0) MenuTexts::DrawLabel(text_.handle(), MenuTexts::kRefused, kRefusalX, kRefusalY);
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, kTransitionSpeed);
}

void ContinueScene::Impl::postDraw(int& result) {
  result = 0;
  if (action == kBackToTitle) {
    Graphic::Release(text_.variable());
    Play(&State().sound.menuSound);
    // A return of 1 skips finish, so no change of scene is requested.
    if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
    finish(SceneId::TitleScene, true, false);
    return;
  }
  if (action != kContinue) return;
  progressHook();
  Graphic::Release(text_.variable());
  Play(&State().sound.decideSound);
  // Recording starts only after the transition has passed; a return of 1 leaves here with no
  // recording begun.
  if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
  Replay::StartRecording();
  Replay::SetStartProgress(getProgress());
  // The final part is flag C of the decoded progress.
  const bool finalPart = State().shell.progressFlags.flagC != 0;
  finish(finalPart ? SceneId::ZerlaStartScene : SceneId::SelectScene, true, false);
}

}  // namespace YMB
