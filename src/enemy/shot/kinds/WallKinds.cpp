// The wall boss's eye (1000) with its splitting bullet (1002, halves 1003
// and 1004) and its wall overlay (1010); the pull-out bar (1100).
#include <algorithm>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds1000.h"
#include "player/PlayerGeometry.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr int kFightStep = 1;
// The eye goes from set-up to this step and then to step 1, so the numbers do not follow the order
// of the fight.
constexpr int kWaitStep = 3;
constexpr int kBlendTwoPass = 9999;

// ---- the eye ----------------------------------------------------------------

void TrackPlayer(EnemyShotStatic& shot) {
  // Heights are compared in world coordinates, but the limits of travel, 32 and 400, are screen
  // rows, hence the added scroll. The eye moves half a pixel a frame and stops at a limit as long
  // as the player is beyond it.
  const int sy = Scroll::Y();
  if (shot.sprite.y + shot.sprite.sizeY / 2 > PlayerHitCentreY()) {
    shot.c_vy = shot.sprite.y + sy < 32 ? 0.0 : -0.5;
  } else {
    shot.c_vy = shot.sprite.y + sy > 400 ? 0.0 : 0.5;
  }
}

// Set-up leads to a wait in which the eye fades in on the wall, then to the fight, in which it
// leaves its socket, follows the player's height and shoots. Without a parent it ends at once, in
// whichever step it is.
int Eye(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  if (!parent) return shot.end(face);
  const ITaskNPC& wall = *parent.task;
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, false, {0, 32, 24, 40}, 8, EnemyShot::PictureAt("enemy/e11000_eye.bmp"), false, true, 0.0,
                 0.0, 64, 64);
      ApplyLook(shot, {0.0f, 1, 2, false, false});
      shot.c_NotDeleteF = true;
      shot.c_ScrollDrawF = true;
      shot.c_layer = 28;
      shot.c_NotTimeStopF = false;
      shot.c_StrongF = true;
      BeginStep(shot, kWaitStep);
      break;
    case kWaitStep:
      // At 0.01 a frame, the fade from nothing to full takes a hundred frames of the gauge
      // filling.
      if (CurrentBossPhase() == BossPhase::GaugeFill) shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.01f);
      if (CurrentBossPhase() == BossPhase::Battle) BeginStep(shot, kFightStep);
      break;
    case kFightStep:
      if (wall.c_status != 1) break;
      // Fires on counts 10, 110, 210 and so on, so the first shot comes soon after the fight
      // starts.
      if (shot.c_count % 100 == 10) {
        shot.fireShotFront(face, 32, 1002, 32);
        PlaySound(shot, "wall_shot_1.wav");
      }
      TrackPlayer(shot);
      break;
    default: break;
  }
  // Clears the speed TrackPlayer left behind; otherwise the eye would go on drifting whenever the
  // wall leaves status 1.
  if (wall.c_status != 1) {
    shot.c_vx = 0.0;
    shot.c_vy = 0.0;
  }
  // With a blink step of 2 the period is 5: remainders 0 to 2 show the lit eye, 3 and 4 the dark
  // one.
  const int period = 2 * BlinkStep() + 1;
  const bool lit = parent.fields->blink % period < BlinkStep() + 1;
  shot.sprite.picture = EnemyShot::PictureAt(lit ? "enemy/e11000_eye.bmp" : "enemy/e11000_eye_d.bmp");
  // Before the fight the eye is fixed to its place on the wall. During the fight its own speed
  // moves it, and its alpha swings down for five frames and up for five.
  if (shot.c_status == 0 || shot.c_status == kWaitStep) {
    shot.setPosition(wall.sprite.x + 105, wall.sprite.y + 125);
    shot.sprite.way = wall.sprite.way;
  } else if (shot.c_count % 10 < 5) {
    shot.sprite.alpha = std::max(0.0f, shot.sprite.alpha - 0.1f);
  } else {
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.1f);
  }
  return kActed;
}

// ---- the eye's bullet and its halves -------------------------------------------

void Flicker(EnemyShotStatic& shot) {
  // Half transparent for one third of the cycle: with a blink step of 2, counts 0 and 1 of each
  // six get 0.5 and the other four get 1.0. It overwrites whatever alpha was set earlier in the
  // frame.
  const int b = BlinkStep();
  shot.sprite.alpha = shot.c_count % (3 * b) < b ? 0.5f : 1.0f;
}

int EyeBullet(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, true, {16, 48, 16, 48}, 3, EnemyShot::Picture("s1002.bmp"), false, true, 3.0, 0.0, 64, 64);
      ApplyLook(shot, {1.0f, 1, kBlendTwoPass, false, false});
      Stretch(shot, 64, 64);
      shot.c_layer = Const::LAYER_OVER;
      shot.c_NotTimeStopF = false;
      BeginStep(shot, 1);
      break;
    case 1: {
      shot.animateTwoFrames(4);
      const PlayerRecord& player = State().player.record;
      const double playerCentre = player.x + player.width / 2;
      // Splits once the player's centre is level with the bullet's or to the left of it: a bullet
      // at x 200 has its centre at 232, so a player centred at 230 sets it off.
      if (playerCentre <= shot.sprite.x + shot.sprite.sizeX / 2) {
        shot.c_vx = 0.0;
        shot.c_vy = 0.0;
        // The spent bullet stops hurting, leaving that to the two halves. Changing the step here
        // also keeps them from being fired twice.
        shot.c_attack = 0;
        BeginStep(shot, 2);
        shot.fireShotFront(face, 32, 1003, 32);
        shot.fireShotFront(face, 32, 1004, 32);
        PlaySound(shot, "wall_shot_2.wav");
      }
      break;
    }
    default:
      shot.animateTwoFrames(4);
      // One pixel right and down against two pixels of lost size keeps the centre still. From 64,
      // the size reaches 0 after 32 frames and the shot ends.
      shot.c_vx = 1.0;
      shot.c_vy = 1.0;
      shot.sprite.sizeX -= 2;
      shot.sprite.sizeY -= 2;
      shot.sprite.alpha -= 0.01f;
      if (shot.sprite.alpha < 0.0f || shot.sprite.sizeX <= 0) return shot.end(face);
      break;
  }
  Flicker(shot);
  return kActed;
}

int BulletHalf(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Both halves start from the same point and differ in vertical speed alone, -3 for 1003 and 3
  // for 1004. Set-up falls through, so they flicker from their first frame.
  if (shot.c_status == 0) {
    shot.setUp(face, true, {28, 36, 16, 48}, 3, EnemyShot::Picture("s1002.bmp"), false, true, 0.0,
               shot.c_num == 1003 ? -3.0 : 3.0, 64, 64);
    ApplyLook(shot, {1.0f, 1, kBlendTwoPass, false, false});
    shot.c_layer = Const::LAYER_OVER;
    shot.sprite.graphic = 1;
    shot.sprite.anime = 0;
    shot.c_NotTimeStopF = false;
    BeginStep(shot, 1);
  }
  Flicker(shot);
  return kActed;
}

// ---- the wall overlay ---------------------------------------------------------

int WallOverlay(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  if (!parent) return shot.end(face);
  const ITaskNPC& wall = *parent.task;
  if (shot.c_status == 0) {
    shot.setUp(face, false, {}, 0, EnemyShot::PictureAt("enemy/e11000_wall.bmp"), false, true, 0.0, 0.0,
               wall.sprite.sizeX, wall.sprite.sizeY);
    shot.c_NotDeleteF = true;
    shot.c_effect = true;
    shot.c_layer = 18;
    // The wall's status is first looked at on the following frame, so the overlay lasts at least
    // one frame. It goes when the wall reaches status 1, the same status that lets the eye fight.
    BeginStep(shot, 1);
  } else if (wall.c_status == 1) {
    return shot.end(face);
  }
  shot.setPosition(wall.sprite.x, wall.sprite.y);
  shot.sprite.way = wall.sprite.way;
  return kActed;
}

// ---- the pull-out bar ---------------------------------------------------------

constexpr int kBarLength = 128;
// Must divide the bar's length: 128 / 8 gives 16 frames, growth stops at exactly 128 and a retreat
// lands on 0.
constexpr int kBarStep = 8;
constexpr int kRetractStatus = 5;

int PullOutBar(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, false, {0, 128, 14, 18}, 0, EnemyShot::PictureAt("enemy/e11120.bmp"), false, true, 0.0, 0.0,
                 kBarLength, 32);
      // It grows leftwards from its right end.
      shot.setPosition(shot.sprite.x + shot.sprite.sizeX, shot.sprite.y);
      // Keeps the full length as the target for growth, since sizeX is about to become 0. The
      // position above needed sizeX while it was still the full width.
      shot.sprite.orgX = kBarLength;
      shot.c_layer = 27;
      shot.c_ScrollDrawF = true;
      shot.c_priority = Const::PRIORITY_ES_AMIDA_STRING;
      shot.sprite.sizeX = 0;
      BeginStep(shot, 1);
      break;
    case 1:
      if (shot.sprite.sizeX < shot.sprite.orgX) {
        // Moving left by as much as the width grows holds the right end in place; the retreat
        // mirrors this with a rightward speed.
        shot.c_vx = -kBarStep;
        shot.sprite.sizeX += kBarStep;
      } else {
        shot.c_vx = 0.0;
      }
      // A parent gone takes the bar back as its retreat would.
      if (ParentStatus(shot) == kRetractStatus || !GetParentEnemy(shot)) BeginStep(shot, 2);
      break;
    default:
      if (shot.sprite.sizeX < 1) return shot.end(face);
      shot.sprite.sizeX -= kBarStep;
      shot.c_vx = kBarStep;
      break;
  }
  const ICtx& ctx = face;
  // Refreshed in each step so the bar shakes along with the stage during a quake.
  shot.sprite.shiftX = ctx.quakeOffsetX();
  shot.sprite.shiftY = ctx.quakeOffsetY();
  return kActed;
}

}  // namespace

// Kinds not handled here leave the shot untouched and report kNotListed.
int BehaveWallKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_num) {
    case 1000: return Eye(shot, face);
    case 1002: return EyeBullet(shot, face);
    case 1003:
    case 1004: return BulletHalf(shot, face);
    case 1010: return WallOverlay(shot, face);
    case 1100: return PullOutBar(shot, face);
    default: return kNotListed;
  }
}

}  // namespace YMB::EnemyShotKinds
