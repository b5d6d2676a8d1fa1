/*
 * Draws the replay list, the stage times of one replay and the screen shown during a save. The
 * first two work from rows and header values that LoadListing must have filled, and each ends by
 * capturing the finished picture into a screen held in the graphics state. The saving screen is
 * different: DoCompress calls it between blocks, and it runs window messages and frame timing
 * itself, because the save blocks the caller until it is done.
 */
#include "app/replay/ReplayList.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "app/FrameTiming.h"
#include "app/QuitRequest.h"
#include "app/Version.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayState.h"
#include "app/scene/ICtxScene.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "platform/Kit.h"

namespace YMB::Replay {


namespace {

constexpr KitColor kWhite = KitMakeColor(255, 255, 255);
constexpr int kListFontSize = 18;
constexpr int kListFontThickness = 5;
constexpr int kListFontType = 2;

void UseListFont() { KitSetDefaultFont(nullptr, kListFontSize, kListFontThickness, kListFontType); }

void FillScreenWith(int graph) {
  Draw::RectGraph(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, 0, 0, graph, 0, 0, 0);
}

// The story flag is read from the row's own progress, so that listing never
// changes the live progress.
const char* ModeText(const ListingRow& row) {
  const bool story = (row.progress & Progress::kStoryModeBit) != 0;
  switch (row.playerKind) {
    case 1: return story ? "YV:STO" : "YV:ARC";
    case 2: return story ? "WL:STO" : "WL:ARC";
    default: return story ? "STORY " : "ARCADE";
  }
}

// The first stage number of a replay: stages count from 0 with flag B, the
// later part of the game starts 4 further on, and every key weapon owned at
// the start is one stage done.
int FirstStageNumber(int progress) {
  // With flag C set, flag B clear and two weapon bits set, the result is 1 + 4 + 2 = 7.
  int stage = (progress & Progress::kFlagBBit) ? 0 : 1;
  if (progress & Progress::kFlagCBit) stage += 4;
  for (int weapon = 1; weapon <= 8; ++weapon)
    if (progress >> (weapon - 1) & 1) ++stage;
  return stage;
}

// Time of the last saving picture, kept between calls so that DrawSavingProgress can space its
// redraws.
std::uint32_t lastSavingDraw = 0;

}  // namespace

// Returns snprintf's result, the full length of the line even if it was cut to fit the buffer.
int FormatListingRow(char* out, std::size_t size, const ListingRow& row) {
  char slot[8];
  if (row.slot == 0) std::snprintf(slot, sizeof slot, "usr");
  else std::snprintf(slot, sizeof slot, "%03d", row.slot);
  Start::Version version;
  Start::DecodeVersion(version, row.versionCode);
  const unsigned ms = static_cast<unsigned>(row.playTimeMs);
  const unsigned minutes = ms / 60000;
  // A third minute digit takes the place of one of the two spaces before it, which keeps the later
  // columns aligned.
  const char* format = minutes > 99 ? "%s %-8s %03u'%02u'%02u  %02d/%02d/%02d  %s  v%d.%02d%s"
                                    : "%s %-8s  %02u'%02u'%02u  %02d/%02d/%02d  %s  v%d.%02d%s";
  // 3725678 ms prints as 62'05'67: minutes, seconds and hundredths. The date is split the same
  // way, and the remainder by 100 leaves only the last two digits of the year.
  return std::snprintf(out, size, format, slot, row.name.data(), minutes, ms / 1000 % 60, ms / 10 % 100,
                       row.date / 100000 % 100, row.date / 1000 % 100, row.date / 10 % 100, ModeText(row),
                       version.major, version.minor, version.letter);
}

void DrawListing(ICtxScene&) {
  // Lowered by 10 here and raised by 10 at the end; an early return added between the two would
  // leave the flag shifted.
  State().shell.frameSkipFlag -= 10;
  if (!State().replay.seekFlag) FillScreenWith(State().replay.listBackground);
  UseListFont();
  const int grey = State().player.kind == PlayerKind::Third ? 88 : 127;
  const KitColor color = KitMakeColor(grey, grey, grey);
  for (int index = 0; index < kRowsPerPage; ++index) {
    const ListingRow& row = State().replay.listing[static_cast<std::size_t>(index)];
    const int y = 80 + 22 * index;
    // A frame count of 0 marks an empty or unreadable row. Such a row gets a placeholder only
    // while recording and on page 0, and otherwise stays blank.
    if (row.frames > 0) {
      char line[128];
      FormatListingRow(line, sizeof line, row);
      KitDrawText(104, y, line, color);
    } else if (State().replay.mode == kRecording && State().replay.currentPage == 0) {
      KitDrawText(104, y, "--- --------  --'--'--  --/--/--  ------  ------", color);
    }
  }
  if (State().replay.mode != kRecording)
    KitDrawFormattedText(500, 440, color, "%d / %d", State().replay.currentPage, (ListFiles(-1) - 1) / kRowsPerPage);
  KitCaptureScreen(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, State().graphics.capturedScreen);
  State().shell.frameSkipFlag += 10;
}

void DrawStageTimes(ICtxScene&, int row) {
  if (row < 0 || row >= kRowsPerPage) return;
  KitClearScreen();
  UseListFont();
  const int first = FirstStageNumber(State().replay.header.stages[0].progress);
  // The loop below includes this index, so a stage count of 3 draws records 0 to 3; the limit
  // keeps it inside the 17 records.
  const int last = std::min(State().replay.listing[static_cast<std::size_t>(row)].stageCount, kStageRecordCount - 1);
  for (int i = 0; i <= last; ++i) {
    // Seeds are timer values, so their difference is the time since the first stage began.
    // Unsigned subtraction stays correct when the timer wraps: from 0xFFFFFF00 to 0x100 is 512 ms.
    const std::uint32_t ms = State().replay.header.stages[static_cast<std::size_t>(i)].seed - State().replay.header.stages[0].seed;
    const std::uint32_t minutes = ms / 60000;
    KitDrawFormattedText(5, 5 + 28 * i, kWhite, minutes > 99 ? "Stage %-2d %03u'%02u'%02u" : "Stage %-2d  %02u'%02u'%02u",
                         first + i, minutes, ms / 1000 % 60, ms / 10 % 100);
  }
  for (int i = 0; i <= last; ++i) {
    const int progress = State().replay.header.stages[static_cast<std::size_t>(i)].progress;
    // Stage numbers 10 to 12 show their icons only in the dim version.
    const bool dimmedOnly = first + i >= 10 && first + i <= 12;
    for (int weapon = 1; weapon <= 11; ++weapon) {
      if (!(progress >> (weapon - 1) & 1)) continue;
      // The icon sheet has two columns 156 pixels apart with rows of 30: weapon 5 lies at (0,
      // 150), weapon 6 at (156, 0) and weapon 7 at (156, 30).
      const int left = weapon / 6 * 156, top = weapon % 6 * 30;
      const int x = 185 + 20 * (weapon - 1), y = 3 + 28 * i;
      KitSetBright(76, 76, 76);
      KitDrawImagePartStretched(x, y, x + 20, y + 20, left, top, 30, 30, State().replay.weaponIcons, 1);
      // Full brightness must return here even if no second icon follows, or later drawing would
      // stay dim.
      KitSetBright(255, 255, 255);
      if (!dimmedOnly) KitDrawImagePartStretched(x, y, x + 20, y + 20, left, top, 30, 30, State().replay.weaponIcons, 1);
    }
  }
  KitCaptureScreen(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, State().graphics.secondWorkScreen);
}

void DrawSavingProgress(ICtxScene& scene, std::uint32_t startMs) {
  const std::uint32_t now = KitGetTimeMs();
  // At most one redraw every 40 ms, so small blocks do not slow the save with a frame each.
  if (now - lastSavingDraw < 40) return;
  FillScreenWith(State().replay.listBackground);
  KitDrawTextWithFont(398, 396, "NOW SAVING...", kWhite, State().graphics.fontEdged18, KitMakeColor(0, 0, 0));
  // One degree every 4 ms, a full turn in 1440 ms; 400 ms after the start the cursor stands at 100
  // degrees.
  const double degrees = static_cast<double>((now - startMs) / 4 % 360);
  Draw::RotatedRectGraph(568, 413, 107, 0, 123, 16, degrees * std::numbers::pi / 180.0, State().graphics.cursor, 0);
  // The save goes on to its end when the window is closing.
  if (System::PumpMessages() == 0) {
    scene.updateFrameMode();
    Draw::EndFrame();
    System::UpdateFrameTiming();
    if (System::IsFrameDrawn() && State().shell.frameTiming.flipCounter == 0) KitClearScreen();
  }
  // Stored even when the frame was skipped, so the 40 ms spacing also holds while the window is
  // closing.
  lastSavingDraw = now;
}

}  // namespace YMB::Replay
