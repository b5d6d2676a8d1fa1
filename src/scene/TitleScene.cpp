/*
 * Runs the menu in two halves: update() moves the cursor and records a choice in action or
 * quitFlag, and postDraw() carries it out. While either is set, update() reads no further input,
 * though the world and the animation still step. A choice that leaves the scene stays pending for
 * as long as the screen transition returns 1, so its code is entered again on the next postDraw().
 * Opening or closing a sub-menu finishes in one call and only sets up the slide that the animation
 * then plays. Pictures, music and world effects all depend on the player kind.
 */
#include "scene/TitleScene.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/FrameTiming.h"
#include "app/QuitRequest.h"
#include "app/Version.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Music.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "platform/Kit.h"
#include "scene/StageJump.h"
#include "world/ICtxEnemy.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kTransitionSpeed = 5;
// Two counts short of kEntryFrames, so a skipped entry still passes through its last steps before
// input opens.
constexpr int kSkipEntryBelow = 48;
constexpr int kFirstJumpStage = StageJump::kFirstStage;
constexpr int kLastJumpStage = StageJump::kLastStage;
// Must stay the last index of the main page: choose() and the stage-jump shortcut both compare the
// cursor with it.
constexpr int kExitEntry = 5;
constexpr int kFirstJumpWeapon = 1;
constexpr int kLastJumpWeapon = 11;

// Kind 2's snow: particle 107 with parameters 200..203, so many of each.
constexpr int kSnowKind = 107;
constexpr int kSnowPriority = 4;
constexpr int kSnowScreenHeight = 479;
struct SnowLayer {
  int parameter, count;
};
constexpr SnowLayer kSnowLayers[] = {{200, 30}, {201, 15}, {202, 7}, {203, 2}};

// Kind 1's sparks, kind 2's snow effect, and kind 2's background layer rates.
constexpr int kTitleSparks = 3;
constexpr int kTitleSnowEffect = 2;
constexpr float kLongLayerRate = 9.0f;
constexpr float kMiddleLayerRate = 4.0f;

bool Pushed(int button) { return State().input.buttons[button] == Input::KEY_PUSH; }

void PlayCommonSound(int* variable) { Sound::PlayEffect(-1, variable, -1.0f); }

// Wraps value into first..last.
int Wrapped(int value, int first, int last) {
  // Goes to the opposite end rather than taking a remainder, which suits steps of one: with
  // 10..17, 9 gives 17 and 18 gives 10.
  if (value < first) return last;
  if (value > last) return first;
  return value;
}

}  // namespace

TitleScene::TitleScene() : SceneBase(std::make_shared<Impl>()) {}

void TitleScene::Impl::load() {
  GameState& state = State();
  state.replay.header.versionCode = Start::kVersionCode;
  // Comes ahead of loadPictures() and startWorld(), which both branch on player.kind.
  Start::ChangePlayerKind(game->chosenKind);
  state.replay.frameCounter = 0;
  state.replay.stageCount = 0;
  Stage::ResetWeapons();
  Stage::ResetGameState();

  logoAlpha = 0.0f;
  page = kMainPage;
  cursor = 0;
  action = kNoAction;
  entryCounter = 0;
  itemLevels.fill(0.0f);
  subEntryLevel = 0.0f;
  pulseCounter = 0;
  slideCounter = 0;
  // 1 is the rest position: the drawing shifts the entries by (1 - slidePosition) * 100 pixels,
  // here 0.
  slidePosition = 1.0f;
  slideState = 0;
  quitFlag = false;
  helpAlpha = -0.5f;
  entriesShown = EntriesShown::Hidden;
  slideProgress = 0.0f;
  helpLineOpacity = 0.0f;

  loadPictures();
  jumpStage = 0;
  // The world has to be started before startWorld(), which writes its stage data and layer rates
  // and creates effects in it.
  world_->startDemoWorld();
  startWorld();
}

void TitleScene::Impl::loadPictures() {
  switch (State().player.kind) {
    case PlayerKind::First: {
      const std::string folder = "data/common/graphic/title/";
      background_.load((folder + "title_back.bmp").c_str());
      logoUnder_.load((folder + "title_logo_under.bmp").c_str());
      logoAdd_.load((folder + "title_logo_add.bmp").c_str());
      logo_.load((folder + "title_logo.bmp").c_str());
      entrySheets_[0].load((folder + "title_menu.bmp").c_str());
      entrySheets_[1].load((folder + "title_menu_2.bmp").c_str());
      char path[64];
      for (int picture = 0; picture < kPetalPictures; ++picture) {
        // File numbers start at 1, so pictures 0..13 load flower01.bmp to flower14.bmp.
        std::snprintf(path, sizeof path, "data/common/graphic/title/flower%02d.bmp", picture + 1);
        petalPictures_[static_cast<std::size_t>(picture)].load(path);
        // Each picture seeds three petals, drawn in the picture's order.
        for (int k = 0; k < kPetalCount / kPetalPictures; ++k) {
          // With 42 petals and 14 pictures, picture 5 owns petals 15..17. drawPetals() divides the
          // index by the same 3 to find the picture again, so the two must change together.
          Petal& petal = petals[static_cast<std::size_t>(picture * (kPetalCount / kPetalPictures) + k)];
          seedPetal(petal, picture, std::nullopt);
        }
      }
      break;
    }
    // No logo is loaded for this kind, and drawLogo() draws none for it.
    case PlayerKind::Second:
      background_.load("data/graphic/title/title_back_g.bmp");
      entrySheets_[0].load("data/graphic/title/title_menu_g.bmp");
      entrySheets_[1].load("data/graphic/title/title_menu_2_g.bmp");
      effect_.load("data/common/graphic/effect/spark.bmp");
      break;
    case PlayerKind::Third:
      background_.load("data/graphic/title/title_back.bmp");
      logoUnder_.load("data/graphic/title/title_logo_under.bmp");
      logo_.load("data/graphic/title/title_logo.bmp");
      entrySheets_[0].load("data/graphic/title/title_menu.bmp");
      entrySheets_[1].load("data/graphic/title/title_menu_2.bmp");
      effect_.load("data/common/graphic/effect/snow.bmp");
      break;
  }
  fade_.load("data/common/graphic/effect/fade.bmp");
}

// x by the picture's half of the screen, then y, rise and spin: the draws in
// this order. Only the seed at load draws y (no height given); a petal
// seeded again comes back in at the given height.
void TitleScene::Impl::seedPetal(Petal& petal, int picture, std::optional<int> y) {
  // Integer division splits the pictures in two: 0..6 start from x = -32 and 7..13 from x = 418,
  // each plus the random part.
  petal.x = KitRandom(189) + (picture / 7) * 450 - 32;
  petal.y = y ? *y : KitRandom(479);
  petal.rise = KitRandom(7) + 2;
  petal.spin = KitRandom(63) - 32;
  petal.angle = 0.0f;
}

void TitleScene::Impl::startWorld() {
  switch (State().player.kind) {
    case PlayerKind::First:
      Sound::PlayBgm("title", -1, -1.0f);
      break;
    case PlayerKind::Second:
      Sound::PlayBgm("stage010", -1, -1.0f);
      world_->stageData().gimmicks.sparks.level = kTitleSparks;
      break;
    case PlayerKind::Third: {
      Sound::PlayBgm("boss_welm", -1, -1.0f);
      world_->stageData().snowEffect = kTitleSnowEffect;
      world_->backgroundLayers().longLayer.rate = kLongLayerRate;
      world_->backgroundLayers().middleLayer.rate = kMiddleLayerRate;
      // Creates 30 + 15 + 7 + 2 = 54 effects, each at x 0 with its own random height.
      for (const SnowLayer& layer : kSnowLayers)
        for (int k = 0; k < layer.count; ++k)
          world_->createEffect({.kind = kSnowKind,
                                .at = {0, KitRandom(kSnowScreenHeight)},
                                .parameter = layer.parameter,
                                .priority = kSnowPriority});
      break;
    }
  }
}

void TitleScene::Impl::leave() {
  leaveReleasingResources();
  world_->killAllTasks();
}

void TitleScene::Impl::update(int& result) {
  result = 0;
  // A pending choice locks the input, so a second press cannot replace it while a transition runs.
  if (action == kNoAction && !quitFlag) {
    if (entryCounter < kEntryFrames) {
      // A push at count 10 jumps to 48, while one at 48 or 49 changes nothing. The push is used up
      // here and does not also choose an entry, because the menu is read only in the other branch.
      if (Pushed(Input::kStart) && entryCounter < kSkipEntryBelow) entryCounter = kSkipEntryBelow;
    } else {
      readMenuInput();
    }
  }
  stepWorld();
  stepAnimation();
  if (action != kNoAction || quitFlag) State().shell.frameSkipFlag = 0;
}

void TitleScene::Impl::readMenuInput() {
  // The cursor reaches 5 only on the main page and stays there on the stage-jump page, so PAUSE
  // pressed again on that page puts the stage back to 10.
  if (Pushed(Input::kPause) && cursor == kExitEntry) {
    page = kStageJumpPage;
    jumpStage = kFirstJumpStage;
  }
  if (Pushed(Input::kStart) || Pushed(Input::kOk)) choose();
  // Read after the choice, so cancel pressed in the same frame as OK on a sub-menu replaces the
  // start with a close.
  if (Pushed(Input::kCancel)) {
    if (page == kFirstSubMenu || page == kSecondSubMenu) action = kCloseSubMenu;
    else if (page == kStageJumpPage) page = kMainPage;
  }
  // Returns before the cursor moves: here up and down change the stage, and the cursor must remain
  // on the exit entry.
  if (page == kStageJumpPage) {
    if (Pushed(Input::kUp)) jumpStage = Wrapped(jumpStage - 1, kFirstJumpStage, kLastJumpStage);
    if (Pushed(Input::kDown)) jumpStage = Wrapped(jumpStage + 1, kFirstJumpStage, kLastJumpStage);
    // There are two modes, so left and right do the same; both pushed in one frame still toggle
    // once.
    if (Pushed(Input::kLeft) || Pushed(Input::kRight)) storyToggle ^= 1;
    return;
  }
  if (Pushed(Input::kUp)) moveCursor(-1);
  if (Pushed(Input::kDown)) moveCursor(1);
}

void TitleScene::Impl::choose() {
  // Leaves the chosen entry's level alone, sets the others to half and ends any slide in progress.
  const auto dropOthers = [&](int kept) {
    for (int entry = 0; entry < kEntryCount; ++entry)
      if (entry != kept) itemLevels[static_cast<std::size_t>(entry)] = 0.5f;
    slideState = 0;
  };
  switch (page) {
    case kMainPage: {
      // Indexed by the cursor, so the order must follow the entries on screen. The exit slot is a
      // filler, since exit sets quitFlag instead.
      static constexpr int kMainActions[kEntryCount] = {kOpenFirstSubMenu, kOpenSecondSubMenu, kPassword,
                                                        kReplayList,       kOptions,           kNoAction};
      if (cursor == kExitEntry) quitFlag = true;
      else action = kMainActions[cursor];
      // Entries 0 and 1 open sub-menus and keep their levels, as openSubMenu() reads the chosen
      // one for the heading.
      if (cursor >= 2) dropOthers(cursor);
      break;
    }
    case kFirstSubMenu:
    case kSecondSubMenu:
      // The page decides about the opening and the cursor about the story: the second sub-menu
      // with cursor 1 gives kStartWithOpeningStory.
      if (page == kFirstSubMenu) action = cursor == 0 ? kStartSkippingOpening : kStartSkippingOpeningStory;
      else action = cursor == 0 ? kStartWithOpening : kStartWithOpeningStory;
      originEntry = cursor;
      dropOthers(cursor);
      logoAlpha = 1.0f;
      break;
    case kStageJumpPage:
      for (int weapon = kFirstJumpWeapon; weapon <= kLastJumpWeapon; ++weapon)
        State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned = 1;
      action = kStartAtStage;
      break;
    default:
      break;
  }
}

void TitleScene::Impl::moveCursor(int step) {
  // Six entries on the main page, two on a sub-menu; the stage-jump page does not get here.
  const int last = page == kMainPage ? kEntryCount - 1 : 1;
  cursor = Wrapped(cursor + step, 0, last);
  PlayCommonSound(&State().sound.cursorSound);
  pulseCounter = 0;
  slideCounter = 0;
  itemLevels[static_cast<std::size_t>(cursor)] = 1.0f;
  helpAlpha = -0.5f;
}

void TitleScene::Impl::postDraw(int& result) {
  result = 0;
  switch (action) {
    case kReplayList:
    case kOptions:
    case kPassword: {
      PlayCommonSound(&State().sound.menuSound);
      if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
      // Worked out before action is cleared below, because the scene depends on it.
      const SceneId next = action == kReplayList ? SceneId::ReplayScene
                           : action == kOptions  ? SceneId::ConfigScene
                                                 : SceneId::ContinueScene;
      cursor = 0;
      action = kNoAction;
      finish(next, true, false);
      return;
    }
    case kStartSkippingOpening:
    case kStartSkippingOpeningStory:
    case kStartWithOpening:
    case kStartWithOpeningStory:
    case kStartAtStage:
      startGame();
      return;
    case kOpenFirstSubMenu:
    case kOpenSecondSubMenu:
      openSubMenu();
      return;
    case kCloseSubMenu:
      closeSubMenu();
      return;
    default:
      break;
  }
  if (quitFlag) {
    // The quitting frame is stepped and drawn once more under the fade.
    stepAnimation();
    draw();
    // quitFlag stays set while this returns 1, so the quit is requested only on a later pass, once
    // the transition has ended.
    if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
    System::RequestQuit();
  }
}

void TitleScene::Impl::startGame() {
  Progress::Flags& flags = State().shell.progressFlags;
  // Everything from here to the transition runs again on each pass that returns 1, so the flags
  // are set to fixed values rather than counted. Steps that must happen once, such as starting the
  // recording, belong after it.
  progressHook();
  if (action == kStartSkippingOpeningStory || action == kStartWithOpeningStory ||
      (action == kStartAtStage && storyToggle != 0))
    flags.storyMode = 1;
  if (action == kStartWithOpening || action == kStartWithOpeningStory) flags.flagB = 1;
  PlayCommonSound(&State().sound.decideSound);
  if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, kTransitionSpeed) == 1) return;
  Replay::StartRecording();
  if (action == kStartAtStage && storyToggle == 0) flags.storyMode = 0;
  // The progress as the game begins, before a stage jump's flags.
  int startProgress = getProgress();
  // For a stage jump this also writes the stage number and progress flags, so it must follow
  // getProgress().
  const SceneId next = gameStartScene();
  if (action == kStartAtStage) startProgress = StageJump::WithStage(startProgress, jumpStage);
  Replay::SetStartProgress(startProgress);
  finish(next, true, false);
  cursor = 0;
  action = kNoAction;
}

// Const for the scene only: a stage jump changes the shared game state through StageJump::Begin().
SceneId TitleScene::Impl::gameStartScene() const {
  switch (action) {
    case kStartWithOpening:
    case kStartWithOpeningStory:
      return SceneId::OpeningScene;
    case kStartAtStage:
      break;
    default:
      return SceneId::SelectScene;
  }
  return StageJump::Begin(jumpStage);
}

void TitleScene::Impl::openSubMenu() {
  PlayCommonSound(&State().sound.menuSound);
  // Saves the level of the entry under the cursor for the sub-menu's heading; it must be read
  // before the cursor goes to 0.
  subEntryLevel = itemLevels[static_cast<std::size_t>(cursor)];
  originEntry = cursor;
  previousPage = kMainPage;
  page = action == kOpenFirstSubMenu ? kFirstSubMenu : kSecondSubMenu;
  cursor = 0;
  action = kNoAction;
  pulseCounter = 0;
  slideCounter = 0;
  slideState = 2;
  helpAlpha = -0.5f;
}

void TitleScene::Impl::closeSubMenu() {
  PlayCommonSound(&State().sound.jumpSound);
  subEntryLevel = 0.7f;
  originEntry = cursor;
  // Returns to the entry that opened the sub-menu: page 1 gives entry 0, page 2 gives entry 1.
  // Both this and previousPage need the old page, so page changes after them.
  cursor = page - 1;
  // The drawing turns this into the heading's offset, (1 - previousPage) rows: none for page 1,
  // and 24 pixels up for page 2 when the slide begins.
  previousPage = page;
  page = kMainPage;
  action = kNoAction;
  pulseCounter = 0;
  slideCounter = 0;
  slideState = -2;
  helpAlpha = -0.5f;
}

}  // namespace YMB
