/*
 * Ends a stage with a password picture and a two-row menu, then sends the game on to the stage
 * select or, after a yes/no question, to the replay scene. update() only turns a button push into
 * an action; postDraw() carries it out, so the scene change and its fade come after the frame is
 * drawn. state selects the menu or the question for both update() and draw(). update() clears
 * action on every call, so a choice does not carry over into the next update.
 */
#include "scene/ClearScene.h"

#include <memory>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/Graphic.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayState.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Music.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "scene/MenuTexts.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kTransitionSpeed = 5;
constexpr int kBarMode = 2;

bool Pushed(int button) { return State().input.buttons[button] == Input::KEY_PUSH; }
void Play(int* sound) { Sound::PlayEffect(-1, sound, -1.0f); }

}  // namespace

ClearScene::ClearScene() : SceneBase(std::make_shared<Impl>()) {}

void ClearScene::Impl::load() {
  // While the fade answers 1, load() stops here, so the stage's resources are not released and the
  // new picture and music do not start before it is over.
  if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  background_.load("data/common/graphic/system/pass.bmp");
  Sound::PlayBgm("pass_word", -1, -1.0f);
  Sound::SetBgmVolume(1.0f);
  Progress::MakePassword(grid, 0);
  cursor = 0;
  state = 0;
  text_.load(MenuTexts::kTextSheet);
}

void ClearScene::Impl::update(int& result) {
  result = 0;
  action = kNone;
  if (state == 0) {
    if (frameCounter <= 0) return;
    if (Pushed(Input::kStart)) {
      // Relies on the order of Action: row 0 gives 1 (kGoOn) and row 1 gives 2 (kEnd).
      action = cursor + 1;
      if (cursor == 0) State().shell.frameSkipFlag = 0;
    } else if (Pushed(Input::kUp) || Pushed(Input::kDown)) {
      Play(&State().sound.cursorSound);
      // With two rows, up and down are the same flip, which also wraps.
      cursor ^= 1;
    }
    return;
  }
  if (Pushed(Input::kStart)) {
    if (choice == 1) {
      state = 0;
    } else {
      Play(&State().sound.decideSound);
      action = kEndConfirmed;
      State().shell.frameSkipFlag = 0;
    }
  } else if (Pushed(Input::kCancel)) {
    state = 0;
  } else if (Pushed(Input::kLeft) || Pushed(Input::kRight)) {
    Play(&State().sound.cursorSound);
    choice ^= 1;
  }
}

void ClearScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, background_.handle(), 0, 0, 0);
  MenuTexts::DrawMarks(grid, 283, 127);
  if (state == 0) {
    Draw::CursorBar(24, 398 + 24 * cursor, 390, 220, kBarMode);
    MenuTexts::DrawLabel(text_.handle(), MenuTexts::kFirstLabel, 401, 398);
    MenuTexts::DrawLabel(text_.handle(), MenuTexts::EndLabelRow(), 401, 422);
  } else {
    // The bar starts at x 390 for yes and at 390 + 110 = 500 for no.
    Draw::CursorBar(24, 422, 390 + 110 * choice, 100, kBarMode);
    MenuTexts::DrawLabel(text_.handle(), MenuTexts::kQuestion, 401, 398);
    MenuTexts::DrawLabel(text_.handle(), MenuTexts::kYesNo, 401, 422);
  }
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, kTransitionSpeed);
}

void ClearScene::Impl::postDraw(int& result) {
  result = 0;
  switch (action) {
    case kGoOn:
      ++State().replay.stageCount;
      State().player.stageStartMark = true;
      Graphic::Release(text_.variable());
      Play(&State().sound.decideSound);
      Stage::ResetPlayerState();
      finish(SceneId::SelectScene, true, false);
      result = Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1 ? 1 : 0;
      return;
    case kEnd:
      Play(&State().sound.menuSound);
      state = 1;
      // The question opens on no, so pushing Start twice in a row only leads back to the menu.
      choice = 1;
      return;
    case kEndConfirmed:
      Graphic::Release(text_.variable());
      // Only a running playback is marked as ended; other modes keep their value.
      if (State().replay.mode == Replay::kPlayback) State().replay.mode = Replay::kPlaybackEnded;
      finish(SceneId::ReplayScene, true, false);
      State().replay.activeFlag = 0;
      Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed);
      return;
    default:
      return;
  }
}

}  // namespace YMB
