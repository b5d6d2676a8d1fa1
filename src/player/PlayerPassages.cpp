// The shutter passages: the door beside the player opens, the player walks
// (or climbs) through without control, and the door closes behind.
#include "player/PlayerPassages.h"

#include "app/state/BossPhase.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/ICtx.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

// The passage runs on record.clearWalk: 1 to 27 opens the door, 50 waits for the player and 60 to
// 89 closes it. The counter jumps over the values between, so a test for one of those would never
// match.
constexpr int kOpenedAt = 27;     // the door is open after this frame
constexpr int kWalkHold = 50;     // the counter holds here while the player walks through
constexpr int kClosingFrom = 60;
constexpr int kEndAt = 89;
constexpr int kDoorSteps = 14;
constexpr int kSlideEndCount = 30;  // past every character's slide length

Stage::ShutterState& Door() { return State().stage.drawValues.shutter; }

// Has to run before clearActionInputs, while the held button can still be read. The flag is only
// ever set here, so one held frame during the passage is enough for EndPassage to give SHOT back
// as held.
void SaveHeldShot() {
  PlayerRecord& record = Rec();
  if (Held(Input::kShot)) record.shotHoldSaveF = true;
}

void CountDoor(ICtx& ctx) {
  PlayerRecord& record = Rec();
  ++record.clearWalk;
  Door().timer = record.clearWalk;
  if (record.clearWalk == kClosingFrom + 1) PlaySound(ctx, Start::CommonSound::Shutter);
}

void Close() {
  PlayerRecord& record = Rec();
  // The door drops one step every two frames: count 60 gives 14 - 1 / 2 = 14, 61 gives 13 and 87
  // gives 0. Count 89 would give -1, which the next line lifts to 0.
  Door().step = kDoorSteps - (record.clearWalk - (kClosingFrom - 1)) / 2;
  if (Door().step < 0) Door().step = 0;
  record.slideCount = kSlideEndCount;
}

void EndPassage(ICtx& ctx) {
  PlayerRecord& record = Rec();
  // A jump cut short by the door resumes: the rising state, a held JUMP and the speed from before
  // ShutterPassage zeroed vy come back together.
  if (record.savedRisingF) {
    record.moveState = MoveState::Rising;
    SetButton(Input::kJump, Input::KEY_HOLD);
  }
  record.vy = record.savedVy;
  State().stage.gameMode = GameMode::Play;
  if (record.shotHoldSaveF) {
    SetButton(Input::kShot, Input::KEY_HOLD);
    record.shotHoldSaveF = false;
  }
  record.savedSlideF = false;
  record.savedRisingF = false;
  record.clearWalk = 0;
  Door().timer = 0;
  if (record.moveState == MoveState::Ground && ctx.isBossAlive()) {
    record.controlStop = 1;
    record.noShotF = true;
  }
}

}  // namespace

bool StartShutterPassage() {
  PlayerRecord& record = Rec();
  const GameMode mode = CurrentGameMode();
  if (mode == GameMode::Play && State().stage.shutterLock) return false;
  // Only the call that leaves play mode saves the motion. Saving again during the passage would
  // store the vy of 0.0 that ShutterPassage writes each frame.
  if (mode == GameMode::Play) {
    record.savedVy = record.vy;
    record.savedRisingF = record.moveState == MoveState::Rising;
    record.savedSlideF = record.moveState == MoveState::Slide;
    record.clearWalk = 0;
    State().stage.gameMode = GameMode::ShutterPassage;
  }
  return true;
}

void ShutterPassage(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  record.vy = 0.0;
  SaveHeldShot();
  task.clearActionInputs();
  if (record.clearWalk < kWalkHold) {
    ++record.clearWalk;
    Door().timer = record.clearWalk;
    if (record.clearWalk == 1) PlaySound(ctx, Start::CommonSound::Shutter);
    if (record.clearWalk <= kOpenedAt) {
      // Frame 1 gives step 1 and frame 27 gives 27 / 2 + 1 = 14, the full kDoorSteps. Frame 28
      // falls through to the hold.
      Door().step = record.clearWalk / 2 + 1;
      return;
    }
    record.clearWalk = kWalkHold;
  }
  if (record.clearWalk == kWalkHold) {
    const double screenX = record.x + State().stage.drawValues.scrollX;
    if (!(screenX > 0 && screenX < 320)) {
      SetButton(Input::kRight, Input::KEY_HOLD);
      return;
    }
    // Through: without a door on screen to close there is nothing to wait for.
    if (!Door().onScreen) {
      EndPassage(ctx);
      if (CurrentBossPhase() == BossPhase::Declared) record.bossEntryF = true;
      return;
    }
    // One below the first closing count, because CountDoor adds 1 in this same call; the closing
    // sound follows a frame later, at 61.
    record.clearWalk = kClosingFrom - 1;
  }
  CountDoor(ctx);
  Close();
  if (record.clearWalk >= kEndAt) EndPassage(ctx);
}

void UpwardPassage(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  State().player.roomTransitionLock = 1;
  SaveHeldShot();
  task.clearActionInputs();
  // There is no opening phase here: the counter goes straight to the hold, and UP stays held until
  // the climb ends on the ground.
  if (record.clearWalk < kWalkHold) record.clearWalk = kWalkHold;
  if (record.clearWalk == kWalkHold) {
    Door().timer = kWalkHold;
    if (record.moveState != MoveState::Ground) {
      SetButton(Input::kUp, Input::KEY_HOLD);
      return;
    }
    record.clearWalk = kClosingFrom - 1;
  }
  CountDoor(ctx);
  Close();
  if (record.clearWalk >= kEndAt) EndPassage(ctx);
}

}  // namespace YMB::Player
