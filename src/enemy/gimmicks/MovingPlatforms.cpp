// The digit-coded platform families that run for their room: shuttles go
// and come back, wrapping platforms leave one side of the screen and come in
// at the other, appearing platforms fly across and come back from their cell
// after a while, circling platforms follow a circle of path points.
#include <cmath>
#include <numbers>

#include "app/Log.h"
#include "app/state/GameState.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/PlatformKit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

// Each handler is a small state machine: c_status holds the step, c_count its timer or path index,
// and step 0 sets the platform up. Later steps steer by writing c_vx and c_vy, and call
// setPosition where the platform has to jump, to wrap or to return home. Three families decode
// c_num again on every call, while the current directions live in sprite.way and c_vway. The
// circling platform decodes once and then follows the points stored in its script fields.
constexpr int kStageFourteen = 14;
constexpr int kWaitStep = 1;
constexpr int kRunStep = 2;
constexpr int kGoneStep = 5;
constexpr int kInertStep = 7;
// Compared with the platform's top edge on screen, so a platform moving down goes 44 pixels past
// the 480 line before it counts as gone.
constexpr int kWrapBottom = 524;

GimmickDigits Decode(const EnemyStatic& platform) {
  return DecodeGimmickKind(platform.c_num, platform.sprite.way, State().player.kind);
}

void Step(EnemyStatic& platform, int step) {
  platform.c_status = step;
  platform.c_count = 0;
}

void SetSpeeds(EnemyStatic& platform, int speedX, int speedY) {
  platform.c_vx = Toward(platform.sprite.way, speedX);
  platform.c_vy = Toward(platform.c_vway, speedY);
}

void Wrap(EnemyStatic& platform, const GimmickDigits& digits) {
  const int scrollX = Scroll::XInt();
  const int scrollY = Scroll::Y();
  const int x = platform.sprite.x + scrollX;
  const int y = platform.sprite.y + scrollY;
  // An axis without speed is not wrapped, even when scrolling takes the platform off that side.
  // Re-entry is flush outside the opposite edge: a 64-wide platform that leaves on the right
  // restarts at screen x -64.
  if (digits.speedX != 0) {
    if (x + platform.sprite.sizeX <= 0) platform.setPosition(640 - scrollX, platform.c_move_y);
    else if (x >= 640) platform.setPosition(-scrollX - platform.sprite.sizeX, platform.c_move_y);
  }
  if (digits.speedY != 0) {
    if (y + platform.sprite.sizeY < 1) platform.setPosition(platform.c_move_x, 480 - scrollY);
    else if (y > kWrapBottom) platform.setPosition(platform.c_move_x, -(platform.sprite.sizeY + scrollY));
  }
}

// TakePlatformSize undoes this: it writes back the size, the hit box and the picture.
void Hide(EnemyStatic& platform) {
  platform.sprite.sizeX = 0;
  platform.sprite.sizeY = 0;
  platform.c_hit_l = platform.c_hit_r = platform.c_hit_u = platform.c_hit_d = 0;
  platform.sprite.picture = FloorPicture();
}

// The circle's points from the start angle round, `step` degrees apart; false
// when a point lies beyond the 16-bit path entries.
bool BuildCircle(EnemyStatic& platform, const GimmickDigits& digits) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  const double start = digits.startAngle * kDegree;
  // The centre is worked back from the platform, so that the start angle's point is where it
  // already stands. With start angle 90 and radius 64, a platform at (320, 200) gets the centre
  // (320, 136).
  const double centreX = platform.sprite.x - std::cos(start) * digits.radius;
  const double centreY = platform.sprite.y - std::sin(start) * digits.radius;
  int last = 0;
  platform.c_count = 0;
  for (int i = 0; i < EnemyStatic::kPathLength; ++i) {
    const double degrees = i * digits.angleStep;
    if (degrees >= 360.0) break;
    const double x = std::trunc(std::cos(degrees * kDegree) * digits.radius + centreX);
    const double y = std::trunc(std::sin(degrees * kDegree) * digits.radius + centreY);
    // Tested before the narrowing casts. A false return leaves the path half written and nextEnd
    // unset, so the caller must not let the platform follow it.
    if (x < -32768.0 || x > 32767.0 || y < -32768.0 || y > 32767.0) return false;
    platform.fields.pathX[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(x);
    platform.fields.pathY[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(y);
    // Steps are multiples of half a degree, which a double holds exactly, so equality works: step
    // 4.5 meets start angle 90 at index 20. If no point falls on the start angle, the count stays
    // 0 and the path is taken up near angle 0.
    if (degrees == digits.startAngle) platform.c_count = i;
    last = i;
  }
  platform.fields.nextEnd = static_cast<std::int16_t>(last);
  return true;
}

}  // namespace

Result ShuttlePlatform(EnemyStatic& platform, ICtxEnemy& face) {
  const GimmickDigits digits = Decode(platform);
  switch (platform.c_status) {
    case 0:
      if (State().stage.number == kStageFourteen) platform.setPosition(platform.c_move_x, platform.c_move_y + 8);
      SetUpPlatform(platform, face, digits, true);
      platform.c_NotDeleteF = true;
      platform.fields.moveWallThroughF = true;
      break;
    case kWaitStep:
      platform.c_vx = 0.0;
      platform.c_vy = 0.0;
      if (platform.c_count > digits.waitFrames) {
        Step(platform, kRunStep);
        // The speeds are set once, on leaving the wait. Setting them again during the run would
        // hide the zero speeds by which the run step knows it was stopped.
        SetSpeeds(platform, digits.speedX, digits.speedY);
      } else {
        ++platform.c_count;
      }
      break;
    case kRunStep: {
      const bool stopped = platform.c_vx == 0.0 && platform.c_vy == 0.0;
      // Both axes must be at zero to count as stopped, so a diagonal platform held on one axis
      // runs on. With runFrames -1 the time limit is off and a stop alone turns it round.
      if (stopped || (digits.runFrames >= 0 && platform.c_count > digits.runFrames)) {
        platform.sprite.way = 1 - platform.sprite.way;
        platform.c_vway = 1 - platform.c_vway;
        Step(platform, kWaitStep);
      } else {
        ++platform.c_count;
      }
      break;
    }
    default: break;
  }
  return Result::Served;
}

Result WrappingPlatform(EnemyStatic& platform, ICtxEnemy& face) {
  const GimmickDigits digits = Decode(platform);
  if (platform.c_status == 0) {
    SetUpPlatform(platform, face, digits, false, kRunStep);
    platform.c_NotDeleteF = true;
    return Result::Served;
  }
  if (platform.c_status != kRunStep) return Result::Served;
  // Unlike the shuttle, this platform gets its speeds again on each call, so one that was stopped
  // starts off again.
  SetSpeeds(platform, digits.speedX, digits.speedY);
  Wrap(platform, digits);
  return Result::Served;
}

Result AppearingPlatform(EnemyStatic& platform, ICtxEnemy& face) {
  const GimmickDigits digits = Decode(platform);
  switch (platform.c_status) {
    case 0: {
      // Set up with an empty box, so the platform has no extent during the first delay; the real
      // digits are applied when that delay ends.
      GimmickDigits none = digits;
      none.sizeX = 0;
      none.sizeY = 0;
      SetUpPlatform(platform, face, none, false);
      platform.sprite.anime = -1;
      platform.c_NotDeleteF = true;
      break;
    }
    case kWaitStep:
      platform.c_vx = 0.0;
      platform.c_vy = 0.0;
      platform.sprite.anime = -1;
      if (platform.c_count > digits.runFrames) {
        platform.sprite.graphic = 0;
        Step(platform, kRunStep);
        TakePlatformSize(platform, digits);
      } else {
        ++platform.c_count;
      }
      break;
    case kRunStep:
      platform.sprite.anime = 0;
      SetSpeeds(platform, digits.speedX, digits.speedY);
      if (LeftScreen(platform, kWrapBottom)) {
        platform.c_vx = 0.0;
        platform.c_vy = 0.0;
        // The count needs no reset: Step zeroed it on entering the run and the run step doesn't
        // count, so the delay starts from 0. Hide comes after the LeftScreen test because that
        // test uses the size.
        platform.c_status = kGoneStep;
        Hide(platform);
      }
      break;
    case kGoneStep:
      platform.sprite.anime = -1;
      if (platform.c_count > digits.waitFrames) {
        Step(platform, kRunStep);
        const Point home = HomeCell(platform);
        platform.setPosition(home.x, home.y);
        TakePlatformSize(platform, digits);
      } else {
        ++platform.c_count;
      }
      break;
    default: break;
  }
  return Result::Served;
}

Result CirclingPlatform(EnemyStatic& platform, ICtxEnemy& face) {
  if (platform.c_status == 0) {
    const GimmickDigits digits = Decode(platform);
    SetUpPlatform(platform, face, digits, false);
    platform.c_NotDeleteF = false;
    platform.fields.notInertiaF = true;
    platform.fields.moveWallThroughF = true;
    // Keeps the direction of travel, since sprite.way is overwritten below with the sign of the
    // horizontal speed.
    platform.c_org = platform.sprite.way;
    if (!BuildCircle(platform, digits)) {
      Log::Error("enemy", "circling platform %d at (%d, %d): its circle leaves the map's range; it stands still",
                 platform.c_num, platform.sprite.x, platform.sprite.y);
      // No branch handles this step, so later calls return before they read the unfinished path.
      Step(platform, kInertStep);
    }
    return Result::Served;
  }
  if (platform.c_status != kWaitStep) return Result::Served;
  // A script may have written the index or the end: both are kept on the
  // path's points.
  Enemy::ScriptFields& fields = platform.fields;
  if (fields.nextEnd < 0 || fields.nextEnd >= EnemyStatic::kPathLength)
    fields.nextEnd = static_cast<std::int16_t>(EnemyStatic::kPathLength - 1);
  const int last = fields.nextEnd;
  if (platform.c_count < 0 || platform.c_count > last) platform.c_count = 0;
  platform.sprite.anime = (platform.c_count / 20) % 2;
  // Direction 1 takes the points by rising angle, which is clockwise on screen because y grows
  // downward; otherwise the index falls. Both ends join: with last 79, 79 goes to 0 and 0 goes to
  // 79.
  if (platform.c_org == 1) platform.c_count = platform.c_count >= last ? 0 : platform.c_count + 1;
  else platform.c_count = platform.c_count <= 0 ? last : platform.c_count - 1;
  const auto index = static_cast<std::size_t>(platform.c_count);
  // The speed is the whole gap to the next point, measured from the present position, so an
  // earlier shortfall is made up instead of adding up.
  platform.c_vx = platform.fields.pathX[index] - platform.sprite.x;
  platform.sprite.way = platform.c_vx >= 0.0 ? 1 : 0;
  platform.c_vy = platform.fields.pathY[index] - platform.sprite.y;
  return Result::Served;
}

}  // namespace YMB::Gimmick
