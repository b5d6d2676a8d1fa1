// The movement step of the player task's update: the player moves in whole
// pixels against the chip map, trying the farthest target first and one pixel
// nearer each time until a free position is found.
#include <algorithm>
#include <cstdlib>

#include "player/OmbreaMoves.h"
#include "player/PlayerInternal.h"
#include "player/PlayerPassages.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/StageData.h"
#include "world/ICtxEnemy.h"
#include "world/effects/StageEffects.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;
using Const::BOSS;
using Const::DAMAGE_NEEDLE;
using Const::FALL_P;
using Const::LADDER;
using Const::LADDER_CATCH;
using Const::LADDER_TOP;
using Const::MAGMA;
using Const::NEEDLE;
using Const::OUTSIDE;
using Const::SAND;
using Const::SHUTTER;
using Const::SHUTTER_TOP;
using Const::SHUTTER_TOP_UP;
using Const::SPACE;
using Const::WALL;
using Const::WATER;

// Moves the player through the map for one frame. MoveStep settles ground contact, stage limits,
// hazards and walls the player is stuck in, then runs StepWithChips through RunAtSpeed. That step
// adjusts the speeds for ice, sand and fractions and then spends them sideways, vertically and on
// air pushes. The functions that try one target return true when the search is over, whether the
// player moved or was stopped, and false to try a pixel nearer. They share the movement state,
// speeds and gravity in the player record, so a landing found by one is seen by the next.
constexpr int kMagmaFallP = 2022;
constexpr int kSandFallP = 2024;
constexpr int kOMagma = 122;
constexpr int kOSand = 124;
// From this clear step on the main routine's Clear lifts the player by changing record.y itself,
// so MoveStep has to keep out.
constexpr int kClearSequenceFrozen = 500;
constexpr int kScreenHeight = 480;

// Shutters and BOSS are absent because StepSideways decides them by direction. A code not listed
// blocks.
bool FreeForHorizontal(int code) {
  switch (code) {
    case SPACE: case LADDER: case LADDER_TOP: case FALL_P: case WATER: case LADDER_CATCH: case MAGMA: case SAND:
    case kMagmaFallP: case kSandFallP:
      return true;
    default:
      return false;
  }
}

bool FreeAwayFromFloor(int code) {
  switch (code) {
    case SPACE: case LADDER: case LADDER_TOP: case FALL_P: case SHUTTER_TOP: case WATER: case LADDER_CATCH:
    case MAGMA: case SAND: case kMagmaFallP: case kSandFallP:
      return true;
    default:
      return false;
  }
}

// Leaves out the magma and sand codes that the two lists above let through: they are open from the
// side and from below, but stop a fall.
bool FreeTowardFloor(int code) {
  switch (code) {
    case SPACE: case WATER: case LADDER: case LADDER_CATCH: case LADDER_TOP: case FALL_P: case SHUTTER_TOP:
      return true;
    default:
      return false;
  }
}

bool Grounded() { return Is(MoveState::Ground); }
bool Sliding() { return Is(MoveState::Slide); }
bool OnLadder() { return Is(MoveState::Ladder); }
bool InAir() { return Is(MoveState::Rising) || Is(MoveState::Airborne); }
int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }
int WorldFrame(ICtx& ctx) { return ctx.stageData().worldFrame; }

// The frame's top (or, under reversed gravity, bottom) has left the screen.
bool BelowScreen(int y) {
  // The limit is strict: a sum of y and scrollY of 480 does not count yet, 481 does.
  const PlayerRecord& record = Rec();
  const int scrollY = State().stage.drawValues.scrollY;
  return record.reversedGravityF ? y + record.height + scrollY < 0 : y + scrollY > kScreenHeight;
}

// Damage does not start again while damageCount is running; codes other than the two needles have
// no effect.
void BlockedHazard(int code, bool fromAbove) {
  PlayerRecord& record = Rec();
  if (code == NEEDLE) TouchNeedle(fromAbove);
  if (code == DAMAGE_NEEDLE && record.damageCount == 0 && !record.hazardImmuneF) TakeHazardDamage();
}

// ---- horizontal -------------------------------------------------------------

bool StepSideways(ICtxPlayer& ctx, PlayerTask& task, int target, bool right) {
  PlayerRecord& record = Rec();
  const int code = MapCode(ctx, target, Y());
  bool move = FreeForHorizontal(code);
  // To the right, a shutter is entered only if its passage starts; to the left, SHUTTER_TOP is
  // simply free. BOSS lets the player through to the right only.
  if (code == SHUTTER_TOP) move = !right || StartShutterPassage();
  if (code == SHUTTER && right) move = StartShutterPassage();
  if (code == BOSS) move = right;
  if (move) {
    if (right) ScrollFollowRight(ctx, target);
    else ScrollFollowLeft(ctx, target);
    if (CharacterOf() == PlayerKind::Second) Ombrea::EndWallCling();
    return true;
  }
  // A blocked target farther away is not contact yet, so the search goes on. Only the next pixel,
  // or the player's own position, counts as touching and ends the speed.
  if (std::abs(target - X()) > 1) return false;
  if (Sliding() && !record.slideRecheckF && code != OUTSIDE) ReturnToStanding(ctx);
  record.vx = 0.0;
  record.airPushX = 0.0;
  record.airPushY = 0.0;
  BlockedHazard(code, false);
  if (CharacterOf() == PlayerKind::Second) Ombrea::StartWallCling(ctx, right ? 1 : -1, code);
  (void)task;
  return true;
}

// ---- vertical ---------------------------------------------------------------

int LastRowChip(ICtx& ctx, int y) {
  // Reads the one-pixel row at the feet, which under reversed gravity is the top of the hit box.
  const PlayerRecord& record = Rec();
  const int top = PlayerGeometry::HitTopOffset(record);
  const int bottom = PlayerGeometry::HitBottomOffset(record);
  if (record.reversedGravityF) return CenterChip(ctx, X(), y, record.hitLeft, record.hitRight, top, top + 1);
  return CenterChip(ctx, X(), y, record.hitLeft, record.hitRight, bottom - 1, bottom);
}

int HitCentreChip(ICtx& ctx, int y) {
  const PlayerRecord& record = Rec();
  return CenterChip(ctx, X(), y, record.hitLeft, record.hitRight, PlayerGeometry::HitTopOffset(record),
                    PlayerGeometry::HitBottomOffset(record));
}

void ClimbOut(ICtx& ctx, int centreChip) {
  PlayerRecord& record = Rec();
  const auto& tuning = State().player.tuning;
  // Puts the feet on a chip edge. With y 100, (100 - 20) / 32 * 32 + 1 = 65, and feet row 95 is
  // then at 160 = 5 * 32. Reversed, the feet are row 0 and y becomes 96 - 1 + 64 = 159, the last
  // row of a chip.
  if (record.reversedGravityF) {
    record.y = Numbers::Trunc(record.y + 20) / 32 * 32 - 1 + 64;
  } else {
    record.y = Numbers::Trunc(record.y - 20) / 32 * 32 + 1;
  }
  const int feetY = record.reversedGravityF ? 0 : 95;
  // The rounding can go one chip too far. Without a ladder top at the feet the player goes back by
  // one chip, from 65 to 97 in the example.
  if (CenterChip(ctx, X(), Y(), 47, 48, feetY, feetY + 1) != LADDER_TOP) record.y += record.reversedGravityF ? -32 : 32;
  record.moveState = MoveState::Ground;
  record.vy = record.reversedGravityF ? -1.0 : 1.0;
  record.gravity = centreChip == WATER ? tuning.waterGravity : tuning.normalGravity;
}

// One try away from the floor. A player on a ladder first either climbs out at its top or, in open
// space, loses it and starts to fall.
bool StepAgainstGravity(ICtxPlayer& ctx, int target) {
  PlayerRecord& record = Rec();
  const int code = MapCode(ctx, X(), target);
  if (OnLadder()) {
    const int centre = HitCentreChip(ctx, target);
    if (LastRowChip(ctx, target) == LADDER_TOP && (centre == SPACE || centre == WATER)) {
      ClimbOut(ctx, centre);
      return true;
    }
    if (code == SPACE) {
      StartFall();
      record.gravity = State().player.tuning.normalGravity;
    }
  }
  if (FreeAwayFromFloor(code)) {
    ScrollFollowVertical(ctx, target);
    return true;
  }
  if (std::abs(target - Y()) > 1) return false;
  BlockedHazard(code, false);
  // A blocked rise turns into a fall: speed away from the floor is cleared and Rising becomes
  // Airborne.
  const bool away = record.reversedGravityF ? record.vy > 0 : record.vy < 0;
  if (away) record.vy = 0.0;
  if (Is(MoveState::Rising)) record.moveState = MoveState::Airborne;
  return true;
}

// A standing player touches the floor frame after frame, so one already grounded or sliding
// returns at once; otherwise the sound and the landing flags would repeat.
void Land(ICtx& ctx) {
  PlayerRecord& record = Rec();
  if (Grounded() || Sliding()) return;
  // Silences one landing; the stage clear sets it when its music starts.
  if (record.landSilentF) {
    record.landSilentF = false;
  } else {
    PlaySound(ctx, Start::CommonSound::JumpEnd);
  }
  record.vy = record.reversedGravityF ? -1.0 : 1.0;
  record.moveState = MoveState::Ground;
  record.landedF = true;
  record.landingCount = 1;
  record.carryVx = 0.0;
  record.airPushX = 0.0;
  record.airPushY = 0.0;
  record.iceVx = 0.0;
  if (CharacterOf() == PlayerKind::Second) {
    Ombrea::Land();
    if (record.actionTimer < 0) record.actionTimer = -record.actionTimer;
  } else {
    record.shotMotion = 0;
  }
  if (record.movewallOnDamagedF && record.knockbackCount >= 1 && record.knockbackCount <= 30) record.vx = 0.0;
}

bool StepWithGravity(ICtxPlayer& ctx, int target) {
  PlayerRecord& record = Rec();
  const auto& tuning = State().player.tuning;
  int code = MapCode(ctx, X(), target);
  if (OnLadder()) {
    if (code == SPACE) {
      record.moveState = MoveState::Airborne;
      record.gravity = tuning.normalGravity;
    }
    if (HitCentreChip(ctx, target) == WATER) {
      record.moveState = MoveState::Airborne;
      record.gravity = tuning.waterGravity;
    }
  } else if (code == LADDER_TOP) {
    // A ladder top carries the player like a wall only while the centre of the foot row is still
    // in space or water. Deeper in, the code stays LADDER_TOP and the player passes down.
    const int lastRow = LastRowChip(ctx, target);
    if (lastRow == SPACE || lastRow == WATER) code = WALL;
  }
  if (FreeTowardFloor(code)) {
    // A slide over a gap does not drop at once. Unless a wall is ahead, slideCount skips to the
    // last margin frames: with slideFrames 30 and margin 4, a count of 10 becomes 26, and vx 5 is
    // probed 20 pixels ahead.
    if (Sliding() && !record.onPlatformF) {
      const int margin = tuning.slideEdgeMargin;
      if (record.slideCount < tuning.slideFrames - margin && !record.flyF) {
        const int ahead = margin * Numbers::Trunc(record.vx);
        if (MapCode(ctx, X() + ahead, target) != WALL) record.slideCount = tuning.slideFrames - margin;
      }
      return false;
    }
    // Walking off an edge is noticed here, one pixel below the feet.
    if (Grounded()) StartFall();
    ScrollFollowDown(ctx, target);
    if ((code == FALL_P || code == SHUTTER_TOP) && BelowScreen(target)) FallIntoPit();
    return true;
  }
  if (std::abs(target - Y()) > 1) return false;
  switch (code) {
    case NEEDLE:
      TouchNeedle(true);
      return true;
    case DAMAGE_NEEDLE:
      BlockedHazard(code, true);
      return true;
    case WALL: case MAGMA: case SAND: case kSandFallP:
      Land(ctx);
      return true;
    case kMagmaFallP:
      if (BelowScreen(target)) FallIntoPit();
      else Land(ctx);
      return true;
    // Other blocking codes end the search without a landing, so the movement state stays as it
    // was.
    default:
      return true;
  }
}

// ---- one step ---------------------------------------------------------------

void LimitOnIce(ICtx& ctx) {
  PlayerRecord& record = Rec();
  if (!Grounded() && !Sliding()) return;
  // Against the drift the player gains half a pixel a frame on average: with iceVx -2, a vx of 3
  // becomes 0 on even frames and 1 on odd ones. Moving along with the drift is not limited.
  const bool even = WorldFrame(ctx) % 2 == 0;
  if (record.iceVx < 0) record.vx = std::min(record.vx, even ? 0.0 : 1.0);
  if (record.iceVx > 0) record.vx = std::max(record.vx, even ? 0.0 : -1.0);
}

void SandAndMagma(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const int code = MapCodeGrown(ctx, X(), Y(), 0, 0, 0, record.reversedGravityF ? 0 : 1);
  const int base = code % 10000;
  const bool odd = WorldFrame(ctx) % 2 != 0;
  if (base == SAND || base == kOSand || code == kSandFallP) {
    if (Grounded() && record.vx != 0.0) {
      // The drag averages 1.5 a frame and stops at zero, so it cannot turn the player round: vx 1
      // becomes 0, not -1.
      const double reduce = odd ? 2.0 : 1.0;
      record.vx = record.vx > 0 ? std::max(0.0, record.vx - reduce) : std::min(0.0, record.vx + reduce);
    }
    if (odd) PushVertical(ctx, 1.0, 0.0);
  } else if (base == MAGMA || base == kOMagma || code == kMagmaFallP) {
    PushVertical(ctx, 1.0, 0.0);
  }
}

void AddFraction(ICtx& ctx) {
  PlayerRecord& record = Rec();
  // Steps are whole pixels, so the fraction is spread over frames, rounded to a third, a half or
  // two thirds. A vx of 2.5 leaves 50 and moves 2 and 3 pixels in turn.
  const int fraction = Numbers::Trunc(record.vx * 100) % 100;
  if (fraction == 0) return;
  const int frame = WorldFrame(ctx);
  const int size = std::abs(fraction);
  bool add = false;
  if (size < 33) add = frame % 3 < 1;
  else if (size < 66) add = frame % 2 < 1;
  else add = frame % 3 < 2;
  if (add) record.vx += record.vx > 0 ? 1.0 : -1.0;
}

void StepHorizontally(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  // A speed such as 0.4 gives distance 0 but still enters the loop, which then tests the current
  // position.
  const int speed = Numbers::Trunc(record.vx);
  if (speed == 0 && record.vx == 0.0) return;
  const bool right = record.vx > 0;
  // Set for the length of the step, with 3 and 4 for the vertical directions; MoveStep puts it
  // back to 0.
  record.lastStepDirection = right ? 2 : 1;
  const int base = X();
  const int distance = std::min(std::abs(speed), Numbers::kMaxStepTries);
  // From x 100 at speed 5 the first target is 105. If 105 and 104 are blocked, the player takes
  // 103.
  for (int nearer = 0; nearer <= distance; ++nearer) {
    const int target = right ? base + distance - nearer : base - distance + nearer;
    if (StepSideways(ctx, task, target, right)) break;
  }
}

void StepVertically(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const int speed = Numbers::Trunc(record.vy);
  if (speed == 0) return;
  const bool down = speed > 0;
  // Under reversed gravity a move down the screen leads away from the floor, so the sign alone
  // cannot choose the step function.
  const bool towardFloor = record.reversedGravityF ? !down : down;
  record.lastStepDirection = towardFloor ? 4 : 3;
  const int base = Y();
  const int distance = std::min(std::abs(speed), Numbers::kMaxStepTries);
  for (int nearer = 0; nearer < distance; ++nearer) {
    const int target = down ? base + distance - nearer : base - distance + nearer;
    const bool finished = towardFloor ? StepWithGravity(ctx, target) : StepAgainstGravity(ctx, target);
    if (finished) break;
  }
}

void AirPushes(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  // A landing in this frame has already ended the airborne state, so its pushes are not applied.
  if (!InAir()) return;
  if (!record.airPushYOffF && record.airPushY != 0.0) {
    const int under = MapCodeGrown(ctx, X(), Y(), 0, 0, 0, record.reversedGravityF ? 0 : 1);
    if (under != WALL && under != NEEDLE && under != LADDER_TOP && under != DAMAGE_NEEDLE)
      PushVertical(ctx, record.airPushY, 0.0);
  }
  if (!record.airPushXOffF && record.airPushX != 0.0) PushHorizontal(ctx, record.airPushX, 0, 0, 0);
}

// Speeds are adjusted first and spent afterwards. The vertical step follows the sideways one, so
// it tests the ground at the new x.
void StepWithChips(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  record.vx = Numbers::Displacement(record.vx);
  record.vy = Numbers::Displacement(record.vy);
  LimitOnIce(ctx);
  // With a speed of 0 StepVertically would return early, and a player leaving an edge would not
  // start to fall.
  if (Grounded()) record.vy = record.reversedGravityF ? std::min(record.vy, -1.0) : std::max(record.vy, 1.0);
  SandAndMagma(ctx);
  SplashAtSurface(ctx);
  task.specialStep(ctx);
  AddFraction(ctx);
  StepHorizontally(ctx, task);
  StepVertically(ctx);
  AirPushes(ctx);
}

// ---- hazards at rest, water, wall recovery ----------------------------------

void CheckHazardChips(ICtx& ctx) {
  PlayerRecord& record = Rec();
  if (!IsPlayMode() || record.damageCount > 0) return;
  const int code = MapCode(ctx, X(), Y());
  if (code == NEEDLE) {
    // The next update finds life at 0 and switches to life-out.
    if (!record.bootModeF && !record.hazardImmuneF && record.noDamage == 0) record.life = 0;
    return;
  }
  if (code == DAMAGE_NEEDLE) {
    BlockedHazard(code, false);
    return;
  }
  // The chip at the centre of the body, which may be an O_ form, is tested only while that point
  // is on screen rows 0 to 479.
  const int centreY = PlayerGeometry::HitCenterY(record) + State().stage.drawValues.scrollY;
  if (centreY < 0 || centreY > 479) return;
  const int centre = HitCentreChip(ctx, Y());
  if (centre == NEEDLE || centre == Const::O_NEEDLE) TouchNeedle(false);
  else if (centre == DAMAGE_NEEDLE || centre == 121) BlockedHazard(DAMAGE_NEEDLE, false);
}

void RecoverFromWall(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  if (!IsPlayMode() || record.stopControlF) return;
  const int code = MapCode(ctx, X(), Y(), Const::MAPCHECK_NOT_MOVE_WALL);
  if (code != WALL && code != OUTSIDE) return;
  // Frees a stuck player along 32-pixel columns. With x 70 the grid is 64: if there is no wall at
  // 64 the player goes back 6 pixels, otherwise on to 96, and that only when way is 0.
  const int grid = X() / 32 * 32;
  if (MapCode(ctx, grid, Y(), Const::MAPCHECK_NOT_MOVE_WALL) == WALL) {
    if (record.way != 0) return;
    MoveX(ctx, grid + 32 - X(), 0);
    for (int i = 0; i < 2; ++i)
      if (MapCodeGrown(ctx, X(), Y(), 0, 0, 0, 1) != WALL) record.y += 1;
  } else {
    MoveX(ctx, grid - X(), 0);
  }
}

}  // namespace

// Tests a one-pixel row at the top and at the bottom of the hit box, shifted by dy. The current
// gravity serves as memory: entering needs a row that reads exactly WATER, but once gravity is not
// the normal one, a nonzero result in either row is enough to stay in.
bool IsInWater(ICtxPlayer& ctx, int dy) {
  PlayerRecord& record = Rec();
  WorldMapView view(ctx.enemyContext());
  const auto band = [&](int top) {
    return MapCheck::CheckWater(view, MapSubject::Player(), X(), Y(), record.hitLeft, record.hitRight, top, top + 1, 0,
                                0, 0);
  };
  const int upper = band(PlayerGeometry::HitTopOffset(record) + dy);
  const int lower = band(PlayerGeometry::HitBottomOffset(record) - 1 + dy);
  const bool waterGravity = record.gravity != State().player.tuning.normalGravity;
  if (waterGravity) return upper != 0 || lower != 0;
  return upper == WATER || lower == WATER;
}

// Does nothing while flyF is set. The fall starts from rest and drops pushes left from earlier air
// time. Gravity is not touched, so StepAgainstGravity sets it after the call.
void StartFall() {
  PlayerRecord& record = Rec();
  if (record.flyF) return;
  if (record.previousOnPlatformF && !Sliding()) record.y += record.reversedGravityF ? 1 : -1;
  record.moveState = MoveState::Airborne;
  record.vy = 0.0;
  record.inJumpF = true;
  record.carryVx = 0.0;
  record.airPushX = 0.0;
  record.airPushY = 0.0;
  record.fallStartF = true;
  if (CharacterOf() == PlayerKind::Second) record.airFrames = -1;
}

// Time state 1 steps on even frames only, and state 2 makes two complete steps. Repeating the step
// instead of doubling the speed gives the second half its own wall and landing tests.
void RunAtSpeed(ICtx& ctx, FunctionRef<void()> step) {
  const int state = Rec().timeState;
  if (state == 1) {
    if (WorldFrame(ctx) % 2 == 0) step();
  } else if (state == 2) {
    step();
    step();
  } else {
    step();
  }
}

void MoveStep(ICtxPlayer& ctx, PlayerTask& task) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  if (state.stage.drawValues.stopWord != 0) return;
  auto& records = state.player.weaponRecords;
  if (state.player.currentWeapon == 11 && records[11].energy < 2.0) records[11].maxblid = records[0].maxblid;
  const bool clearFrozen = CurrentGameMode() == GameMode::StageClear && record.clearStep >= kClearSequenceFrozen;
  if (clearFrozen || record.deathCount > 0) return;
  // A pose set by the director is kept inside the stage but not moved or hurt here.
  if (PosedByDirector(ctx)) {
    ClampToStage(ctx);
    return;
  }

  CheckGround(ctx, task);
  ClampToStage(ctx);
  // Finds hazards the player already rests in; the second call at the end finds those it has just
  // moved into.
  CheckHazardChips(ctx);
  RecoverFromWall(ctx);
  const GameMode mode = CurrentGameMode();
  const bool moving = mode == GameMode::Play || mode == GameMode::StageClear || mode == GameMode::ShutterPassage || mode == GameMode::ShutterUp;
  if (!record.stopControlF && record.stopTimeState != 2 && moving) RunAtSpeed(ctx, [&] { StepWithChips(ctx, task); });
  record.lastStepDirection = 0;
  CheckHazardChips(ctx);
}

}  // namespace YMB::Player
