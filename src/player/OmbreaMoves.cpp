// Character 1's dash, wall cling and wall kick.
#include "player/OmbreaMoves.h"

#include <algorithm>
#include <cstdlib>

#include "app/state/BossPhase.h"
#include "app/sound/SoundVoice.h"
#include "platform/Kit.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/StageData.h"

namespace YMB::Player::Ombrea {
namespace {

using namespace PlayerInternal;

constexpr char kDashSound[] = "data/common/sound/dash.wav";
constexpr char kGroundJumpSound[] = "data/common/sound/gjump.wav";
constexpr char kClingSound[] = "data/common/sound/gend.wav";

constexpr int kTapWindow = 15;
constexpr int kAirDashFrames = 3;
constexpr int kClingHold = 5;
constexpr int kClingEndsEarlyDash = 14;
constexpr double kClingSlideSpeed = 4.0;
constexpr int kClingDust = 1000;
constexpr int kKickDust = 1001;
constexpr int kKickProbe = 6;
constexpr int kKickFrames = 8;
constexpr int kKickPush = 2;
constexpr int kDashKickPush = 4;
constexpr int kAfterImages[] = {197, 196, 195};

int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }
bool InAir() { return Is(MoveState::Rising) || Is(MoveState::Airborne); }
bool FallingTowardFloor() { return Rec().reversedGravityF ? Rec().vy < 0 : Rec().vy > 0; }

// One voice of `count` from `first` on, with probability 20 in 100.
void MaybeVoice(int first, int count) {
  if (KitRandom(99) >= 20) return;
  // The bound of KitRandom is inclusive, so first 14 and count 3 pick entry 14, 15 or 16.
  const int entry = first + KitRandom(count - 1);
  const auto voices = Sound::VoiceGroup(1);
  // A voice group too short for the entry leaves the moment silent.
  if (static_cast<std::size_t>(entry) < voices.size()) Sound::PlayVoice(&voices[static_cast<std::size_t>(entry)], 1, -1.0f);
}

void FireAfterImages(ICtxPlayer& ctx) {
  const PlayerRecord& record = Rec();
  for (int kind : kAfterImages) ctx.firePlayerShot(kind, {X(), Y()}, FacingOf(record.way), 22, ctx.playerWeak());
}

void BeginDash(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  record.dashF = true;
  // 1 marks a running count; CountDash leaves a timer of 0 alone.
  record.dashTimer = 1;
  PlayFileSound(ctx, kDashSound);
  FireAfterImages(ctx);
}

// The dash counts every frame, and every other frame while the dash button
// is held, so holding it carries the dash up to twice as far.
bool DashCountsThisFrame(ICtxPlayer& ctx) {
  return !Held(Input::kWeaponChangeL) || ctx.stageData().worldFrame % 2 == 0;
}

void CountDash(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  if (record.dashTimer <= 0 || !DashCountsThisFrame(ctx)) return;
  ++record.dashTimer;
  // The timer runs from 1 through slideFrames and then drops to 0. dashF is left set, so the dash
  // state can outlast its count.
  if (record.dashTimer > State().player.tuning.slideFrames) record.dashTimer = 0;
}

bool HitBoxOnScreen() {
  const Square hit = PlayerGeometry::HitRect(Rec());
  const int sx = Numbers::Trunc(State().stage.drawValues.scrollX);
  const int sy = State().stage.drawValues.scrollY;
  // Any overlap with the 640 by 480 screen is enough, but a box that merely touches an edge counts
  // as outside.
  return hit.x2 + sx > 0 && hit.x1 + sx < 640 && hit.y2 + sy > 0 && hit.y1 + sy < 480;
}

bool HitBoxVerticallyOnScreen() {
  const Square hit = PlayerGeometry::HitRect(Rec());
  const int sy = State().stage.drawValues.scrollY;
  return hit.y2 + sy > 0 && hit.y1 + sy < 480;
}

bool KickWall(int code) {
  return code == Const::WALL || code == Const::SHUTTER_TOP || code == Const::SHUTTER || code == Const::SHUTTER_TOP_UP;
}

// The side of the nearer wall within the probe (-1 left, +1 right), 0 for
// none; equally near walls count as the one the player faces.
int NearerWall(ICtxPlayer& ctx) {
  // Both sides are probed at each distance before going one pixel farther, so a wall 3 pixels to
  // the left wins over one 5 pixels to the right.
  for (int distance = 1; distance <= kKickProbe; ++distance) {
    const bool left = KickWall(MapCode(ctx, X() - distance, Y()));
    const bool right = KickWall(MapCode(ctx, X() + distance, Y()));
    if (left && right) return Rec().way == 1 ? 1 : -1;
    if (left) return -1;
    if (right) return 1;
  }
  return 0;
}

void WallKick(ICtxPlayer& ctx, PlayerTask& task, bool dash, int wallSide) {
  PlayerRecord& record = Rec();
  // A kick is a dashing one if the dash was asked for this frame or an earlier dash is still
  // counting.
  const bool dashingKick = dash || record.dashTimer > 0;
  task.startJump(ctx);
  record.wallClingF = false;
  record.clingTimer = 0;
  record.kickTimer = kKickFrames;
  // The push points away from the wall: a wall on the left (-1) gives +2, or +4 when dashing.
  record.kickSpeed = -wallSide * (dashingKick ? kDashKickPush : kKickPush);
  if (dashingKick) {
    record.dashF = true;
    record.dashTimer = 1;
    FireAfterImages(ctx);
  } else {
    record.dashF = false;
  }
  PlayFileSound(ctx, kGroundJumpSound);
  const Square hit = PlayerGeometry::HitRect(record);
  ctx.fireEffects(kKickDust, {wallSide < 0 ? hit.x1 : hit.x2, hit.y2}, 1, wallSide < 0 ? 0 : 1, ctx.playerWeak());
}

void HoldOnWall(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const int toward = record.clingDirection < 0 ? Input::kLeft : Input::kRight;
  // Only the vertical position matters here; the hold also ends when the button toward the wall is
  // released or the player is no longer in the air.
  if (!Held(toward) || !InAir() || !HitBoxVerticallyOnScreen()) {
    EndWallCling();
    return;
  }
  // The timer has its full value only on the first held frame, since it is counted down below, so
  // the sound and the clearing of pushes happen once per cling.
  if (record.clingTimer == kClingHold) {
    PlayFileSound(ctx, kClingSound);
    record.airPushX = 0.0;
    record.airPushY = 0.0;
    // A dash timer below 14 ends the dash, including one that has already run out to 0; a later
    // dash keeps its state through the cling.
    if (record.dashF && record.dashTimer < kClingEndsEarlyDash) {
      record.dashF = false;
      record.dashTimer = 0;
    }
  }
  // Five frames hang still while the timer goes from 5 to 0; after that the slide begins.
  if (record.clingTimer > 0) {
    record.vy = 0.0;
    --record.clingTimer;
    return;
  }
  record.vy = record.reversedGravityF ? -kClingSlideSpeed : kClingSlideSpeed;
  if (CurrentGameMode() != GameMode::ShutterPassage && ctx.stageData().worldFrame % 4 == 0) {
    const Square hit = PlayerGeometry::HitRect(record);
    ctx.fireEffects(kClingDust, {record.clingDirection < 0 ? hit.x1 : hit.x2, hit.y2}, 1,
                    record.clingDirection < 0 ? 0 : 1, ctx.playerWeak());
  }
}

}  // namespace

bool WallMovesAllowed(ICtxPlayer& ctx) {
  const BossPhase phase = CurrentBossPhase();
  const int stage = State().stage.number;
  if (phase == BossPhase::Declared) return false;
  if (phase == BossPhase::RunOutEnd && stage != 8 && stage != 10) return false;
  // The comparison relies on the declared order of BossPhase: phases after GaugeLast need the boss
  // room flag on stages above 10.
  if (stage > 10 && phase > BossPhase::GaugeLast) {
    if (!ctx.stageData().bossRoomF) return false;
    const auto& boss = State().enemy.currentBoss;
    if ((boss.kind == 12110 || boss.kind == 12120) && ctx.isBossAlive()) return false;
  }
  return true;
}

bool ReadDashButton() {
  PlayerRecord& record = Rec();
  bool dash = Pushed(Input::kWeaponChangeL);
  // Counted down before the test, so a window of 15 set by one push still stands at 1 fourteen
  // frames later and is 0 on the fifteenth.
  if (record.tapWindow > 0) --record.tapWindow;
  for (int direction : {Input::kLeft, Input::kRight}) {
    if (!Pushed(direction)) continue;
    // The last direction is remembered, so left followed by right is no double tap; a third quick
    // push of the same direction counts again.
    if (record.tapButton == direction && record.tapWindow > 0) dash = true;
    record.tapButton = direction;
    record.tapWindow = kTapWindow;
  }
  // Tested last so that the tap window and the last direction stay up to date while the cancelling
  // button is held.
  if (Held(Input::kWeaponChangeR)) return false;
  return dash;
}

void CountAirFrames() {
  PlayerRecord& record = Rec();
  // The cap keeps a long fall from growing the count without end; the tests in AirState only tell
  // the first few frames apart.
  if (InAir()) record.airFrames = std::min(record.airFrames + 1, 1000);
  else record.airFrames = 0;
}

double AirDashSpeed() { return State().player.tuning.slideSpeed; }

void GroundState(ICtxPlayer& ctx, PlayerTask& task, bool dash) {
  PlayerRecord& record = Rec();
  if (!Pushed(Input::kJump)) {
    record.inJumpF = false;
    // StartSlide is tried only outside boot mode, and the dash state, sound and shots follow only
    // if it succeeds.
    if (dash && !record.bootModeF && StartSlide(ctx)) BeginDash(ctx);
    return;
  }
  record.inJumpF = true;
  if (dash) {
    record.vx = 0.0;
    task.startJump(ctx);
    MaybeVoice(14, 3);
    return;
  }
  task.startJump(ctx);
  PlayFileSound(ctx, kGroundJumpSound);
  MaybeVoice(24, 3);
}

bool SlideState(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  // On the frames that CountDash skips, slideCount is stepped back as well, so holding the button
  // affects both counters.
  if (!DashCountsThisFrame(ctx)) --record.slideCount;
  CountDash(ctx);
  if (Held(Input::kLeft) || Held(Input::kRight)) {
    // Left wins when both directions are held.
    record.way = Held(Input::kLeft) ? 0 : 1;
    record.iceMomentum = record.way == 1 ? -1.0 : 1.0;
    // The factor turns way 0 into -1 and way 1 into +1.
    record.vx = (2 * record.way - 1) * static_cast<double>(State().player.tuning.slideSpeed);
  }
  // Under a low ceiling the dash goes on until the standing box is free.
  const bool underCeiling = StandingBoxCode(ctx, X(), Y()) == Const::WALL;
  if (Pushed(Input::kJump) && !underCeiling) {
    // Saved and written back around ReturnToStanding, so the jump continues the same dash count
    // whatever standing up does to the record.
    const int timer = record.dashTimer;
    ReturnToStanding(ctx);
    record.dashF = true;
    record.dashTimer = timer;
    record.vx = (2 * record.way - 1) * AirDashSpeed();
    record.inJumpF = true;
    task.startJump(ctx);
    PlayFileSound(ctx, kGroundJumpSound);
    return true;
  }
  const bool anyHeld = Held(Input::kLeft) || Held(Input::kRight) || Held(Input::kWeaponChangeL);
  // Under a low ceiling the slide goes on even with no button held, since the standing box would
  // not fit.
  if (!anyHeld && !underCeiling) {
    ReturnToStanding(ctx);
    return true;
  }
  return false;
}

void AirState(ICtxPlayer& ctx, PlayerTask& task, bool dash) {
  PlayerRecord& record = Rec();
  CountDash(ctx);
  const bool wallsAllowed = WallMovesAllowed(ctx);
  // CountAirFrames runs before this, so airFrames is still 0 on a frame that began on the ground
  // and the same jump press cannot also kick.
  if (Pushed(Input::kJump) && record.airFrames >= 1 && wallsAllowed && HitBoxOnScreen()) {
    // A cling already knows its wall; otherwise the map is probed on both sides.
    const int side = record.wallClingF ? record.clingDirection : NearerWall(ctx);
    if (side != 0) {
      WallKick(ctx, task, dash, side);
      return;
    }
  }
  // An air dash can begin only in air frames 1 to 3, and a dash already under way is not
  // restarted.
  if (dash && record.airFrames >= 1 && record.airFrames <= kAirDashFrames && !record.dashF) BeginDash(ctx);
  if (record.wallClingF) {
    if (wallsAllowed) HoldOnWall(ctx);
    else EndWallCling();
  }
  // Runs after the cling so that the kick's speed has the last word on vx here. WallKick returns
  // before this point, so its push begins with the next call.
  if (record.kickTimer > 0) {
    --record.kickTimer;
    record.vx = record.kickSpeed;
  }
}

void StartWallCling(ICtxPlayer& ctx, int direction, int code) {
  PlayerRecord& record = Rec();
  if (code == Const::OUTSIDE || !InAir() || !WallMovesAllowed(ctx)) return;
  // Repeated contact with the same wall must not refill clingTimer, or the player would hang there
  // and never start to slide.
  if (record.wallClingF && record.clingDirection == direction) return;
  if (!FallingTowardFloor()) return;
  record.wallClingF = true;
  record.clingTimer = kClingHold;
  record.clingDirection = direction;
  // A new cling cancels the rest of a kick's push, which would otherwise keep driving vx.
  record.kickTimer = 0;
}

void EndWallCling() {
  PlayerRecord& record = Rec();
  record.wallClingF = false;
  record.clingTimer = 0;
}

void Land() {
  PlayerRecord& record = Rec();
  // Cleared here because CountDash ends the timer without touching dashF.
  record.dashF = false;
  record.dashTimer = 0;
  record.kickTimer = 0;
  EndWallCling();
}

}  // namespace YMB::Player::Ombrea
