/*
 * Steps the replay scene's state machine, which serves both the save list and the replay list.
 * load() settles the replay mode, and saveMode() derives from it which of the two is shown.
 * update() passes each frame to the handler of the current state, and the handlers move on by
 * assigning state; kLeaving, kStarting, kOpeningWindow and kSaving have no handler there. Page,
 * row, listing and the name being entered live in the shared ReplayState, so page and row survive
 * a playback.
 */
#include "scene/replay/ReplayScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/FrameTiming.h"
#include "app/draw/OnScreenMessages.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayList.h"
#include "app/replay/ReplayMessages.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "scene/replay/PlaybackStart.h"
#include "world/events/StageEvents.h"

namespace YMB {

namespace ReplayNames {

// Two blanks follow each alphabet, which is why the lower case starts at 28: position 30 gives
// 'c', 58 gives '/' and 72 gives '9'.
char CharacterAt(int c) {
  if (c >= 0 && c <= 25) return static_cast<char>('A' + c);
  if (c >= 28 && c <= 53) return static_cast<char>('a' + c - 28);
  if (c >= 56 && c <= 62) return ",./_-!?"[c - 56];
  if (c >= 63 && c <= kLastCharacter) return static_cast<char>('0' + c - 63);
  if (c == 26 || c == 27 || c == 54 || c == 55) return ' ';
  return '\0';
}

namespace {
bool Unused(int c) { return c >= 73 && c <= 76; }
}  // namespace

// The two back fields and the four done fields each act as one stop, so 78 goes to 72 and 83 to
// 79. Elsewhere the row wraps: 63 goes to 83 and 21 to 41.
int MoveLeft(int c) {
  if (c == 77 || c == 78) c = 72;
  else if (c >= kDoneFirst) c = kForward;
  else if (c % kColumns == 0) c += kColumns - 1;
  else --c;
  if (c < 0) c = 83;
  if (Unused(c)) c = 72;
  return c;
}

int MoveRight(int c) {
  if (c == 77 || c == 78) c = kForward;
  else if (c >= kDoneFirst) c = 63;
  else if (c % kColumns == kColumns - 1) c -= kColumns - 1;
  else ++c;
  if (c > 83) c = 63;
  if (Unused(c)) c = 78;
  return c;
}

// Moving up from the top row wraps to the bottom one: 5 goes to 68. Columns 10 to 13 would meet
// the gap there, so 10 goes to 73 and then one row further up, to 52.
int MoveUp(int c) {
  c = c - kColumns < 0 ? c + 3 * kColumns : c - kColumns;
  if (c > 83) c -= kColumns;
  if (Unused(c)) c -= kColumns;
  if (c < 0) c += kGridSize;
  if (c > 83) c -= kColumns;
  return c;
}

int MoveDown(int c) {
  c = c + kColumns > 83 ? c - 3 * kColumns : c + kColumns;
  if (c < 0) c += kColumns;
  // The gap is skipped before the wrap is tested: 52 goes to 73, then to 94, and the next line
  // takes off 84 to reach 10 in the top row. In the other order 94 would stay outside the grid.
  if (Unused(c)) c += kColumns;
  if (c > 83) c -= kGridSize;
  if (c < 0) c += kColumns;
  return c;
}

}  // namespace ReplayNames

namespace {

// Counted in updates: a push acts at once, the same button held acts again 20 updates later and
// then every second update, since update() lowers the counter after the handler has run.
constexpr int kHeldRepeat = 2;
constexpr int kPushRepeat = 20;

bool Pushed(int button) { return State().input.buttons[static_cast<std::size_t>(button)] == Input::KEY_PUSH; }
bool Held(int button) { return State().input.buttons[static_cast<std::size_t>(button)] == Input::KEY_HOLD; }
void Play(int* sound) { Sound::PlayEffect(-1, sound, -1.0f); }

ReplayState& Replays() { return State().replay; }
const Replay::ListingRow& RowAt(int row) { return Replays().listing[static_cast<std::size_t>(std::clamp(row, 0, 14))]; }

// The screen picture of the player kind in play.
std::string PicturePath(const char* name) {
  const std::string file = name;
  switch (State().player.kind) {
    case PlayerKind::First: return "data/common/graphic/system/" + file;
    case PlayerKind::Second: return "data/graphic/system/" + file.substr(0, file.size() - 4) + "_g.bmp";
    case PlayerKind::Third: break;
  }
  return "data/graphic/system/" + file;
}

}  // namespace

ReplayScene::ReplayScene() : SceneBase(std::make_shared<Impl>()) {}

bool ReplayScene::Impl::saveMode() const { return Replays().mode == Replay::kRecording; }

void ReplayScene::Impl::load() {
  ReplayState& replay = Replays();
  Sound::StopAll(1);
  brightness = 1.0f;
  windowAlpha = 0.0f;
  nameFull = false;
  state = kList;
  startIndex = windowScroll = scrollSpeed = repeatCounter = 0;
  // Must precede the first saveMode() call, which knows kRecording alone; a stopped recording
  // would otherwise take the replay list's branch.
  if (replay.mode == Replay::kRecordingStopped) replay.mode = Replay::kRecording;
  if (replay.mode == Replay::kPlaybackEnded) {
    // Back from a playback: the list as it was left, in the user's own kind.
    replay.mode = Replay::kNone;
    Replay::CloseFile();
    std::remove(Replay::kCacheFile);
    // PlaceAtStageRecord() kept this kind aside. It has to be back before the music choice and
    // PicturePath() below read the player kind.
    if (replay.keptPlayerKind) Start::ChangePlayerKind(*replay.keptPlayerKind);
    replay.keptPlayerKind.reset();
  } else {
    replay.currentPage = 0;
    replay.currentRow = 0;
  }
  cursor = replay.currentRow;
  if (replay.mode == Replay::kNone) Sound::PlayBgm(State().player.kind == PlayerKind::Second ? "replay_g" : "replay", -1, 1.0f);
  replay.seekFlag = 0;
  error_.load("data/common/sound/error.wav");
  if (saveMode()) {
    Graphic::Load(PicturePath("replay02.bmp").c_str(), &replay.listBackground);
  } else {
    Graphic::Load(PicturePath("replay01.bmp").c_str(), &replay.listBackground);
    window_.load("data/common/graphic/system/replay_win.bmp");
    shade_.load("data/common/graphic/system/replay_black.bmp");
    Stage::ResetWeapons();
    Stage::ResetGameState();
  }
  Graphic::Load("data/common/graphic/system/menugauge.bmp", &replay.weaponIcons);
  if (replay.mode == Replay::kNone) {
    Replay::LoadListing(replay.currentPage, -1);
    rowsOnPage_ = Replay::ListFiles(replay.currentPage);
    if (RowAt(0).frames <= 0) cursor = kBackField;
  } else if (saveMode()) {
    relistSlots();
    std::remove(Replay::kTemporaryFile);
  }
}

// The save screen lists the fifteen slots themselves.
void ReplayScene::Impl::relistSlots() {
  Replay::LoadListing(-2, -1);
  rowsOnPage_ = Replay::kSlotCount;
}

void ReplayScene::Impl::update(int& result) {
  result = 0;
  ReplayState& replay = Replays();
  if (replay.mode == Replay::kRecordingImpossible) {
    cursor = 0;
    state = kList;
    replay.activeFlag = 0;
    finish(SceneId::TitleScene, true, false);
    replay.mode = Replay::kNone;
    Draw::ScreenTransition(Draw::kFadeToBlack, *this, 5);
    result = 1;
    return;
  }
  // Set anew on each update, so a relist asked for by a handler lasts until the next one. This has
  // to stay ahead of the switch, or it would wipe that request.
  relist = frameCounter == 0 && replay.mode < Replay::kRecordingStopped;
  switch (state) {
    case kList: updateList(); break;
    case kStageWindow: updateStageWindow(); break;
    case kNameEntry: updateNameEntry(); break;
    case kOverwrite: updateOverwrite(); break;
    default: break;
  }
  if (repeatCounter > 0) --repeatCounter;
  if (state == kSaving) State().shell.frameSkipFlag = 0;
}

bool ReplayScene::Impl::moved(int button) {
  if (Pushed(button)) {
    repeatCounter = kPushRepeat;
    return true;
  }
  if (Held(button) && repeatCounter == 0) {
    repeatCounter = kHeldRepeat;
    return true;
  }
  return false;
}

void ReplayScene::Impl::updateList() {
  ReplayState& replay = Replays();
  const bool anyEntry = saveMode() || Replay::ListFiles(-1) > 0;
  if (anyEntry) {
    int delta = 0;
    if (moved(Input::kUp)) delta = -1;
    else if (moved(Input::kDown)) delta = 1;
    else if (moved(Input::kLeft)) delta = -5;
    else if (moved(Input::kRight)) delta = 5;
    if (delta != 0) {
      Play(&State().sound.cursorSound);
      moveInList(delta);
    }
  }
  // Choosing is shut off on frame 0, so a button still counted as pushed when the scene opens does
  // not pick a row.
  if (frameCounter > 0) chooseInList();
  replay.currentRow = cursor;
}

void ReplayScene::Impl::moveInList(int delta) {
  const int from = cursor;
  cursor += delta;
  if (saveMode()) {
    if (cursor < 0) cursor = from == 0 ? kBackField : 0;
    if (cursor > kBackField) cursor = from == kBackField ? 0 : kBackField;
    return;
  }
  ReplayState& replay = Replays();
  const int total = Replay::ListFiles(-1);
  const int lastPage = std::max(0, (total - 1) / Replay::kRowsPerPage);
  int page = replay.currentPage;
  const int count = Replay::ListFiles(page);
  // Up from the back field: with 3 rows on the page, 15 - 1 = 14 names no row, so the cursor goes
  // to row 2, the last one.
  if (delta < 0 && cursor >= count && cursor < kBackField) cursor = count - 1;
  if (delta > 0 && from < count && cursor > count - 1 && page < lastPage) {
    // On past the page's last row into the next page.
    cursor -= count;
    ++page;
  } else if (delta < 0 && cursor < 0 && from >= 0 && page > 0 && from < kBackField) {
    // The row is counted from the end of the page before: row 2 less 5 is -3, and with 15 rows
    // there it becomes row 12.
    --page;
    cursor += Replay::ListFiles(page);
  } else if (delta < 0 && cursor < 0 && from == 0 && page == 0) {
    page = lastPage;
    cursor = kBackField;
  }
  if (cursor < 0) cursor = 0;
  // Counted again because page may have changed. Beyond the back field the cursor starts over on
  // page 0; past the last row it goes to the back field, so with 3 rows 2 + 1 becomes 15.
  const int rows = Replay::ListFiles(page);
  if (cursor > kBackField) cursor = from <= kBackField ? 0 : kBackField, page = cursor == 0 ? 0 : page;
  else if (cursor >= rows && cursor != kBackField) cursor = kBackField;
  if (page != replay.currentPage) {
    replay.currentPage = page;
    Replay::LoadListing(page, -1);
    relist = true;
  }
  rowsOnPage_ = Replay::ListFiles(replay.currentPage);
}

void ReplayScene::Impl::chooseInList() {
  ReplayState& replay = Replays();
  if (Pushed(Input::kStart) || Pushed(Input::kOk)) {
    if (cursor == kBackField) {
      Play(&State().sound.menuSound);
      windowAlpha = 0.0f;
      state = kLeaving;
    } else if (saveMode()) {
      Play(&State().sound.menuSound);
      state = kOverwrite;
      choice = 1;
      replay.header.name.fill(' ');
    } else if (RowAt(cursor).frames <= 0) {
      Play(error_.variable());
      // A listed file that did not read is told, not left as a silent row.
      if (cursor < rowsOnPage_ && !RowAt(cursor).path.empty()) System::DrawWarning(100, "%s", Replay::Messages::kInflateFailed);
    } else {
      Play(&State().sound.menuSound);
      state = kOpeningWindow;
      startIndex = 0;
      // This is the resting scroll for start index 0; updateStageWindow() measures from 28 *
      // startIndex - 112.
      windowScroll = -112;
      Replay::LoadListing(replay.currentPage, cursor);
      Replay::DrawStageTimes(*this, cursor);
      State().shell.frameSkipFlag = 0;
    }
    return;
  }
  if (!Pushed(Input::kCancel)) return;
  Play(&State().sound.jumpSound);
  if (cursor == kBackField) {
    state = kLeaving;
    windowAlpha = 0.0f;
    State().shell.frameSkipFlag = 0;
    return;
  }
  // The first cancel goes to the back field, on the last page in the replay list; a second one,
  // now on that field, leaves.
  cursor = kBackField;
  if (saveMode()) return;
  const int lastPage = std::max(0, (Replay::ListFiles(-1) - 1) / Replay::kRowsPerPage);
  if (lastPage != replay.currentPage) {
    replay.currentPage = lastPage;
    Replay::LoadListing(lastPage, -1);
    relist = true;
  }
}

// Stage records exist up to the recording's stage index, and never past the
// seventeenth.
int ReplayScene::Impl::lastStartIndex() const {
  return std::clamp(RowAt(cursor).stageCount, 0, Replay::kStageRecordCount - 1);
}

int ReplayScene::Impl::startValue() const { return PlaybackStart::PositionValue(RowAt(cursor).progress, startIndex); }

void ReplayScene::Impl::updateStageWindow() {
  int minimumSpeed = 0;
  if (moved(Input::kLeft)) startIndex -= 5, minimumSpeed = 15;
  else if (moved(Input::kRight)) startIndex += 5, minimumSpeed = 15;
  else if (moved(Input::kUp)) startIndex -= 1, minimumSpeed = 3;
  else if (moved(Input::kDown)) startIndex += 1, minimumSpeed = 3;
  if (minimumSpeed != 0) {
    startIndex = std::clamp(startIndex, 0, lastStartIndex());
    Play(&State().sound.cursorSound);
    // The speed is a tenth of the distance left, but at least the minimum: index 10 with the
    // scroll still at -112 is 280 away and gives 28, while one step down, 28 away, gives 3 rather
    // than 2. The index must be clamped first.
    scrollSpeed = std::max(minimumSpeed, std::abs(28 * startIndex - windowScroll - 112) / 10);
  }
  if (Pushed(Input::kStart) || Pushed(Input::kOk)) {
    setProgress(RowAt(cursor).progress);
    const int value = startValue();
    // A first record with all eight weapons and neither kFlagBBit nor kFlagCBit counts 9, so its
    // index 0 may start and 1 to 3 are refused, with the window left open.
    if (value >= 10 && value <= 12) {
      // The stages of the area map start from the map, not from a recording.
      Play(&State().sound.jumpSound);
      return;
    }
    Play(&State().sound.menuSound);
    windowAlpha = 2.0f;
    state = kStarting;
    State().shell.frameSkipFlag = 0;
  } else if (Pushed(Input::kCancel)) {
    Play(&State().sound.jumpSound);
    state = kList;
    relist = true;
  }
}

void ReplayScene::Impl::updateNameEntry() {
  using namespace ReplayNames;
  std::array<char, Replay::kNameLength>& name = Replays().header.name;
  int& c = characterCursor;
  if (Pushed(Input::kStart)) {
    // Start saves from a done field and otherwise jumps there, so two pushes finish the name from
    // elsewhere in the grid.
    if (c >= kDoneFirst) {
      state = kSaving;
    } else {
      Play(&State().sound.cursorSound);
      c = kDoneFirst;
    }
    return;
  }
  if (Pushed(Input::kOk)) {
    if (c <= kLastCharacter) {
      Play(Start::CommonSoundVariable(Start::CommonSound::Shot));
      name[static_cast<std::size_t>(namePosition)] = CharacterAt(c);
      // The eighth letter leaves the position on 7 and sets nameFull, as the position has to stay
      // a valid index; a further letter replaces the eighth.
      if (++namePosition >= Replay::kNameLength) {
        namePosition = Replay::kNameLength - 1;
        nameFull = true;
      }
    } else if (c == kBackFirst || c == kBackFirst + 1) {
      Play(&State().sound.cursorSound);
      namePosition = std::max(0, namePosition - 1);
    } else if (c == kForward) {
      Play(&State().sound.cursorSound);
      namePosition = std::min(Replay::kNameLength - 1, namePosition + 1);
    } else if (c >= kDoneFirst) {
      state = kSaving;
    }
    return;
  }
  if (Pushed(Input::kCancel)) {
    Play(&State().sound.jumpSound);
    // With a full name the position stands on the last letter itself, so cancel blanks it in
    // place; otherwise the letter to erase lies one before the position.
    if (namePosition == Replay::kNameLength - 1 && nameFull) {
      name[static_cast<std::size_t>(namePosition)] = ' ';
      nameFull = false;
    } else if (namePosition > 0) {
      --namePosition;
      name[static_cast<std::size_t>(namePosition)] = ' ';
    } else {
      state = kList;
      namePosition = 0;
      c = 0;
    }
    return;
  }
  const int before = c;
  if (moved(Input::kLeft)) c = MoveLeft(c);
  else if (moved(Input::kRight)) c = MoveRight(c);
  else if (moved(Input::kUp)) c = MoveUp(c);
  else if (moved(Input::kDown)) c = MoveDown(c);
  if (c != before) Play(&State().sound.cursorSound);
}

void ReplayScene::Impl::updateOverwrite() {
  if (Pushed(Input::kLeft) || Pushed(Input::kRight)) {
    Play(&State().sound.cursorSound);
    choice = choice == 0 ? 1 : 0;
  }
  if (Pushed(Input::kStart) || Pushed(Input::kOk)) {
    if (choice == 1) {
      state = kList;
      return;
    }
    Play(&State().sound.menuSound);
    // The state stays kOverwrite here; 10 marks the step on to the name entry.
    choice = 10;
    // The old recording's name is the one to change.
    const Replay::ListingRow& row = RowAt(cursor);
    std::copy_n(row.name.begin(), Replay::kNameLength, Replays().header.name.begin());
    // Zero bytes become blanks, the filler that cancel also writes: AB and six zero bytes give AB
    // and six blanks.
    for (char& letter : Replays().header.name)
      if (letter == '\0') letter = ' ';
  } else if (Pushed(Input::kCancel)) {
    state = kList;
  }
}

}  // namespace YMB
