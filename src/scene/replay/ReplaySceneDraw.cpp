// The replay scene's drawing, its saving and the start of a playback.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/FrameTiming.h"
#include "app/Random.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/GraphicsState.h"
#include "app/draw/OnScreenMessages.h"
#include "app/draw/ScreenTransition.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayList.h"
#include "app/replay/ReplayMessages.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "platform/Kit.h"
#include "scene/replay/PlaybackStart.h"
#include "scene/replay/ReplayScene.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kBarMode = 1;
// The height of the window's stage-times view, from y 117.
constexpr int kStageTimesHeight = 264;
constexpr KitColor kQuestionColor = KitMakeColor(255, 255, 220);

ReplayState& Replays() { return State().replay; }
// Clamping keeps the index within fifteen rows: 15 reads row 14 and -1 reads row 0. The result is
// a reference into the shared listing, so it shows whatever the listing holds at that moment.
const Replay::ListingRow& RowAt(int row) { return Replays().listing[static_cast<std::size_t>(std::clamp(row, 0, 14))]; }

KitColor LineColor() {
  const int level = State().player.kind == PlayerKind::Third ? 80 : 255;
  return KitMakeColor(level, level, level);
}

void Play(int* sound) { Sound::PlayEffect(-1, sound, -1.0f); }

void UseFont(int size, int thickness, int type) { KitSetDefaultFont(nullptr, size, thickness, type); }


}  // namespace

// Saving comes first because save() puts the state back to kList and sets relist, so the same call
// goes on to paint the new listing and draw it. The two alpha ramps below let the stage window
// open and close gradually while the list behind it darkens or brightens.
void ReplayScene::Impl::draw() {
  if (state == kSaving) save();
  // With the stage window open the repaint is put off: relist is left as it is and is looked at
  // again once the state has changed.
  if (relist && state != kStageWindow) Replay::DrawListing(*this);
  if (frameCounter == 0 && Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5) == 1) return;
  switch (state) {
    case kOverwrite: drawOverwrite(); break;
    case kStarting:
    case kStageWindow:
      // From full brightness the list takes ten frames to reach 0.5, and windowAlpha takes ten to
      // climb from 0 to 2. The first five of those open the window (0 to 1), the last five fade in
      // the stage times (1 to 2).
      brightness = std::max(0.5f, brightness - 0.05f);
      drawList();
      windowAlpha = std::min(2.0f, windowAlpha + 0.2f);
      break;
    case kNameEntry: drawNameEntry(); break;
    default:
      brightness = std::min(1.0f, brightness + 0.05f);
      drawList();
      drawCursorLine();
      windowAlpha = std::max(0.0f, windowAlpha - 0.2f);
      break;
  }
  // Tested on the alpha and not on the state, so a window that was left keeps being drawn while it
  // shrinks back to 0.
  if (windowAlpha > 0.0f) drawStageWindow();
}

// The list is drawn as one captured picture, which is how a single grey level can dim it as a
// whole. The level must be reset afterwards, or the cursor bar and the window would be dimmed too.
void ReplayScene::Impl::drawList() {
  Draw::SetBrightGray(brightness);
  Draw::RectGraph(0, 0, 640, 480, 0, 0, State().graphics.capturedScreen, 0, 0, 0);
  Draw::ResetBright();
}

// The chosen row in white over the grey list, with its file's name.
void ReplayScene::Impl::drawCursorLine() {
  // The back field has no row behind it. Without this return RowAt() would clamp the cursor and
  // write a replay's text there.
  if (cursor == kBackField) {
    Draw::CursorBar(20, 430, 100, 110, kBarMode);
    return;
  }
  // Rows are 22 pixels apart: row 3 has its bar at y 145 and its text one pixel lower, at 146.
  Draw::CursorBar(20, 79 + 22 * cursor, 84, 470, kBarMode);
  const Replay::ListingRow& row = RowAt(cursor);
  // Text goes straight to the kit and is left out on a frame that is not drawn, while the bar
  // above is requested either way.
  if (!System::IsFrameDrawn()) return;
  UseFont(18, 5, 2);
  if (row.frames > 0) {
    char line[128];
    Replay::FormatListingRow(line, sizeof line, row);
    KitDrawText(104, 80 + 22 * cursor, line, LineColor());
    std::string file = row.path;
    // Cuts off the folder and the one character after it, leaving the bare file name. A path of
    // seven characters or fewer is shown whole.
    if (file.size() > 7) file = file.substr(std::string(Replay::kFolder).size() + 1);
    const KitColor nameColor = State().player.kind == PlayerKind::Second ? KitMakeColor(255, 255, 255) : KitMakeColor(40, 0, 0);
    KitDrawTextWithFont(4, 464, file.c_str(), nameColor, State().graphics.font14, KitMakeColor(0, 0, 0));
  } else if (saveMode()) {
    char line[96];
    std::snprintf(line, sizeof line, "%s --------  --'--'--  --/--/--  ------  ------", Replays().currentPage == 0 ? "---" : "usr");
    KitDrawText(104, 80 + 22 * cursor, line, LineColor());
  }
}

// Asks before a filled slot is replaced and also serves as the gate to the name entry. The state
// change takes effect with the next draw(), so the frame that passes the gate paints neither
// screen.
void ReplayScene::Impl::drawOverwrite() {
  const Replay::ListingRow& row = RowAt(cursor);
  // An empty slot has nothing to lose and skips the question. For a filled one, 10 stands for the
  // confirmed yes, apart from 0 and 1, which only say where the cursor bar is.
  if (row.frames <= 0 || choice == 10) {
    // On to the name entry, dated now.
    state = kNameEntry;
    namePosition = characterCursor = 0;
    nameFull = false;
    KitDateTime now{};
    KitGetLocalDateTime(&now);
    // Packed as decimal digits with the last one left at zero: year 2000, month 3, day 7 becomes
    // 200003070. The time is kept as seconds since midnight, so 13:05:09 becomes 47109.
    Replays().header.date = now.year * 100000 + now.month * 1000 + now.day * 10;
    Replays().header.timeOfDay = now.hour * 3600 + now.minute * 60 + now.second;
    return;
  }
  Draw::RectGraph(0, 0, 640, 480, 0, 0, Replays().listBackground, 1, 0, 0);
  // Choice 0 puts the bar at x 110 under the yes, choice 1 at x 300 under the no.
  Draw::CursorBar(20, 200, 110 + 190 * choice, 140, kBarMode);
  if (!System::IsFrameDrawn()) return;
  const int font = State().graphics.fontEdged18;
  KitDrawTextWithFont(130, 150, Replay::Messages::kOverwriteQuestion, kQuestionColor, font, KitMakeColor(0, 0, 0));
  KitDrawTextWithFont(150, 200, Replay::Messages::kYes, Draw::MenuTextColor(choice != 0), font, KitMakeColor(0, 0, 0));
  KitDrawTextWithFont(336, 200, Replay::Messages::kNo, Draw::MenuTextColor(choice != 1), font, KitMakeColor(0, 0, 0));
}

void ReplayScene::Impl::drawNameEntry() {
  using namespace ReplayNames;
  Draw::RectGraph(0, 0, 640, 480, 0, 0, Replays().listBackground, 1, 0, 0);
  if (!System::IsFrameDrawn()) return;
  // The line as it will be listed: this slot, the name so far, now.
  Replay::ListingRow line;
  // The cursor counts slots from 0, the listing shows them from 1.
  line.slot = cursor + 1;
  std::copy_n(Replays().header.name.begin(), Replay::kNameLength, line.name.begin());
  line.date = Replays().header.date;
  line.playTimeMs = Replays().elapsedMs;
  line.playerKind = ToInt(State().player.kind);
  line.progress = Replays().header.stages[0].progress;
  line.versionCode = Replays().header.versionCode;
  char text[128];
  Replay::FormatListingRow(text, sizeof text, line);
  const int font18 = State().graphics.font18;
  KitDrawTextWithFont(78, 98, text, LineColor(), font18, KitMakeColor(0, 0, 0));
  // Marks the place of the next character at 10 pixels each, so position 3 is at x 148. The
  // offsets 78 and 118 belong together: moving the line means moving the mark.
  KitDrawTextWithFont(118 + 10 * namePosition, 100, "_", LineColor(), font18, KitMakeColor(0, 0, 0));
  UseFont(18, 5, 2);
  const KitColor grey = KitMakeColor(127, 127, 127);
  for (int c = 0; c <= kLastCharacter; ++c) {
    // The chosen character is left out here because it is drawn larger further down; drawing both
    // would overlap them.
    if (c == characterCursor) continue;
    const char letter[2] = {CharacterAt(c), '\0'};
    const int column = c % kColumns;
    // The division by 7 leaves one empty column after each seven characters: column 6 is at x 202,
    // column 7 at 246 instead of 224.
    KitDrawText(22 * (column + column / 7) + 70, 40 * (c / kColumns) + 240, letter, grey);
  }
  // Back covers two cursor positions and done covers each one from kDoneFirst upward, so several
  // values light the same symbol.
  const bool back = characterCursor == kBackFirst || characterCursor == kBackFirst + 1;
  const bool done = characterCursor >= kDoneFirst;
  if (!back) KitDrawText(430, 360, "<", grey);
  if (characterCursor != kForward) KitDrawText(460, 360, ">", grey);
  if (!done) KitDrawText(500, 360, Replay::Messages::kDone, grey);
  // The chosen one larger, a little up and left of its place.
  UseFont(28, 6, 2);
  int x = 0, y = 0;
  std::string shown;
  if (back) x = 430, y = 360, shown = "<";
  else if (characterCursor == kForward) x = 460, y = 360, shown = ">";
  else if (done) x = 500, y = 360, shown = Replay::Messages::kDone;
  else {
    // The same formula as in the grey grid. The two must change together, or the large character
    // leaves its gap.
    const int column = characterCursor % kColumns;
    x = 22 * (column + column / 7) + 70, y = 40 * (characterCursor / kColumns) + 240;
    const char letter = CharacterAt(characterCursor);
    // A space would be invisible under the cursor, so an underscore stands in for it.
    shown = letter == ' ' ? "_" : std::string(1, letter);
  }
  KitDrawText(x - 3, y - 5, shown.c_str(), LineColor());
}

// The window grows from the middle; once it stands, the stage times scroll
// to the chosen stage inside it.
void ReplayScene::Impl::drawStageWindow() {
  // Stages are 28 pixels apart and the chosen one belongs four rows down: stage 0 gives -112,
  // stage 6 gives 56.
  const int target = 28 * startIndex - 112;
  if (windowScroll != target) {
    windowScroll += windowScroll < target ? scrollSpeed : -scrollSpeed;
    // A step could overshoot, so a remaining distance below the speed snaps to the target. From
    // -112 to -84 at speed 10 the scroll passes -102 and -92, then lands on -84. A speed of 0
    // jumps at once, and arriving sets it to 0 again.
    if ((scrollSpeed > 0 && std::abs(windowScroll - target) < scrollSpeed) || scrollSpeed == 0) {
      windowScroll = target;
      scrollSpeed = 0;
    }
  }
  const float a = std::min(windowAlpha, 1.0f);
  const float p = 1.0f - a;
  // Starts 960 wide and 0 high around the point 320, 243 and ends as 480 by 296 at 80, 95. Halfway
  // it is 720 by 148 at -40, 169.
  const int x = static_cast<int>(80 - 240 * p), y = static_cast<int>(95 + 148 * p);
  const int width = static_cast<int>(std::floor(480 * p + 480)), height = static_cast<int>(std::floor(296 * a));
  Draw::SetTextureFilter(Draw::kFilterBilinear);
  Draw::SetBlendAlpha(ALPHA_NORMAL, a * 0.5f);
  Draw::StretchGraph(x, y, width, height, window_.handle(), 1, 0, 0);
  if (windowAlpha > 1.0f) {
    // The chosen stage stands 112 pixels down the window, on the shade's
    // clear band; before the first stage the window shows nothing.
    const int top = std::max(0, windowScroll);
    // The cut ends at the view's height or at the end of the times, whichever comes first. With
    // three stages and scroll -112 it runs from 0 to 112 and is drawn at y 229; scrolled past the
    // end, bottom is no longer above top and nothing is drawn.
    const int bottom = std::min(windowScroll + kStageTimesHeight, 28 * RowAt(cursor).stageCount + 28);
    Draw::SetBlendAlpha(ALPHA_NORMAL, windowAlpha - 1.0f);
    if (bottom > top)
      Draw::RectGraph(0, top, 405, bottom, 115, 117 + top - windowScroll, State().graphics.secondWorkScreen, 1, 0, 0);
  }
  Draw::SetBlendAlpha(ALPHA_NORMAL, a * 0.7f);
  Draw::StretchGraph(x, y, width, height, shade_.handle(), 1, 0, 0);
  Draw::ResetBlend();
  Draw::SetTextureFilter(Draw::kFilterNearest);
}

// Paints and ends a frame of its own, so that the notice is on screen before SaveReplay() starts.
// The screen is then cleared for the rest of draw(), which goes on with the list.
void ReplayScene::Impl::save() {
  Play(&State().sound.decideSound);
  state = kList;
  namePosition = characterCursor = 0;
  Draw::RectGraph(0, 0, 640, 480, 0, 0, Replays().listBackground, 0, 0, 0);
  if (System::IsFrameDrawn()) {
    const int level = State().player.kind == PlayerKind::Third ? 80 : 255;
    KitDrawTextWithFont(398, 396, "NOW SAVING...", KitMakeColor(level, level, level), State().graphics.fontEdged18,
                        KitMakeColor(0, 0, 0));
  }
  Draw::RectGraph(107, 0, 123, 16, 560, 405, State().graphics.cursor, 1, 0, 0);
  Draw::EndFrame();
  if (System::IsFrameDrawn()) KitClearScreen();
  Replay::SaveReplay(*this, cursor);
  // The slots are read again after the write, so the new replay shows up when draw() repaints the
  // listing.
  if (saveMode()) relistSlots();
  else Replay::LoadListing(Replays().currentPage, -1);
  relist = true;
}

// Does the steps that need the frame's drawing to be complete: leaving, starting a playback and
// capturing the screen for the stage window.
void ReplayScene::Impl::postDraw(int& result) {
  result = 0;
  switch (state) {
    case kLeaving: {
      // A result of 1 leaves before the reset below, so the replay mode and the cache file stay
      // untouched.
      if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, 5) == 1) return;
      cursor = 0;
      state = kList;
      if (saveMode()) std::remove(Replay::kCacheFile);
      Replays().mode = Replay::kNone;
      Replays().activeFlag = 0;
      finish(SceneId::TitleScene, true, false);
      return;
    }
    case kStarting: startPlayback(); return;
    case kOpeningWindow:
      // The capture includes the chosen row's bar and text. That is why the stage window's state
      // draws no cursor line over the list.
      if (System::IsFrameDrawn()) KitCaptureScreen(0, 0, 640, 480, State().graphics.capturedScreen);
      state = kStageWindow;
      return;
    default: return;
  }
}

void ReplayScene::Impl::cancelPlayback(bool warn) {
  if (warn) System::DrawWarning(100, "%s", Replay::Messages::kSeekFailed);
  Replays().mode = Replay::kNone;
  Replays().activeFlag = 0;
  Replay::CloseFile();
  state = kList;
}

// Loads the chosen replay, moves to the chosen stage's record and only then asks for the next
// scene. A failure on the way closes the file and returns to the list.
void ReplayScene::Impl::startPlayback() {
  ReplayState& replay = Replays();
  Replay::PreparePlayback();
  const int loaded = Replay::LoadReplay(cursor);
  // Zero means loaded; another value is the failure and is kept as the replay mode.
  if (loaded != 0) {
    replay.mode = loaded;
    replay.activeFlag = 0;
    Replay::CloseFile();
    state = kList;
    return;
  }
  const SceneId next = PlaybackStart::PlaceAtStageRecord(*this, startIndex);
  if (next == SceneId::None) {
    cancelPlayback(true);
    return;
  }
  state = kList;
  cursor = 0;
  finish(next, true, false);
  if (startIndex <= 0) {
    // The first stage's recording starts with the next scene.
    replay.mode = Replay::kNone;
    replay.activeFlag = 0;
    if (Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, 5) == 1) return;
    replay.activeFlag = 1;
    replay.mode = Replay::kPlayback;
  } else {
    // From a later stage the playback is already on while the screen fades, whereas the first
    // stage turns it on only after the fade. The result needs no check because nothing follows.
    replay.mode = Replay::kPlayback;
    replay.activeFlag = 1;
    Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, *this, 5);
  }
}

// The listing and the stage times are painted at run time and come from no file, so they are
// painted anew before the base class does its part.
void ReplayScene::Impl::onGraphicsRestored() {
  Replay::DrawListing(*this);
  Replay::DrawStageTimes(*this, cursor);
  SceneBase::Impl::onGraphicsRestored();
}

}  // namespace YMB
