// READY with the entry fall, and the intro scroll.
#include "player/PlayerEntry.h"

#include <algorithm>
#include <cstdio>

#include "app/draw/Graphic.h"
#include "app/sound/Music.h"
#include "app/sound/SoundControl.h"
#include "archive/DataFile.h"
#include "platform/Kit.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "world/ICtxDraw.h"
#include "world/StageData.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

constexpr int kReadyFrames = 80;
constexpr int kEntryFallSpeed = 16;
constexpr int kLandingEffect = 7;
constexpr int kLandingJumpTo = 4;
constexpr int kLandingEnd = 12;
constexpr int kFallbackWidth = 320;
constexpr int kFallbackHeight = 64;
constexpr char kFallbackImage[] = "data/common/graphic/ready/ready.bmp";

constexpr int kIntroPlayerX = 2304;
constexpr int kIntroPlayerY = 193;
constexpr int kIntroDistance = 1920;
// At this speed the 1920 pixels take 320 frames when the scroll begins at startX. The fade is over
// after about 100 of them.
constexpr double kIntroSpeed = 6.0;
constexpr float kIntroFadeStep = 0.01f;
constexpr int kIntroShotFrame = 50;
constexpr int kIntroShotKind = 12;
constexpr int kIntroSoundFrame = 180;

int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }

// The stage's READY picture for the character, or the common one at 320 x 64.
void LoadReadyImage(ICtxPlayer& ctx) {
  // A reference to the stage's own picture slot: once it holds something other than -1, a repeated
  // READY reuses the picture and its recorded size.
  int& picture = ctx.drawContext().stagePictures().subtitle;
  if (picture != -1) return;
  static constexpr const char* kPatterns[] = {"data/common/graphic/ready/ready%03d.bmp",
                                              "data/graphic/ready/ready%03d_g.bmp",
                                              "data/graphic/ready/ready%03d.bmp"};
  // Used directly as the index into kPatterns, so it has to stay within 0 to 2.
  const int character = ToInt(CharacterOf());
  char path[64];
  // The clamp keeps the number to three digits; stage 7 reads as 007.
  std::snprintf(path, sizeof path, kPatterns[character], std::clamp(State().stage.number, 0, 999));
  PlayerRecord& record = Rec();
  if (DataFile::Size(path) != -1 && Graphic::Load(path, &picture) == 0) {
    int width = 0;
    int height = 0;
    KitGetImageSize(picture, &width, &height);
    record.readyImageWidth = width;
    record.readyImageHeight = height;
    return;
  }
  Graphic::Load(kFallbackImage, &picture);
  record.readyImageWidth = kFallbackWidth;
  record.readyImageHeight = kFallbackHeight;
}

void FirstReadyFrame(ICtxPlayer& ctx) {
  StageData& data = ctx.stageData();
  Sound::StopAll(0);
  // Music starts only if the stage does not keep the running tune and names one of its own.
  if (data.keepBgm == 0 && !data.bgmBaseName.empty()) Sound::PlayBgm(data.bgmBaseName, -1, -1.0f);
  ++data.gimmicks.subtitle.counter;
  LoadReadyImage(ctx);
}

// Hands control to normal play. The counters go back to 0 because they are shared with other
// modes, and a landing under water switches to the water's gravity.
void EndEntry(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  SetStandingBox(record);
  record.moveState = MoveState::Ground;
  State().stage.gameMode = GameMode::Play;
  record.modeCount = 0;
  record.modeCount2 = 0;
  record.entryFallF = false;
  PlaySound(ctx, Start::CommonSound::Warp);
  record.landSilentF = false;
  if (IsInWater(ctx, 0)) record.gravity = State().player.tuning.waterGravity;
}

// The landing pose: the effect on its first frame, then a count to 12.
void CountLanding(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  // The first call jumps the count to 4 and the next eight bring it to 12, so the landing lasts
  // nine frames. A count above 0 also tells both fall functions that landing has begun.
  if (record.modeCount2 == 0) {
    ctx.fireEffects(kLandingEffect, {PlayerGeometry::CenterX(record), Y()}, 1, 0, ctx.playerWeak());
    record.modeCount2 = kLandingJumpTo;
  } else {
    ++record.modeCount2;
  }
  if (record.modeCount2 >= kLandingEnd) EndEntry(ctx);
}

// The fall onto the map, the largest free distance first; a wall ends it.
void FallOntoMap(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  if (record.modeCount2 > 0) {
    CountLanding(ctx);
    return;
  }
  record.entryFallF = true;
  // With 10 free pixels below, 16 down to 11 hit the wall and 10 is taken, so the player comes to
  // rest on the floor without entering it. When not even 1 is free, the landing starts.
  for (int distance = kEntryFallSpeed; distance > 0; --distance) {
    if (MapCode(ctx, X(), Y() + distance) != Const::WALL) {
      ScrollFollowDown(ctx, Y() + distance);
      return;
    }
  }
  record.vy = 1.0;
  record.entryFallF = false;
  CountLanding(ctx);
}

// A restart's landing row: the player drops by 16 until the row, then lands.
void FallOntoRow(ICtxPlayer& ctx, int row) {
  PlayerRecord& record = Rec();
  const int scrollY = State().stage.drawValues.scrollY;
  // With row 14 and no scroll, the fall ends once y reaches 416, and y is then set to 401. That is
  // back under the limit, so the modeCount2 test is needed to keep the landing going.
  if ((Y() + scrollY) / 32 > row - 2 || record.modeCount2 > 0) {
    record.y = row * 32 - scrollY - 47;
    record.vy = 0.0;
    CountLanding(ctx);
    return;
  }
  record.y += kEntryFallSpeed;
}

}  // namespace

// modeCount runs from 0 to 80 while the picture shows and is then set to -2, which marks the fall
// and skips both blocks that test for 0 or more. The fall function chosen by entryLandingRow
// continues from there on later frames.
void Ready(ICtxPlayer& ctx) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  if (record.overlayFadeActiveF) record.overlayFadeInF = false;
  if (state.stage.loadState == StageLoadState::Left) {
    state.stage.loadState = StageLoadState::ReturnRequested;
    state.shell.frameSkipFlag = 0;
  }
  if (record.modeCount == 0) FirstReadyFrame(ctx);
  if (record.modeCount >= 0 && record.modeCount < kReadyFrames) {
    ++record.modeCount;
    return;
  }
  if (record.modeCount >= 0) {
    record.modeCount = -2;
    record.modeCount2 = 0;
    record.vy = kEntryFallSpeed;
  }
  const int row = ctx.stageData().entryLandingRow;
  if (row >= 0) FallOntoRow(ctx, row);
  else FallOntoMap(ctx);
  // Falling past the bottom of the screen starts READY over from its first frame, this time with
  // landing row 0 instead of the search for a floor. The mode is tested because the landing may
  // just have switched to Play.
  if (state.stage.gameMode == GameMode::Ready && Y() + state.stage.drawValues.scrollY > 480) {
    record.modeCount = 0;
    record.modeCount2 = 0;
    ctx.stageData().entryLandingRow = 0;
  }
}

void IntroScroll(ICtxPlayer& ctx) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  const StageData& data = ctx.stageData();
  // The first frame places the player relative to the stage's start and sets the fade to full.
  if (record.modeCount == 0) {
    record.way = 0;
    record.moveState = MoveState::Ground;
    record.x = kIntroPlayerX - data.header.startX;
    record.y = kIntroPlayerY - data.header.startY;
    record.introFade = 1.0f;
  }
  ++record.modeCount;
  record.sceneControlF = true;
  record.introFade = std::max(0.0f, record.introFade - kIntroFadeStep);
  if (record.modeCount == kIntroShotFrame) ctx.firePlayerWeapon(kIntroShotKind, ctx.playerWeak());
  if (record.modeCount == kIntroSoundFrame) PlaySound(ctx, Start::CommonSound::Wibbe);
  double& scrollX = state.stage.drawValues.scrollX;
  // The scroll is set to exactly this value on arrival, so a step of 6 that overshoots leaves no
  // remainder.
  const double end = static_cast<double>(data.header.startX) - kIntroDistance;
  scrollX -= kIntroSpeed;
  if (scrollX > end) return;
  scrollX = end;
  state.stage.gameMode = GameMode::Play;
  state.talk.windowState = Talk::WindowState::Idle;
  // Set as play begins, together with an idle talk window, so the player does not start out under
  // free control.
  record.controlStop = 1;
  record.modeCount = 0;
}

}  // namespace YMB::Player
