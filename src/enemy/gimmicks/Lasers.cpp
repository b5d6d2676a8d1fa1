// Laser emitters: after their delay they run along their axis at 8 pixels a
// frame, leaving a beam piece every fourth frame, until the map stops them;
// a section scroll ends them.
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/gimmicks/PlatformDigits.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Gimmick {

namespace {

constexpr int kDelayStep = 1;
constexpr int kBeamStep = 2;
constexpr int kEndStep = 9;
// For a laser set up during a scroll: it waits here for the end of the scroll instead of being
// ended by it.
constexpr int kScrollWaitStep = 12;
// The switch in Laser has no case for this step, so a stopped laser stays as it is until a scroll
// moves it on to kEndStep.
constexpr int kRestStep = 22;
constexpr int kBeamAttack = 1000;
constexpr int kPieceInterval = 4;
constexpr int kBeamSpeed = 8;
constexpr int kUnderLayer = 35;
constexpr int kNoneLayer = 42;
constexpr int kPieceStage = 2;
constexpr int kStageTwoRun = 9;

bool TimeStopped() { return State().stage.timeStopped != 0; }

void SetUp(EnemyStatic& laser, ICtxEnemy& face, bool horizontal, const GimmickDigits& digits) {
  Row row{.image = Picture("enemy/e90000.bmp")};
  // The box is one pixel short at both ends of the travel axis and two pixels short on both sides
  // of it.
  if (horizontal) row = {.image = row.image, .hitLeft = 1, .hitRight = 31, .hitTop = 2, .hitBottom = 30};
  else row = {.image = row.image, .hitLeft = 2, .hitRight = 30, .hitTop = 1, .hitBottom = 31};
  SetUpRow(laser, face, row);
  laser.c_wallF = true;
  laser.sprite.anime = -1;
  laser.sprite.way = digits.way;
  laser.c_vway = digits.vway;
  if (!horizontal) {
    laser.sprite.graphic = 1;
    laser.sprite.notDrawWay = 1;
    laser.c_wallF = false;
  }
  laser.fields.roomF = true;
  laser.c_NotDeleteF = true;
  laser.c_ScrollDrawF = true;
  laser.fields.notMoveOutSideF = true;
  laser.c_NotTimeStopF = true;
  laser.fields.scrollManageF = true;
  laser.c_overlapF = true;
  // It starts one cell behind its map cell.
  if (horizontal) laser.setPosition(laser.c_move_x + (digits.way == 0 ? 32 : -32), laser.c_move_y);
  else laser.setPosition(laser.c_move_x, laser.c_move_y + (digits.vway == 0 ? 32 : -32));
  laser.c_layer = horizontal ? kNoneLayer : kUnderLayer;
  // Has to follow SetUpRow, whose default first step of 1 is kDelayStep.
  if (face.isScrolling()) laser.c_status = kScrollWaitStep;
}

// An emitter at the screen edge it would fire out of has nothing to do.
bool FacesOutOfScreen(EnemyStatic& laser, ICtxEnemy& face, bool horizontal) {
  const int screenX = laser.sprite.x + Scroll::XInt();
  const int screenY = laser.sprite.y + Scroll::Y();
  if (screenY > 480) return true;
  // Way 0 fires up or left, so it is the near edge that counts: an upward laser at screen y 40 has
  // under two cells to go and is dropped.
  if (!horizontal) return laser.c_vway == 0 ? screenY < 64 : screenY > 416;
  WorldMapView view(face);
  const bool outsideBehind = MapCheck::RectHasOChip(view, laser.sprite.x, laser.sprite.y, 0, 32, 0, 32) == -1;
  return outsideBehind && (laser.sprite.way == 0 ? screenX < 64 : screenX > 576);
}

void Delay(EnemyStatic& laser, ICtxEnemy& face, const GimmickDigits& digits) {
  if (TimeStopped()) {
    laser.c_NotMoveF = true;
    return;
  }
  ++laser.c_count;
  laser.c_NotMoveF = false;
  laser.fields.scrollManageF = true;
  laser.sprite.anime = 0;
  // The count is raised first, so a delay of 0 still takes one frame here and a delay of 30 takes
  // 31. The count goes back to 0 because Beam takes 0 as the sign to start.
  if (laser.c_count > digits.delay) {
    laser.c_status = kBeamStep;
    laser.c_attack = kBeamAttack;
    laser.c_count = 0;
  }
  (void)face;
}

// A vertical laser may start outside the screen, so wall collision stays off until its box has
// fully cleared the edge it enters by. At the opposite edge the speed is set to 0, which the next
// Beam call reads as the end of the run.
void KeepVerticalOnScreen(EnemyStatic& laser) {
  const int top = laser.sprite.y + Scroll::Y();
  const int bottom = top + laser.sprite.sizeY;
  const bool up = laser.c_vy < 0.0;
  laser.c_wallF = up ? bottom < 480 : top > 0;
  if (up ? top <= 0 : bottom >= 480) laser.c_vy = 0.0;
}

// The first frame, at count 0, plays the sound and sets the speed. Later frames take a speed of 0
// to mean that the laser was stopped, and go to kRestStep.
Result Beam(EnemyStatic& laser, ICtxEnemy& face, bool horizontal) {
  if (TimeStopped()) {
    laser.c_NotMoveF = true;
    return Result::Served;
  }
  laser.c_NotMoveF = false;
  const int scrollX = Scroll::XInt();
  if (laser.c_count == 0) {
    // The sound plays only when the laser is within 64 pixels of the 640-pixel screen width.
    if (laser.sprite.x + laser.sprite.sizeX + scrollX > -64 && laser.sprite.x + scrollX < 704)
      PlayFlatSound("laser.wav");
    // Way 0 gives 0 - 8 = -8 and way 1 gives 16 - 8 = 8.
    const double speed = 2.0 * kBeamSpeed * (horizontal ? laser.sprite.way : laser.c_vway) - kBeamSpeed;
    if (horizontal) laser.c_vx = speed;
    else laser.c_vy = speed;
  } else if ((horizontal ? laser.c_vx : laser.c_vy) == 0.0) {
    laser.c_status = kRestStep;
    return Result::Served;
  }
  const bool stageTwo = State().stage.number == kPieceStage;
  // Pieces come at counts 4, 8, 12 and so on; stage 2 also gets one at count 0, where the laser
  // starts.
  if (laser.c_count % kPieceInterval == 0 && (laser.c_count != 0 || stageTwo)) {
    face.fireEnemyShot(horizontal ? 90000 : 80000, {laser.sprite.x, laser.sprite.y}, FacingOf(laser.sprite.way),
                       Const::PRIORITY_NONE, laser.self());
  }
  ++laser.c_count;
  // The count was raised just above, so the tenth beam frame is the first that can end the laser
  // here.
  if (stageTwo && !laser.fields.roomF && laser.c_count > kStageTwoRun &&
      (laser.sprite.x + laser.sprite.sizeX + scrollX <= 0 || laser.sprite.x + scrollX >= 640)) {
    laser.sprite.notDraw = 1;
    laser.c_status = kEndStep;
  }
  if (!horizontal) KeepVerticalOnScreen(laser);
  return Result::Served;
}

}  // namespace

Result Laser(EnemyStatic& laser, ICtxEnemy& face) {
  const GimmickDigits digits = DecodeGimmickKind(laser.c_num, laser.sprite.way, State().player.kind);
  const bool horizontal = digits.family == DigitFamily::HorizontalLaser;
  const int step = laser.c_status;
  // A scroll ends a laser in its delay, beam or rest step. Step 0 is left out so that SetUp still
  // runs during a scroll and can choose the waiting step.
  if (step != 0 && step != kEndStep && step != kScrollWaitStep && face.isScrolling()) laser.c_status = kEndStep;
  switch (laser.c_status) {
    case 0: SetUp(laser, face, horizontal, digits); break;
    case kScrollWaitStep:
      if (!face.isScrolling()) laser.c_status = kDelayStep;
      break;
    case kDelayStep:
      // The count stays 0 while time is stopped, so the test is repeated until the delay really
      // starts.
      if (laser.c_count == 0 && FacesOutOfScreen(laser, face, horizontal)) return laser.end(face);
      Delay(laser, face, digits);
      break;
    case kBeamStep: return Beam(laser, face, horizontal);
    case kEndStep:
      // The laser is kept until the scroll is over and removed only then.
      if (!face.isScrolling()) return laser.end(face);
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Gimmick
