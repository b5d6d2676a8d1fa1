/*
 * Runs the stage select screen, a 3 x 3 grid of cells with a sliding portrait of the stage under
 * the cursor. load counts the cleared stages first, because that count and flagD decide which
 * page, portraits and music are used. update moves the cursor or chooses a stage and advances the
 * counters that draw turns into blinking, scrolling and sliding. A choice finishes the scene in
 * update, but postDraw releases the resources, so the frame in between can still draw its
 * pictures.
 */
#include "scene/SelectScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/GraphicsState.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Music.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kCentreStage = 10;
constexpr int kSlideRest = 212;
constexpr int kSlideOut = 512;
constexpr int kSlideStep = 15;
constexpr int kBlinkWrap = 1000;
constexpr int kIntroInputAfter = 20;
constexpr int kIntroLast = 21;
constexpr int kCellWidth = 109;
constexpr int kCellHeight = 106;

// Stage numbers by cell, row by row. On the second page 0 marks a cell without a stage: the
// corners and the centre.
constexpr int kFirstPage[SelectScene::Impl::kCells] = {2, 3, 4, 5, 10, 6, 7, 8, 9};
constexpr int kSecondPage[SelectScene::Impl::kCells] = {0, 10, 0, 12, 0, 11, 0, 13, 0};

bool Pushed(int button) { return State().input.buttons[button] == Input::KEY_PUSH; }

bool IsCorner(int cell) { return cell == 0 || cell == 2 || cell == 6 || cell == 8; }

// The boss of stage s (2..9) gives weapon s - 1: its owned flag is the stage's cleared flag.
bool BossStageCleared(int stage) {
  // Holds for stages 2..9 only: stage 10 would read weapon 9, so callers handle the centre cell
  // before asking.
  return State().player.weaponRecords[static_cast<std::size_t>(stage - 1)].owned != 0;
}

bool LaterStageCleared(int stage) {
  const Progress::Flags& flags = State().shell.progressFlags;
  switch (stage) {
    case 10:
      return flags.cleared10 != 0;
    case 11:
      return flags.cleared11 != 0;
    case 12:
      return flags.cleared12 != 0;
    case 13:
      return flags.cleared13 != 0;
    default:
      // An empty cell also lands here as not cleared, which is why selectable rejects stage 0
      // first.
      return false;
  }
}

void Cell(int graph, int left, int top, int x, int y) {
  Draw::RectGraph(left, top, left + kCellWidth, top + kCellHeight, x, y, graph, 1, 0, 0);
}

}  // namespace

SelectScene::SelectScene() : SceneBase(std::make_shared<Impl>()) {}

int SelectScene::Impl::CellStage(int cell, bool secondPage) {
  if (cell < 0 || cell >= kCells) return 0;
  return secondPage ? kSecondPage[cell] : kFirstPage[cell];
}

int SelectScene::Impl::MovedCursor(int cursor, int direction) {
  const int column = cursor % 3;
  int moved = cursor;
  switch (direction) {
    case 0:
      // Left and right wrap within their row: left from cell 3 gives 5.
      moved = column == 0 ? cursor + 2 : cursor - 1;
      break;
    case 1:
      moved = column == 2 ? cursor - 2 : cursor + 1;
      break;
    case 2:
      moved = cursor - 3;
      break;
    default:
      moved = cursor + 3;
      break;
  }
  // Up and down wrap within their column: up from cell 1 gives -2 and then 7, down from cell 7
  // gives 10 and then 1.
  if (moved < 0) moved = std::max(0, moved + 9);
  if (moved > 8) moved = std::min(8, moved - 9);
  return moved;
}

int SelectScene::Impl::ClearedCount() {
  // The count starts at 1 and adds weapons 1 to 8, so it runs from 1 to 9.
  int count = 1;
  for (int weapon = 1; weapon <= 8; ++weapon)
    count += State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned != 0 ? 1 : 0;
  return count;
}

bool SelectScene::Impl::selectable(int cell) const {
  const int stage = CellStage(cell, secondPage);
  if (stage == 0) return false;
  if (secondPage) return !LaterStageCleared(stage);
  // The centre stage opens only when every boss stage on the first page is cleared.
  if (stage == kCentreStage) return clearedCount == kAllCleared;
  return !BossStageCleared(stage);
}

void SelectScene::Impl::load() {
  introCounter = 0;
  flash = false;
  cursor = kCentre;
  portraitSlide = kSlideRest;
  blinkCounter = 0;
  portraitIndex = 0;
  Stage::ResetPlayerState();
  // Old resources are released before this scene loads its own pictures. The count must follow,
  // since loadPortraits branches on it.
  System::ReleaseStageResources();
  clearedCount = ClearedCount();
  loadPortraits();

  const PlayerKind kind = State().player.kind;
  const bool openingShown = State().shell.progressFlags.flagD != 0;
  if (kind == PlayerKind::First) {
    frame_.load("data/common/graphic/system/select.bmp");
    background_.load("data/common/graphic/system/select_bg.bmp");
  } else if (kind == PlayerKind::Second) {
    frame_.load(openingShown ? "data/graphic/system/select_vd_g.bmp" : "data/graphic/system/select.bmp");
    background_.load(openingShown ? "data/graphic/system/select_bg_vd.bmp" : "data/graphic/system/select_bg_g.bmp");
  } else {
    frame_.load(openingShown ? "data/graphic/system/select_vd.bmp" : "data/graphic/system/select.bmp");
    background_.load(openingShown ? "data/graphic/system/select_bg_vd.bmp" : "data/graphic/system/select_bg.bmp");
  }
}

void SelectScene::Impl::loadPortraits() {
  const PlayerKind kind = State().player.kind;
  char path[64];
  secondPage = false;
  const char* music = "select";
  if (clearedCount < kAllCleared) {
    for (int stage = 2; stage <= 9; ++stage) {
      if (BossStageCleared(stage)) continue;
      std::snprintf(path, sizeof path, "data/common/graphic/select/chara%03d.bmp", stage);
      // Slot stage - 2 matches the index that moveCursor computes. Cleared stages load nothing, as
      // their portraits are not shown.
      portraits_[static_cast<std::size_t>(stage - 2)].load(path);
    }
  } else if (State().shell.progressFlags.flagD != 0) {
    // flagD is set when the centre stage is first chosen, so this page appears on later visits.
    secondPage = true;
    if (kind == PlayerKind::First) {
      portraits_[0].load("data/common/graphic/select/chara010.bmp");
    } else {
      for (int slot = 0; slot < 4; ++slot) {
        std::snprintf(path, sizeof path, "data/graphic/select/chara%03d.bmp", slot + 10);
        if (slot == 0 && kind == PlayerKind::Second) {
          portraits_[0].load("data/common/graphic/select/chara010_g.bmp");
        } else {
          portraits_[static_cast<std::size_t>(slot)].load(path);
        }
      }
      music = "select_vd";
    }
  } else {
    // With all bosses cleared only the centre can be chosen, so its portrait takes slot 0.
    portraits_[0].load("data/common/graphic/select/chara020.bmp");
  }
  Sound::PlayBgm(music, -1, -1.0f);
}

void SelectScene::Impl::update(int& result) {
  result = 0;
  leaveFlag = false;
  introDone = false;
  clearedCount = ClearedCount();
  // With all bosses cleared the first 21 updates ignore input while the intro runs.
  const bool waiting = clearedCount == kAllCleared && introCounter <= kIntroInputAfter;
  if (!waiting) {
    if (!Pushed(Input::kStart)) moveCursor();
    else if (frameCounter > 0) choose();
  }
  // From 212 to 512 in steps of 15 the slide takes 20 updates.
  portraitSlide = std::min(kSlideOut, portraitSlide + kSlideStep);
  if (++blinkCounter > kBlinkWrap) blinkCounter = 0;

  ++introCounter;
  if (clearedCount == kAllCleared) {
    if (introCounter <= kIntroLast) {
      // The counter has already been raised, so flashes come at 1, 6, 11, 16 and 21. The portrait
      // is held at its start until the intro ends.
      if (introCounter % 5 == 1) flash = true;
      portraitSlide = kSlideRest;
      return;
    }
    introDone = true;
  }
}

void SelectScene::Impl::moveCursor() {
  static constexpr int kDirections[4] = {Input::kLeft, Input::kRight, Input::kUp, Input::kDown};
  const int before = cursor;
  // Directions apply one after another, so left and up together go from cell 4 to 3 and then to 0.
  for (int direction = 0; direction < 4; ++direction) {
    if (!Pushed(kDirections[direction])) continue;
    const int moved = MovedCursor(cursor, direction);
    Sound::PlayEffect(-1, &State().sound.cursorSound, -1.0f);
    blinkCounter = 0;
    // The second page has no corner cells.
    if (!(secondPage && IsCorner(moved))) cursor = moved;
  }
  // A refused move, or two that cancel out, leaves the portrait where it is instead of sliding it
  // in again.
  if (cursor == before) return;
  const int stage = CellStage(cursor, secondPage);
  // The centre of the second page gives 0 - 10 = -10, an index that drawPortrait rejects.
  portraitIndex = secondPage ? stage - 10 : (clearedCount == kAllCleared ? 0 : stage - 2);
  portraitSlide = kSlideRest;
}

void SelectScene::Impl::choose() {
  if (!selectable(cursor)) return;
  const int stage = CellStage(cursor, secondPage);
  Sound::PlayEffect(-1, &State().sound.decideSound, -1.0f);
  State().stage.number = stage;
  leaveFlag = true;
  SceneId next = SceneId::DecisionScene;
  Progress::Flags& flags = State().shell.progressFlags;
  // The first choice of the centre stage goes through VdStartScene. flagD is set at once, so later
  // choices go straight to DecisionScene.
  if (stage == kCentreStage && flags.flagD == 0) {
    next = SceneId::VdStartScene;
    flags.flagD = 1;
  }
  finish(next, true, false);
  State().shell.frameSkipFlag = 0;
  // Puts the portrait fully in place for the last frame, even if the choice came during the slide.
  portraitSlide = kSlideOut;
}

void SelectScene::Impl::draw() {
  Draw::RectGraph(0, 0, 360, 480, 0, 0, background_.handle(), 0, 0, 0);
  drawRightStrip();
  drawPortrait();
  drawCells();
  if (blinkCounter % 20 < 10) {
    Draw::RectGraph(0, 0, 107, 103, 116 * (cursor % 3) + 7, 118 * (cursor / 3) + 70, State().graphics.cursor, 1, 0, 0);
  }
  if (flash) {
    Draw::FillScreen(255, 255, 255);
    // Cleared by the drawing itself, so one request whitens one drawn frame.
    flash = false;
  }
  if (frameCounter == 0) {
    if (secondPage) Draw::ScreenTransition(Draw::kNoiseIn, *this, 10);
    else Draw::ScreenTransition(Draw::kThreeBands, *this, 35);
  }
}

void SelectScene::Impl::drawRightStrip() {
  const int graph = background_.handle();
  // The strip scrolls two rows per update through 480 rows. It shares the blink counter, so a
  // direction push also restarts the scroll.
  const int c = 2 * (blinkCounter % 240);
  if (c < 240) {
    Draw::RectGraph(360, c, 640, c + 240, 360, 0, graph, 0, 0, 0);
    Draw::RectGraph(360, c, 640, c + 240, 360, 240, graph, 0, 0, 1);
  } else {
    // At c = 300 rows 300..480 fill y 0..180 and the wrapped rows 0..60 fill y 180..240; the lower
    // half mirrors this.
    Draw::RectGraph(360, c, 640, 480, 360, 0, graph, 0, 0, 0);
    Draw::RectGraph(360, 0, 640, c - 240, 360, 480 - c, graph, 0, 0, 0);
    // The mirror of both pieces: the wrapped rows below the middle line too,
    // or the band from 240 down to c stays undrawn.
    Draw::RectGraph(360, 0, 640, c - 240, 360, 240, graph, 0, 0, 1);
    Draw::RectGraph(360, c, 640, 480, 360, c, graph, 0, 0, 1);
  }
}

void SelectScene::Impl::drawPortrait() {
  const int stage = CellStage(cursor, secondPage);
  bool shown = selectable(cursor);
  // The first character sees the portrait on any cell that has a stage, cleared or not.
  if (secondPage && State().player.kind == PlayerKind::First) shown = stage != 0;
  const int slots = secondPage ? 4 : kCells;
  if (!shown || portraitIndex < 0 || portraitIndex >= slots) return;
  // Opacity grows with the slide, from 0.1 at 212 to 1.0 at 512.
  const float alpha = std::min(1.0f, static_cast<float>(portraitSlide - kSlideRest) * 0.003f + 0.1f);
  Draw::SetBlendAlpha(ALPHA_NORMAL, alpha);
  Draw::RectGraph(0, 32, 512, 512, 640 - portraitSlide, 0, portraits_[static_cast<std::size_t>(portraitIndex)].handle(),
                  1, 0, 0);
  Draw::ResetBlend();
}

void SelectScene::Impl::drawCells() {
  // The first character keeps the look of the first page even when the cursor follows the second
  // page's layout.
  const bool secondPageDrawn = secondPage && State().player.kind != PlayerKind::First;
  for (int cell = 0; cell < kCells; ++cell) {
    const int x = 116 * (cell % 3) + 6, y = 118 * (cell / 3) + 69;
    const int stage = CellStage(cell, secondPage);
    bool shown;
    if (secondPageDrawn) {
      if (IsCorner(cell)) continue;
      shown = cell != kCentre && !LaterStageCleared(stage);
    } else if (cell == kCentre) {
      // The centre cell appears only after the intro, which runs only when all bosses are cleared.
      shown = introDone;
    } else {
      // Asks for the first page's stage explicitly, because stage may come from the second page
      // here.
      shown = !BossStageCleared(CellStage(cell, false));
    }
    // A hidden cell copies the background from its own position, over whatever the portrait drew
    // there.
    if (shown) Cell(frame_.handle(), kCellWidth * (cell % 3), kCellHeight * (cell / 3), x, y);
    else Cell(background_.handle(), x, y, x, y);
  }
}

void SelectScene::Impl::postDraw(int& result) {
  result = 0;
  if (!leaveFlag) return;
  System::ReleaseStageResources();
  // The result is 1 only on the frame in which a stage was chosen.
  result = 1;
}

}  // namespace YMB
