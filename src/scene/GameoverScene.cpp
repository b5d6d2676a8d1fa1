/*
 * Runs the end-of-life screen as a small state machine. update() notes the state the frame began
 * in, moves on and sets at most one action; draw() paints the noted state, and postDraw() carries
 * the action out once the frame is painted. An action lives for a single frame, because the next
 * update() clears it. The weapons are refilled on entry, while lives and the other player state
 * are reset only when the player picks a way out.
 */
#include "scene/GameoverScene.h"

#include <cstdio>
#include <memory>
#include <string>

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
#include "archive/DataFile.h"
#include "platform/Kit.h"
#include "scene/MenuTexts.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kTransitionSpeed = 5;
constexpr int kBarMode = 2;
constexpr double kFullEnergy = 28.0;
constexpr int kLivesAfterGameOver = 2;

bool Pushed(int button) { return YMB::State().input.buttons[button] == Input::KEY_PUSH; }
void Play(int* sound) { Sound::PlayEffect(-1, sound, -1.0f); }
bool Exists(const std::string& path) { return DataFile::Size(path.c_str()) != -1; }

// The stage's own picture where the data has one.
std::string PicturePath() {
  // The second character has one picture for all stages and skips the lookup. The others look for
  // a numbered file, so stage 3 gives gameover003.bmp, and use this shared picture when that file
  // is absent.
  const std::string fallback = "data/common/graphic/gameover/gameover.bmp";
  char own[64];
  switch (YMB::State().player.kind) {
    case PlayerKind::Second:
      return "data/common/graphic/gameover/gameover_g.bmp";
    case PlayerKind::Third:
      std::snprintf(own, sizeof own, "data/graphic/gameover/gameover%03d.bmp", YMB::State().stage.number);
      break;
    case PlayerKind::First:
      std::snprintf(own, sizeof own, "data/common/graphic/gameover/gameover%03d.bmp", YMB::State().stage.number);
      break;
  }
  return Exists(own) ? own : fallback;
}

}  // namespace

GameoverScene::GameoverScene() : SceneBase(std::make_shared<Impl>()) {}

bool GameoverScene::Impl::OffersSelect(int stage) { return stage >= 2 && stage <= 13; }

// Refills the energy of every weapon record and puts the cursor on a row that exists: without the
// stage select, row 0 is not shown, so the cursor starts on 1, the retry.
void GameoverScene::Impl::load() {
  for (WeaponRecord& weapon : YMB::State().player.weaponRecords) weapon.energy = kFullEnergy;
  if (!OffersSelect(YMB::State().stage.number)) cursor = 1;
  System::ReleaseStageResources();
  picture_.load(PicturePath().c_str());
  panel_.load("data/common/graphic/system/pass_make.bmp");
  KitStopSound(YMB::State().sound.bgmHandle);
  YMB::State().sound.bgmPaused = 0;
  Sound::PlayBgm("gameover", 0, -1.0f);
  text_.load(MenuTexts::kTextSheet);
}

void GameoverScene::Impl::update(int& result) {
  result = 0;
  // Taken before the switch, so the frame that changes the state still draws the old one. kReveal
  // lasts a single update, and draw() would never see it through state, which is already kMenu by
  // then.
  previousState = state;
  action = kNone;
  switch (state) {
    case kPicture:
      if (++counter == kPictureFrames) state = kReveal;
      break;
    case kReveal:
      state = kMenu;
      break;
    case kMenu:
      updateMenu();
      break;
    default:
      updateQuestion();
      break;
  }
}

void GameoverScene::Impl::updateMenu() {
  const bool withSelect = OffersSelect(YMB::State().stage.number);
  const int first = withSelect ? 0 : 1;
  if (Pushed(Input::kStart)) {
    Play(&YMB::State().sound.menuSound);
    // The rows match the Action values shifted by one: cursor 0 gives kSelect, 1 gives kRetry and
    // 2 gives kEnd.
    action = cursor + 1;
    if (cursor == 0) YMB::State().shell.frameSkipFlag = 0;
  } else if (Pushed(Input::kUp)) {
    Play(&YMB::State().sound.cursorSound);
    // Wraps between first and 2. On stage 1 first is 1, so moving up from 1 reaches 0 and lands on
    // 2.
    if (--cursor < first) cursor = 2;
  } else if (Pushed(Input::kDown)) {
    Play(&YMB::State().sound.cursorSound);
    if (++cursor > 2) cursor = first;
  }
}

// Yes sets kEndConfirmed for postDraw(); no and cancel both go back to the menu with its cursor
// unchanged.
void GameoverScene::Impl::updateQuestion() {
  if (Pushed(Input::kStart)) {
    if (choice == 1) {
      state = kMenu;
    } else {
      Play(&YMB::State().sound.decideSound);
      action = kEndConfirmed;
      YMB::State().shell.frameSkipFlag = 0;
    }
  } else if (Pushed(Input::kCancel)) {
    state = kMenu;
  } else if (Pushed(Input::kLeft) || Pushed(Input::kRight)) {
    Play(&YMB::State().sound.cursorSound);
    // With two answers, left and right do the same: 0 becomes 1 and 1 becomes 0.
    choice ^= 1;
  }
}

void GameoverScene::Impl::drawPanel() {
  Draw::RectGraph(0, 0, 313, 480, 0, 0, panel_.handle(), 1, 0, 0);
  MenuTexts::DrawMarks(grid, 52, 96);
}

void GameoverScene::Impl::draw() {
  const int picture = picture_.handle();
  switch (previousState) {
    case kPicture:
      Draw::RectGraph(0, 0, 640, 480, 0, 0, picture, 0, 0, 0);
      break;
    case kReveal:
      YMB::State().shell.frameSkipFlag = 0;
      // No password before stage 2.
      Progress::MakePassword(grid, 1);
      Draw::RectGraph(0, 0, 640, 480, 0, 0, picture, 0, 0, 0);
      // A result of 1 from either half leaves at once, so the password music does not start.
      if (Draw::GameoverTransition(*this, 0) == 1) return;
      drawPanel();
      if (Draw::GameoverTransition(*this, 1) == 1) return;
      Sound::PlayBgm("pass_word", -1, -1.0f);
      break;
    case kMenu: {
      Draw::RectGraph(0, 0, 640, 480, 0, 0, picture, 0, 0, 0);
      drawPanel();
      // The bar follows the 25-pixel row pitch of the labels: cursor 2 gives 420, the row of the
      // end label.
      Draw::CursorBar(24, 370 + 25 * cursor, 48, 214, kBarMode);
      if (OffersSelect(YMB::State().stage.number)) MenuTexts::DrawLabel(text_.handle(), MenuTexts::kFirstLabel, 56, 370);
      MenuTexts::DrawLabel(text_.handle(), MenuTexts::kSecondLabel, 56, 395);
      MenuTexts::DrawLabel(text_.handle(), MenuTexts::EndLabelRow(), 56, 420);
      break;
    }
    default:
      Draw::RectGraph(0, 0, 640, 480, 0, 0, picture, 0, 0, 0);
      drawPanel();
      Draw::CursorBar(24, 410, 46 + 110 * choice, 100, kBarMode);
      MenuTexts::DrawLabel(text_.handle(), MenuTexts::kQuestion, 56, 380);
      MenuTexts::DrawLabel(text_.handle(), MenuTexts::kYesNo, 56, 410);
      break;
  }
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, kTransitionSpeed);
}

void GameoverScene::Impl::postDraw(int& result) {
  result = 0;
  // This local hides the member of the same name, which is why the question case below writes
  // this->state.
  auto& state = YMB::State();
  switch (action) {
    case kSelect:
      Stage::ResetPlayerState();
      finish(SceneId::SelectScene, true, false);
      state.player.lives = kLivesAfterGameOver;
      Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed);
      result = 1;
      return;
    case kRetry:
      Graphic::Release(text_.variable());
      Stage::ResetPlayerState();
      state.player.lives = kLivesAfterGameOver;
      state.stage.gameMode = GameMode::Ready;
      // NotLoaded makes MainScene::load() read the stage again and run its entry transition, so no
      // fade is run here.
      state.stage.loadState = StageLoadState::NotLoaded;
      finish(SceneId::MainScene, true, false);
      Graphic::Release(picture_.variable());
      Graphic::Release(panel_.variable());
      result = 1;
      return;
    case kEnd:
      this->state = kQuestion;
      // The question opens on no, so a second push of START goes back to the menu instead of
      // ending the game. The result stays 0 because the scene goes on.
      choice = 1;
      return;
    case kEndConfirmed:
      Graphic::Release(text_.variable());
      Stage::ResetPlayerState();
      // A running playback is marked as ended before the replay scene takes over; other modes are
      // left as they are.
      if (state.replay.mode == Replay::kPlayback) state.replay.mode = Replay::kPlaybackEnded;
      finish(SceneId::ReplayScene, true, false);
      state.replay.activeFlag = 0;
      Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed);
      result = 1;
      return;
    default:
      return;
  }
}

}  // namespace YMB
