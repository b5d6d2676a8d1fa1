// Bullets and bursts (200, 210, 2600 to 2602, 2605), the sliding
// after-images (220 to 240), the growing beam (250), spinning stars (260 to
// 268), a boss's mirror images (270 to 276) and icicles (280 to 283).
#include <algorithm>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds200.h"
#include "platform/Kit.h"
#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kGunBulletPriority = 19;
constexpr Box kBulletHit{8, 56, 4, 28};
constexpr Box kBallHit{4, 28, 4, 28};

// ---- bullets and bursts ---------------------------------------------------

// 2601 and 2602 are placed by their parent's frame, not centred.
struct HeldWeaponRow {
  int kind;
  // Offset from the holder's x, chosen by its way: dxRight for way 1, dxLeft otherwise.
  int dxLeft, dxRight;
  int graphic;
  int sizeX, sizeY;
  Box hit;
  int attack;
  const char* picture;
};
constexpr HeldWeaponRow kHeldWeapons[] = {
    {2601, -4, 54, 1, 48, 64, {12, 36, 20, 44}, 2, "shot/weapon00.bmp"},
    {2602, -16, 24, 0, 96, 64, {10, 60, 12, 52}, 6, "shot/yvorde_shot_p.bmp"},
};

// Writes the shot's fields one by one instead of calling setUp, so a value added to HeldWeaponRow
// must also be copied here.
int SetUpHeldWeapon(EnemyShotStatic& shot, ICtxEnemyShot& face, const HeldWeaponRow& row) {
  ParentEnemy parent = GetParentEnemy(shot);
  // The weapon is drawn out of its holder's hand: with no holder it ends.
  if (!parent) return shot.end(face);
  const ITaskNPC& holder = *parent.task;
  const int way = holder.sprite.way;
  // The way is taken from the holder before setFrontVx, which sends the shot towards its front.
  shot.sprite.way = way;
  // For 2601 with the holder at x 100, the shot starts at 154 for way 1 and at 96 for way 0, in
  // both cases 38 below the holder's top.
  shot.setPosition(holder.sprite.x + (way == 1 ? row.dxRight : row.dxLeft), holder.sprite.y + 38);
  shot.sprite.graphic = row.graphic;
  shot.c_flyF = true;
  shot.c_wallF = false;
  shot.setFrontVx(10.0);
  shot.c_vy = 0.0;
  shot.c_jump = true;
  shot.sprite.sizeX = row.sizeX;
  shot.sprite.sizeY = row.sizeY;
  shot.c_hit_l = row.hit.left;
  shot.c_hit_r = row.hit.right;
  shot.c_hit_u = row.hit.up;
  shot.c_hit_d = row.hit.down;
  shot.c_attack = row.attack;
  shot.sprite.picture = EnemyShot::PictureAt(row.picture);
  const int x = shot.sprite.x;
  const int y = shot.sprite.y;
  if (row.kind == 2601) {
    // The way is used as a number: way 1 gives x + 18, way 0 gives x + 30.
    Particles(face, shot, 24, x - 12 * way + 30, y + 32, 3, way);
  } else {
    Particles(face, shot, 3, x + 48, y + 32, 1, way);
  }
  BeginStep(shot, 1);
  return kActed;
}

// Set-up picks size, speed and attack by kind; later steps only animate, and 210 alone ends itself
// here.
int Bullet(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    // The table is searched first, so 2601 and 2602 return before the switch and its default is
    // left to 2600.
    for (const HeldWeaponRow& row : kHeldWeapons)
      if (row.kind == kind) return SetUpHeldWeapon(shot, face, row);
    const int* s200 = EnemyShot::Picture("s200.bmp");
    switch (kind) {
      case 200:
        shot.setUp(face, true, kBulletHit, 2, s200, false, true, 8.0, 0.0, 64, 32);
        shot.sprite.graphic = 0;
        break;
      case 210:
        // The burst has attack 0 and no speed: it plays its cells in place and ends.
        shot.setUp(face, true, {0, 32, 0, 32}, 0, s200, false, true, 0.0, 0.0, 32, 32);
        shot.sprite.graphic = 1;
        break;
      case 2605:
        PlaySound(shot, "icicle.wav");
        shot.setUp(face, true, kBulletHit, 2, s200, false, true, 18.0, 0.0, 64, 32);
        shot.c_priority = kGunBulletPriority;
        break;
      default:  // 2600
        shot.setUp(face, true, {14, 34, 22, 42}, 2, EnemyShot::Picture("weapon00.bmp"), false, true, 10.0, 0.0, 48,
                   64);
        Particles(face, shot, 24, shot.sprite.x + 24, shot.sprite.y + 32, KitRandom(2) + 1, shot.sprite.way);
        break;
    }
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  switch (kind) {
    case 200:
    case 2605: shot.sprite.anime = BulletCell(c); break;
    case 210:
      // Each of the cells 0 to 3 lasts three counts; at count 12 the division gives 4 and the
      // burst ends.
      shot.sprite.anime = c / 3;
      if (shot.sprite.anime > 3) {
        shot.c_count = 0;
        return shot.end(face);
      }
      break;
    case 2602:
      // Five cells of two counts each, repeating every 10 counts.
      shot.sprite.anime = (c / 2) % 5;
      if (KitRandom(99) < 20) ParticleAtCentre(face, shot, 4);
      break;
    // Kinds 2600 and 2601 keep the cell they were set up with.
    default: break;
  }
  return kActed;
}

// ---- sliding after-images -------------------------------------------------

int AfterImageDelay(int kind) {
  // The image starts once its count is above this value, so 240 leaves at count 3, 230 at 5 and
  // 220 at 7. Other numbers in the range have no delay beyond count 0.
  switch (kind) {
    case 220: return 6;
    case 230: return 4;
    case 240: return 2;
    default: return 0;
  }
}

// Waits out its delay, slides forward at 9.0 and ends when it reaches a parent that has stopped.
// With no parent that test is skipped and the image slides on.
int SlidingAfterImage(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {16, 48, 36, 100}, 0, EnemyShot::Picture("s220.bmp"), false, true, 0.0, 0.0, 96, 96);
    shot.c_layer = Const::LAYER_UNDER;
    BeginStep(shot, 1);
    return kActed;
  }
  if (ParentEnemy parent = GetParentEnemy(shot)) {
    const ITaskNPC& source = *parent.task;
    // Reaching the parent allows 24 pixels of slack: with the parent at x 300, an image with way 1
    // has caught up from 277, one with way 0 from 323 downwards.
    const bool caughtUp = shot.sprite.way == 1 ? shot.sprite.x > source.sprite.x - 24
                                               : shot.sprite.x < source.sprite.x + 24;
    // Both conditions are needed: while the parent still moves, an image that has caught up goes
    // on sliding.
    if (source.c_vx == 0.0 && caughtUp) {
      shot.c_count = 0;
      return shot.end(face);
    }
  }
  if (shot.c_count > AfterImageDelay(shot.c_num)) shot.setFrontVx(9.0);
  return kActed;
}

// ---- the growing beam -----------------------------------------------------

constexpr int kBeamWarmUp = 32;
// Used both as pixels of width added per step and as the speed, so the two stay equal for a beam
// facing left.
constexpr int kBeamGrowth = 64;
constexpr int kBeamLength = 640;

// Drifts up slowly and harmlessly until count 32, then fires: it grows to full length and flies on
// forward.
int GrowingBeam(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    // Left edge right of the right one: no hit area until it fires.
    shot.setUp(face, true, {32, 0, 4, 28}, 0, EnemyShot::Picture("s250.bmp"), false, true, 0.0, -0.25, 32, 32);
    ApplyLook(shot, {1.0f, 1, 2, true, false});
    Stretch(shot, 64, 32);
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  // The upward drift, about 8 pixels by now, stops here, and the attack turns from 0 to 4.
  if (c == kBeamWarmUp) {
    // Facing left the beam grows leftwards: its box moves as fast as it grows.
    if (shot.sprite.way == 0) shot.setFrontVx(kBeamGrowth);
    shot.c_vy = 0.0;
    shot.c_attack = 4;
  }
  if (c >= kBeamWarmUp) {
    // From a width of 32 the steps give 96, 160 and so on; the tenth would give 672 and is held at
    // 640.
    shot.sprite.sizeX += kBeamGrowth;
    // Growth moves the right edge past the left edge of 32, which is what opens the hit area.
    shot.c_hit_r = shot.sprite.sizeX - 4;
    if (shot.sprite.sizeX > kBeamLength) {
      shot.sprite.sizeX = kBeamLength;
      // At full length a beam facing right starts to move as well; one facing left already has
      // this speed.
      shot.setFrontVx(kBeamGrowth);
    }
  }
  return kActed;
}

// ---- spinning stars -------------------------------------------------------

struct StarSpeed {
  double vx, vy;
};
// Indexed by kind - 260, so the order is fixed: eight rows for kinds 260 to 267. For example, 262
// flies straight down.
constexpr StarSpeed kStarSpeeds[] = {{6, 0}, {3, -3}, {0, 6}, {-3, 3}, {-6, 0}, {-3, -3}, {0, -6}, {3, 3}};
constexpr int kAimedStar = 268;

int SpinningStar(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    // Kind 268 has no row in kStarSpeeds and must take the aimed branch, as its index would be one
    // past the end.
    const bool aimed = kind == kAimedStar;
    shot.setUp(face, true, kBallHit, 4, EnemyShot::Picture(aimed ? "s268.bmp" : "s260.bmp"), false, true, 0.0, 0.0,
               32, 32);
    ApplyLook(shot, {0.95f, 4, aimed ? 1 : 2, true, true});
    if (aimed) {
      shot.aimAtPlayer(6.0);
      shot.c_layer = Const::LAYER_OVER;
    } else {
      const StarSpeed& speed = kStarSpeeds[kind - 260];
      shot.c_vx = speed.vx;
      shot.c_vy = speed.vy;
    }
    // The first angle is a multiple of 45 degrees, so stars fired together need not spin in step.
    shot.sprite.angle = static_cast<float>(KitRandom(7) * kPi / 4.0);
    BeginStep(shot, 1);
    return kActed;
  }
  // The aimed star turns the opposite way to the others.
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, kind == kAimedStar ? -0.1 : 0.1);
  return kActed;
}

// ---- a boss's mirror images ------------------------------------------------

constexpr int kMirrorSize = 96;

// The window of a mirror image's attack and what it throws then.
struct MirrorAttack {
  int kind;
  // Both ends are included. ActMirror throws when the count divides by 5, so 120 to 139 gives four
  // shots, at 120, 125, 130 and 135.
  int from, to;
  int shotKind;
  int dx, dy;
};
constexpr MirrorAttack kMirrorAttacks[] = {
    {272, 120, 139, 280, 32, 80},
    {273, 160, 179, 281, 48, 96},
    {274, 80, 99, 280, 32, 80},
    {275, 200, 219, 282, 32, 64},
};

// A missing parent counts as dead, so the images go with their boss either way.
bool ParentDead(const EnemyShotStatic& shot) {
  ParentEnemy parent = GetParentEnemy(shot);
  return !parent || parent.task->c_life < 1;
}

void SetUpMirror(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  // Lets the image keep running in a time stop; MirrorImage then does its own holding still.
  shot.c_NotTimeStopF = true;
  // Kind 276 is a different thing from the rest: a 32 by 32 source of icicles without the boss's
  // picture.
  if (kind == 276) {
    shot.setUp(face, true, {}, 0, EnemyShot::Picture("s200.bmp"), false, true, 0.0, 0.0, 32, 32);
    shot.sprite.graphic = 1;
    shot.sprite.anime = 0;
    return;
  }
  shot.setUp(face, false, {}, 0, EnemyShot::PictureAt("enemy/boss_hosvek.bmp"), false, true, 0.0, 0.0, kMirrorSize,
             kMirrorSize);
  if (kind <= 271) {
    // Kinds 270 and 271 copy the boss's present pose and x, while their height comes from
    // c_move_y. Their opposite speeds make the two drift apart.
    if (ParentEnemy parent = GetParentEnemy(shot)) {
      shot.sprite.graphic = parent.task->sprite.graphic;
      shot.sprite.anime = parent.task->sprite.anime;
      shot.setPosition(parent.task->sprite.x, shot.c_move_y);
    }
    shot.setFrontVx(kind == 270 ? 0.5 : -0.5);
    return;
  }
  shot.setFrontVx(0.5);
  // With way 1 the image is moved left by its own width.
  if (shot.sprite.way == 1) shot.setPosition(shot.sprite.x - kMirrorSize, shot.sprite.y);
  if (kind == 275) {
    shot.sprite.graphic = 3;
    shot.sprite.anime = 0;
  } else {
    shot.sprite.graphic = 1;
    shot.sprite.anime = 2;
  }
  // Turned only after the speed is set, so these two drift away from the side they face. Doing it
  // earlier would reverse their drift.
  if (kind == 274 || kind == 275) shot.sprite.way = 1 - shot.sprite.way;
}

// Sets the resting pose first, then lets an open attack window replace it, so the pose falls back
// by itself when the window closes.
void ActMirror(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  const int c = shot.c_count;
  if (kind == 276) {
    // Every fifth count one icicle goes out to the front and one to the back.
    if (c % 5 == 0) {
      shot.fireShotFront(face, 0, 283, 32);
      shot.fireShotBack(face, 283, 32);
    }
    return;
  }
  if (kind == 275) {
    shot.sprite.graphic = 0;
    shot.sprite.anime = 0;
  } else {
    shot.sprite.graphic = 1;
    shot.sprite.anime = (c / 4) % 2;
  }
  for (const MirrorAttack& attack : kMirrorAttacks) {
    if (attack.kind != kind || c < attack.from || c > attack.to) continue;
    if (kind == 275) {
      shot.sprite.graphic = 3;
      shot.animateTwoFrames(4);
    } else {
      shot.sprite.graphic = 4;
      shot.sprite.anime = 2 + (c / 4) % 2;
    }
    if (c % 5 == 0) shot.fireShotFront(face, attack.dx, attack.shotKind, attack.dy);
  }
}

// Blinks, holds still in a time stop, and otherwise ages, attacks and ends with its lifetime or
// its parent.
int MirrorImage(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    SetUpMirror(shot, face);
  } else {
    // The blink runs on its own counter, so it goes on through a time stop.
    shot.sprite.notDraw = shot.c_buf_count % 4 < 2;
    // The blink repeats over four counts: hidden at 0 and 1, shown at 2 and 3.
    ++shot.c_buf_count;
    if (State().stage.timeStopped != 0) {
      shot.c_NotMoveF = true;
      // Takes back the count's advance for this step, so the lifetime and the attack windows pause
      // during the time stop.
      --shot.c_count;
      return kActed;
    }
    shot.c_NotMoveF = false;
    // The last attack window closes at 219, so 240 leaves room for each of them.
    const int lifetime = kind <= 271 ? 40 : 240;
    if (shot.c_count > lifetime || ParentDead(shot)) {
      shot.c_count = 0;
      return shot.end(face);
    }
    if (kind >= 272) ActMirror(shot, face);
  }
  // The shift depends on graphic, so it comes after both set-up and ActMirror. Graphics 1 and 4
  // are drawn 5 pixels lower.
  if (kind <= 275) shot.sprite.shiftY = shot.sprite.graphic == 1 || shot.sprite.graphic == 4 ? 5 : 0;
  // Left until here so that the first step gets its shift too.
  if (shot.c_status == 0) BeginStep(shot, 1);
  return kActed;
}

// ---- icicles --------------------------------------------------------------

int Icicle(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Set-up gives the direction: 281 drops straight down, 282 flies level, and 280 and 283 go down
  // and forward at once. Later steps only change the cell.
  const int kind = shot.c_num;
  if (shot.c_status != 0) {
    shot.sprite.anime = BulletCell(shot.c_count);
    return kActed;
  }
  // Kind 283 makes no sound; mirror image 276 throws it in pairs every fifth count.
  if (kind <= 282) PlaySound(shot, "icicle.wav");
  const int* s280 = EnemyShot::Picture("s280.bmp");
  switch (kind) {
    case 281:
      shot.setUp(face, true, {20, 44, 4, 60}, 4, s280, false, true, 0.0, 12.0, 64, 64);
      shot.sprite.graphic = 1;
      break;
    case 282: shot.setUp(face, true, {4, 60, 4, 28}, 4, EnemyShot::Picture("s200.bmp"), false, true, 12.0, 0.0, 64, 32); break;
    default:  // 280, 283
      shot.setUp(face, true, {24, 40, 24, 40}, 4, s280, false, true, 0.0, 8.0, 64, 64);
      // setUp was given a sideways speed of 0.0, so the forward part is added after it; 283 goes
      // out flatter than 280.
      shot.setFrontVx(kind == 283 ? 10.0 : 8.0);
      break;
  }
  BeginStep(shot, 1);
  return kActed;
}

}  // namespace

// The ranges must match what the handlers know: SpinningStar indexes its table by kind, and Bullet
// treats any kind it does not name as 2600.
int BehaveBulletKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (kind == 200 || kind == 210 || (kind >= 2600 && kind <= 2602) || kind == 2605) return Bullet(shot, face);
  if (kind >= 220 && kind <= 240) return SlidingAfterImage(shot, face);
  if (kind == 250) return GrowingBeam(shot, face);
  if (kind >= 260 && kind <= 268) return SpinningStar(shot, face);
  if (kind >= 270 && kind <= 276) return MirrorImage(shot, face);
  if (kind >= 280 && kind <= 283) return Icicle(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
