// The buttons turned into motion: walking, jumping, the slide, the ladder and
// the movement states of the player's main routine.
#include <algorithm>
#include <cstdlib>

#include "platform/Kit.h"
#include "app/sound/SoundVoice.h"
#include "player/OmbreaMoves.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/effects/StageEffects.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

// The slide lowers the top of the hit box to this offset, against the 50 that StandingBoxCode
// tests, which lets the player pass under low ceilings.
constexpr int kSlideTop = 66;
constexpr int kSlideDust = 10;
constexpr int kJumpOutFrames = 7;
constexpr int kRestartWindow = 3;
constexpr int kLadderWalkAnime = 10;

int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }
bool TimeStopped() { return Rec().stopTimeState == 2; }

// Up means away from the floor here, so the two buttons swap under reversed gravity.
int UpButton() { return Rec().reversedGravityF ? Input::kDown : Input::kUp; }
int DownButton() { return Rec().reversedGravityF ? Input::kUp : Input::kDown; }

void PlayJumpVoice() {
  if (KitRandom(99) >= 20) return;
  const int first = CharacterOf() == PlayerKind::Third ? 16 : 14;
  const int entry = first + KitRandom(CharacterOf() == PlayerKind::Third ? 3 : 2);
  const auto voices = Sound::VoiceGroup(1);
  if (static_cast<std::size_t>(entry) < voices.size()) Sound::PlayVoice(&voices[static_cast<std::size_t>(entry)], 1, -1.0f);
}

// The limit holds for vy plus airPushY together. With a limit of 18 and a push of 2, vy stops at
// 16 when falling down and at -20 when falling up.
void ApplyGravity(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  const double limit = task.maxFallSpeed(ctx);
  if (record.reversedGravityF) {
    record.vy = std::max(record.vy - record.gravity, -limit - record.airPushY);
  } else {
    record.vy = std::min(record.vy + record.gravity, limit - record.airPushY);
  }
}

void ApplyGravityAtSpeed(ICtxPlayer& ctx, PlayerTask& task) {
  RunAtSpeed(ctx, [&] { ApplyGravity(ctx, task); });
}

void HorizontalInput() {
  PlayerRecord& record = Rec();
  const bool suppressed = record.suppressWalkSlidingF;
  // Left wins when both directions are held, and a suppressed walk reads as no direction at all.
  const bool left = !suppressed && Held(Input::kLeft);
  const bool right = !suppressed && Held(Input::kRight);
  const double sign = left ? -1.0 : 1.0;
  if (left || right) {
    const int way = left ? 0 : 1;
    // A turn drops the carried speed, which belongs to the old direction.
    if (record.way != way) record.carryVx = 0.0;
    record.way = way;
    record.walking = true;
    record.walkingInputF = true;
    if (record.moveState == MoveState::Ground) {
      record.walkSteps = std::min(record.walkSteps + 1, 5);
      const int steps = record.walkSteps;
      // Holding a direction from rest gives 0, 1, 0, 0 and then 3 pixels on successive frames, so
      // a one-frame tap turns the player without moving him.
      record.vx = steps == 2 ? sign : steps >= 5 ? 3.0 * sign : 0.0;
    } else if (CharacterOf() == PlayerKind::Second && record.dashF) {
      record.walkSteps = 5;
      record.vx = sign * Ombrea::AirDashSpeed();
    } else if (record.walkSteps < 4) {
      record.vx = sign;
      record.walkSteps = 4;
    } else {
      record.walkSteps = 5;
      record.vx = 3.0 * sign;
    }
  } else {
    // During knock-back RunDamageSequence frees the buttons, so this branch would otherwise wipe
    // out the knock-back speed.
    if (!(record.knockbackCount >= 1 && record.knockbackCount <= 30)) {
      record.vx = 0.0;
      record.carryVx = 0.0;
    }
    // The count falls by one a frame instead of restarting. After one released frame it is 4, and
    // the next press on the ground walks at 3 at once.
    record.walkSteps = std::max(0, std::min(record.walkSteps, 5) - 1);
  }
  // In the air carryVx acts as a minimum speed in its own direction: a vx of 3 with a carry of 5
  // becomes 5, and a vx against the carry is left alone.
  if ((record.moveState == MoveState::Rising || record.moveState == MoveState::Airborne) && record.airPushX == 0.0 &&
      record.carryVx != 0.0) {
    if (record.vx > 0 && record.carryVx > 0) record.vx = std::max(record.vx, record.carryVx);
    if (record.vx < 0 && record.carryVx < 0) record.vx = std::min(record.vx, record.carryVx);
  }
}

void GroundState(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  const bool downJump = Held(DownButton()) && Pushed(Input::kJump) && !record.suppressWalkSlidingF;
  if (CharacterOf() != PlayerKind::Second && downJump && !record.bootModeF) {
    // The result is not used: a slide blocked by a wall still consumes the press and does not turn
    // into a jump. With bootModeF set, the same buttons give a normal jump.
    StartSlide(ctx);
    return;
  }
  if (Pushed(Input::kJump)) {
    task.startJump(ctx);
    PlayJumpVoice();
    record.inJumpF = true;
  } else {
    record.inJumpF = false;
  }
}

void SlideState(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  const auto& tuning = State().player.tuning;
  if (ctx.stageData().worldFrame % 2 == 0 && CurrentGameMode() != GameMode::ShutterPassage) {
    const int feetX = PlayerGeometry::CenterX(record);
    ctx.fireEffects(kSlideDust, {feetX, Y() + PlayerGeometry::HitBottomOffset(record)}, 1, record.way,
                    ctx.playerWeak());
  }
  ++record.slideCount;
  ++record.slideCount2;
  // way is 0 for left and 1 for right, so the factor is -1 or 1.
  record.vx = (2 * record.way - 1) * static_cast<double>(tuning.slideSpeed);
  // A true result means that Ombrea's handler has finished the frame, and the rest must not touch
  // the state it set.
  if (CharacterOf() == PlayerKind::Second && Ombrea::SlideState(ctx, task)) return;
  if (CharacterOf() != PlayerKind::Second) {
    // Jumping out needs the down button released, since down with jump asks for a new slide below.
    // The standing box is restored before the jump starts, and the slide's speed is not carried
    // into it.
    if (Pushed(Input::kJump) && !Held(DownButton()) && record.slideCount >= kJumpOutFrames) {
      ReturnToStanding(ctx);
      record.vx = 0.0;
      task.startJump(ctx);
      PlayJumpVoice();
      record.inJumpF = true;
      return;
    }
    // A slide can be chained in its last frames: with slideFrames at 20, from count 17 on. It also
    // needs wall underfoot and a free path 16 pixels ahead.
    if (Held(DownButton()) && Pushed(Input::kJump) && record.slideCount >= tuning.slideFrames - kRestartWindow &&
        MapCodeGrown(ctx, X(), Y() + 32, 0, 0, 0, 1) == Const::WALL && SlidePathFree(ctx, 16)) {
      record.slideCount = 0;
      record.slideCount2 = 0;
    }
  }
  // While the standing box would overlap a wall, the slide is held, because standing up would put
  // the player inside the ceiling.
  record.slideHoldF = StandingBoxCode(ctx, X(), Y()) == Const::WALL;
  if (record.slideHoldF) {
    const int ahead = record.way == 1 ? 1 : -1;
    // Blocked ahead, the count is put back on every held frame; with the way free it is put back
    // once per slide, which slideContinuedF remembers.
    if (MapCode(ctx, X() + ahead, Y()) != Const::SPACE) {
      record.slideCount = tuning.slideFrames - tuning.slideRestartA;
    } else if (!record.slideContinuedF) {
      record.slideContinuedF = true;
      record.slideCount = tuning.slideFrames - tuning.slideRestartB;
    }
    record.slideRecheckF = true;
    // Keeps the count short of the end while there is no room to stand, whatever the tuning values
    // are.
    if (record.slideCount >= tuning.slideFrames) record.slideCount = tuning.slideFrames - 1;
  }
  if (CharacterOf() != PlayerKind::Second) {
    const int opposite = record.way == 1 ? Input::kLeft : Input::kRight;
    if (Held(opposite)) {
      record.way = 1 - record.way;
      ReturnToStanding(ctx);
      return;
    }
  }
  // Running out of frames is not enough to end the slide; there must also be room for the standing
  // box.
  if (record.slideCount >= tuning.slideFrames && StandingBoxCode(ctx, X(), Y()) != Const::WALL) {
    ReturnToStanding(ctx);
    return;
  }
  if (record.carryVx != 0.0 && (record.carryVx > 0) == (record.vx > 0)) record.vx += record.carryVx;
  // Set by RunDamageSequence when a hit lands during a slide; it must come after the other speed
  // changes to stop the player.
  if (record.knockSlideF) record.vx = 0.0;
}

// Climbing speed is worked out as if up were negative and then multiplied by sign, so one set of
// rules serves both gravities. Holding up gives -1, -2, -3 and stays there; changing direction
// starts again at 1 the other way.
void LadderState(PlayerRecord& record) {
  if (record.shotMotion != 0 || record.actionTimer != 0 || record.slashTimer != 0) return;
  const int up = UpButton();
  const int down = DownButton();
  const double sign = record.reversedGravityF ? -1.0 : 1.0;
  double vy = record.vy * sign;
  if (Pushed(up)) vy = -1.0;
  else if (Held(up)) vy = std::max(vy > 0 ? -1.0 : vy - 1.0, -3.0);
  else if (Pushed(down)) vy = 1.0;
  else if (Held(down)) vy = std::min(vy < 0 ? 1.0 : vy + 1.0, 3.0);
  else vy = 0.0;
  record.vy = vy * sign;
  if (vy != 0.0) ++record.walkAnime;
  // On a ladder left and right do not move the player, but they choose the side he faces when
  // shooting.
  if (Pushed(Input::kShot) || Button(Input::kShot) == Input::KEY_PULL) {
    if (Held(Input::kLeft)) record.way = 0;
    else if (Held(Input::kRight)) record.way = 1;
    record.walkAnime = kLadderWalkAnime;
    record.walkSteps = 0;
  }
}

// Checks one 32-pixel cell just beyond the left and right screen edges, 48 pixels above its top. A
// result of -1 on either side tells CatchLadder to leave the scroll as it is.
bool ScrollStopBeside(ICtx& ctx) {
  WorldMapView view(ctx.enemyContext());
  const int sx = Numbers::Trunc(State().stage.drawValues.scrollX);
  const int top = -State().stage.drawValues.scrollY - 48;
  return MapCheck::RectHasOChip(view, -sx - 32, top, 0, 32, 0, 32) == -1 ||
         MapCheck::RectHasOChip(view, -sx + 640, top, 0, 32, 0, 32) == -1;
}

void CatchLadder(ICtx& ctx, bool stepDown) {
  PlayerRecord& record = Rec();
  // Entering from the top moves the player one cell along gravity, off the platform and onto the
  // ladder.
  if (stepDown) record.y += record.reversedGravityF ? -32 : 32;
  record.moveState = MoveState::Ladder;
  // Snaps to the 32-pixel column: x 112 gives 127 / 32 = 3 and so 96, while 113 gives 128.
  record.x = (X() + 15) / 32 * 32;
  record.inJumpF = false;
  record.vx = 0.0;
  record.vy = 0.0;
  record.walkAnime = std::max(record.walkAnime, kLadderWalkAnime);
  record.iceVx = 0.0;
  // Puts the player's centre at screen x 320, as x + width / 2 + scrollX then equals 320.
  if (!ScrollStopBeside(ctx)) State().stage.drawValues.scrollX = 320 - record.width / 2 - record.x;
}

void LadderCatch(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  if (TimeStopped() || record.bootModeF) return;
  // No ladder is caught while the player is still above the top of the screen.
  if (Y() + record.height - 36 + State().stage.drawValues.scrollY < 0) return;
  const int top = PlayerGeometry::HitTopOffset(record);
  const int bottom = PlayerGeometry::HitBottomOffset(record);
  const int centre = CenterChip(ctx, X(), Y(), record.hitLeft, record.hitRight, top, bottom);
  if (Held(UpButton()) && record.moveState != MoveState::Ladder &&
      (MapCode(ctx, X(), Y()) == Const::LADDER_CATCH || centre == Const::LADDER_TOP)) {
    CatchLadder(ctx, false);
    return;
  }
  // The single pixel row just past the feet, which lies above the hit box under reversed gravity.
  const int feetRow = record.reversedGravityF ? top - 1 : bottom;
  if (Held(DownButton()) && record.moveState != MoveState::Slide && record.moveState != MoveState::Ladder &&
      CenterChip(ctx, X(), Y(), record.hitLeft, record.hitRight, feetRow, feetRow + 1) == Const::LADDER_TOP) {
    CatchLadder(ctx, true);
    return;
  }
  // Jump lets go of the ladder, except where the centre is at its top piece.
  if (record.moveState == MoveState::Ladder && Pushed(Input::kJump) && centre != Const::LADDER_TOP) StartFall();
}

}  // namespace

bool StartSlide(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const auto& tuning = State().player.tuning;
  const double speed = record.way == 1 ? tuning.slideSpeed : -tuning.slideSpeed;
  const int oldTop = record.hitTop;
  record.iceMomentum = record.way == 1 ? -1.0 : 1.0;
  // MapCode reads the hit box from the record, so the low top must be in place before the path is
  // tested, and put back if the slide is refused.
  record.hitTop = kSlideTop;
  const int code = MapCode(ctx, X() + Numbers::Trunc(speed), Y());
  if (code == Const::WALL || code == Const::SHUTTER || code == Const::SHUTTER_TOP) {
    record.hitTop = oldTop;
    return false;
  }
  record.vx = speed;
  record.moveState = MoveState::Slide;
  record.slideCount = 0;
  record.slideCount2 = 0;
  record.slideHoldF = false;
  record.slideContinuedF = false;
  Stage::StartSlidingEffect();
  return true;
}

// Tests with the current hit box, so during a slide it answers for the low box, not the standing
// one.
bool SlidePathFree(ICtx& ctx, int distance) {
  const PlayerRecord& record = Rec();
  const int code = MapCode(ctx, X() + (record.way == 1 ? distance : -distance), Y());
  return code != Const::WALL && code != Const::NEEDLE && code != Const::SHUTTER_TOP && code != Const::SHUTTER &&
         code != Const::SHUTTER_TOP_UP && code != Const::DAMAGE_NEEDLE;
}

// Runs one frame of control: Ombrea's dash and air count, walking, the handler of the current
// state and finally the ladder check, which can replace the state that the handler chose.
void RunControls(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  const bool ombrea = CharacterOf() == PlayerKind::Second;
  const bool dash = ombrea && Ombrea::ReadDashButton();
  if (ombrea) Ombrea::CountAirFrames();
  // The state is taken once, so a jump begun in the ground handler gets its first gravity step on
  // the next frame.
  const MoveState state = record.moveState;
  // Slide and ladder set their own speed, so walking input must not overwrite it.
  if (state != MoveState::Slide && state != MoveState::Ladder && record.deathCount == 0 && !TimeStopped())
    HorizontalInput();
  if (!record.walkAnimeSetF && state != MoveState::Ladder) ++record.walkAnime;
  switch (state) {
    case MoveState::Ground:
      if (ombrea) Ombrea::GroundState(ctx, task, dash);
      else GroundState(ctx, task);
      break;
    case MoveState::Rising:
      // Letting go of jump cuts the rise to 0, which makes the jump's height depend on how long
      // the button is held.
      if (!Held(Input::kJump)) {
        const bool away = record.reversedGravityF ? record.vy > 0 : record.vy < 0;
        if (away) record.vy = 0.0;
        record.moveState = MoveState::Airborne;
      } else {
        ApplyGravityAtSpeed(ctx, task);
      }
      record.inJumpF = true;
      if (ombrea) Ombrea::AirState(ctx, task, dash);
      break;
    case MoveState::Airborne:
      ApplyGravityAtSpeed(ctx, task);
      record.inJumpF = true;
      // Called here and not while Rising, so the press that started a jump cannot also trigger the
      // action.
      task.specialAction(ctx);
      if (ombrea) Ombrea::AirState(ctx, task, dash);
      break;
    case MoveState::Slide:
      SlideState(ctx, task);
      break;
    case MoveState::Ladder:
      LadderState(record);
      break;
  }
  LadderCatch(ctx);
}

}  // namespace YMB::Player
