// Fuse bombs (300 to 305) with their blasts (310, 311, 320, 321), resting
// bombs (330, 331) and smoke (340, 341); flying blades (400 to 419),
// chargers (420, 430), the short hit 440 and the debris 450.
#include <algorithm>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds200.h"
#include "platform/Kit.h"
#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

namespace {

// The box leaves out the top 7 pixels of the 32 by 32 picture and 3 at each side.
constexpr Box kBombHit{3, 29, 7, 31};
constexpr int kFuseSpark = 59;
// Tested with c <= kFuseLimit, so an untouched bomb bursts at count 145.
constexpr int kFuseLimit = 144;
// A parent in these steps is going down: its bombs burst silently.
constexpr int kFallingStepA = 8;
constexpr int kFallingStepB = 9;

// Even kinds take picture s300, smoke 340 and the short blasts 310 and 311; odd ones take s301,
// smoke 341 and the long blasts 320 and 321.
bool Even(int kind) { return kind % 2 == 0; }

// ---- fuse bombs -----------------------------------------------------------

int SetUpFuseBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  // Hidden during the set-up step only; FuseBomb clears notDraw on every later step.
  shot.sprite.notDraw = 1;
  shot.sprite.notDrawWay = 1;
  // Kinds 304 and 305 start with a sideways and an upward speed; 300 to 303 start at rest.
  const bool thrown = kind >= 304;
  shot.setUp(face, true, kBombHit, 0, EnemyShot::Picture(Even(kind) ? "s300.bmp" : "s301.bmp"), true, false,
             thrown ? 4.0 : 0.0, thrown ? -7.0 : 0.0, 32, 32);
  BeginStep(shot, 1);
  return kActed;
}

// Runs set-up while c_status is 0, then burns until the fuse runs out or a blast touches the bomb.
// It harms nothing itself: the two blasts it fires at its end do that.
int FuseBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) return SetUpFuseBomb(shot, face);
  const int kind = shot.c_num;
  const int c = shot.c_count;
  shot.sprite.notDraw = 0;
  // A moving bomb leaves one puff every second count; a resting one leaves none.
  if (shot.c_vx != 0.0 && c % 2 == 0) shot.fireShotFront(face, 0, Even(kind) ? 340 : 341, 0);
  // Kind 302 is pushed forward from count 36 and 303 from count 26. The speed is set again on each
  // step, but only while the parent lives.
  if ((kind == 302 && c > 35) || (kind == 303 && c > 25)) {
    if (ParentAlive(shot)) shot.setFrontVx(6.0);
  }
  // Once the jump is over the thrown bomb stops where it landed and burns on there.
  if ((kind == 304 || kind == 305) && !shot.c_jump) shot.c_vx = 0.0;
  shot.sprite.anime = FuseCell(c);
  // Blast puts itself on the bomb explosion layer, so one burst can set off the next bomb before
  // its fuse ends.
  const bool touched = BombExplosionOver(face, shot);
  const int x = shot.sprite.x + 24 + KitRandom(7);
  // The spark's height depends on the fuse cell, so anime has to be set before this line.
  const int y = shot.sprite.y + KitRandom(3) - 2 + FuseSparkHeight(shot.sprite.anime);
  Particles(face, shot, kFuseSpark, x, y, 1, 12);
  if (c <= kFuseLimit && !touched) return kActed;
  ParentEnemy parent = GetParentEnemy(shot);
  // With no parent left this is false and the burst is heard.
  const bool parentFalling =
      parent && (parent.task->c_status == kFallingStepA || parent.task->c_status == kFallingStepB);
  if (!parentFalling) PlaySound(shot, "s003.wav");
  // Two blasts make a cross: for an even kind 310 is 320 by 64 and 311 is 64 by 320.
  shot.fireShotFront(face, 16, Even(kind) ? 310 : 320, 16);
  shot.fireShotFront(face, 16, Even(kind) ? 311 : 321, 16);
  shot.c_count = 0;
  return shot.end(face);
}

// ---- blasts ---------------------------------------------------------------

struct BlastRow {
  // The key Blast searches by; a kind sent to Blast must have a row here.
  int kind;
  int sizeX, sizeY;
  Box hit;
  const char* picture;
};
// The long vertical blast harms only down to 624 of its 840 pixels.
constexpr BlastRow kBlasts[] = {
    {310, 320, 64, {16, 304, 20, 44}, "s310.bmp"},
    {311, 64, 320, {20, 44, 16, 304}, "s311.bmp"},
    {320, 840, 64, {16, 824, 20, 44}, "s310.bmp"},
    {321, 64, 840, {20, 44, 16, 624}, "s311.bmp"},
};

// Fades in, then out, and harms only in between. Attack is 0 from setUp, becomes 4 at count 2 and
// returns to 0 in the fade.
int Blast(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    ApplyLook(shot, {0.5f, 1, 2, true, false});
    Stretch(shot, 64, 64);
    // Other bombs look on this layer for what sets them off.
    shot.c_layer = Const::LAYER_UNIQUE_BOMB_EXPLOSION;
    shot.c_StrongF = true;
    // The result is dereferenced at once, so this relies on the dispatcher passing only the four
    // kinds in the table.
    const BlastRow& row = *std::find_if(std::begin(kBlasts), std::end(kBlasts),
                                        [&shot](const BlastRow& r) { return r.kind == shot.c_num; });
    shot.setUp(face, true, row.hit, 0, EnemyShot::Picture(row.picture), false, true, 0.0, 0.0, row.sizeX, row.sizeY);
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  if (c == 2) shot.c_attack = 4;
  if (c < 6) {
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.1f);
  } else {
    // From an alpha of 1.0 the blast stops harming after about 10 steps and ends after about 20.
    shot.sprite.alpha -= 0.05f;
    // The faint rest of the picture stays visible for a while but no longer hurts.
    if (shot.sprite.alpha < 0.5f) shot.c_attack = 0;
    if (shot.sprite.alpha < 0.0f) {
      shot.c_count = 0;
      return shot.end(face);
    }
  }
  return kActed;
}

// ---- resting bombs and smoke ------------------------------------------------

int RestingBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, kBombHit, 0, EnemyShot::Picture(shot.c_num == 330 ? "s300.bmp" : "s301.bmp"), false,
               true, 0.0, 0.0, 32, 32);
    shot.sprite.notDrawWay = 1;
    BeginStep(shot, 1);
    return kActed;
  }
  // Ends at count 21, or sooner if the parent is gone, and fires no blast.
  if (shot.c_count > 20 || !ParentAlive(shot)) return shot.end(face);
  return kActed;
}

int Smoke(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool black = shot.c_num == 340;
  if (shot.c_status == 0) {
    // Half of 32 minus half of 64 is -16, which centres the puff across the bomb; -13 sets it 3
    // pixels below centre. With no parent shot it stays where it was fired.
    if (const EnemyShotTask* source = GetParentShot(shot))
      shot.setPosition(source->sprite.x - 16, source->sprite.y - 13);
    shot.setUp(face, false, {0, 64, 0, 64}, 0, EnemyShot::Picture(black ? "zb_black.bmp" : "zb_red.bmp"), false,
               true, 0.0, 0.0, 64, 64);
    ApplyLook(shot, {0.5f, 1, 2, true, false});
    shot.c_layer = Const::LAYER_UNDER;
    BeginStep(shot, 1);
    return kActed;
  }
  // Kind 341 fades at half the rate of 340, so from the same alpha it lasts twice as long.
  shot.sprite.alpha -= black ? 0.03f : 0.015f;
  if (shot.sprite.alpha < 0.0f) {
    shot.c_count = 0;
    return shot.end(face);
  }
  return kActed;
}

// ---- blades, chargers, short hits ----------------------------------------

int FlyingBlade(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Kinds 410 to 419 also climb, since y grows downwards and their vy keeps falling.
  const bool steep = shot.c_num >= 410;
  if (shot.c_status == 0) {
    // This value holds only until count 1, when the attack becomes 4 for either player.
    const int attack = State().player.kind == PlayerKind::Second ? 6 : 0;
    shot.setUp(face, true, {4, 28, 4, 28}, attack, EnemyShot::Picture("s400.bmp"), false, true, 0.0, 0.0, 32, 32);
    ApplyLook(shot, {0.8f, 1, 1, false, false});
    // One blade shot down takes all of this priority with it.
    shot.c_priority = Const::PRIORITY_ES_DUSKA;
    BeginStep(shot, 1);
    return kActed;
  }
  const int c = shot.c_count;
  if (c == 1) shot.c_attack = 4;
  // Three phases: fly out until count 9, hang still from 10 to 49, then fly forward at 7.0. The
  // pause clears vy, so a steep blade starts its second climb from rest.
  if (c < 10) {
    shot.setFrontVx(steep ? 14.0 : 7.0);
    if (steep) shot.c_vy -= 1.0;
  } else if (c < 50) {
    shot.c_vx = 0.0;
    shot.c_vy = 0.0;
  } else {
    shot.setFrontVx(7.0);
    if (steep) shot.c_vy -= 0.25;
  }
  shot.sprite.anime = (c / 5) % 2;
  return kActed;
}

// The drawing offset goes with the current graphic, so Charger calls this last, after it may have
// changed graphic.
void ChargerShift(EnemyShotStatic& shot) {
  const bool level = shot.sprite.graphic == 0;
  shot.sprite.shiftX = level ? -4 : -8;
  shot.sprite.shiftY = level ? 0 : 8;
}

// Shifts its height first, then dashes. Kind 420 rises 0.84 a step for about 25 steps, some 21
// pixels; 430 sinks 0.96 for about 50, some 48 pixels.
int Charger(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool rising = shot.c_num == 420;
  if (shot.c_status == 0) {
    shot.setUp(face, true, {32, 64, 30, 74}, 6, EnemyShot::Picture("s420.bmp"), false, true, 0.0, 0.0, 96, 96);
    shot.c_StrongF = true;
    BeginStep(shot, 1);
  } else {
    const int run = rising ? 25 : 50;
    if (shot.c_count < run) {
      shot.sprite.graphic = 1;
      shot.c_vy = rising ? -0.84 : 0.96;
    } else if (shot.c_count == run) {
      shot.c_vy = 0.0;
      shot.sprite.graphic = 0;
      shot.setFrontVx(14.0);
    }
  }
  ChargerShift(shot);
  return kActed;
}

// A hit area without a picture: it harms from set-up with attack 4 and ends at count 6.
int ShortHit(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {64, 128, 0, 48}, 4, nullptr, false, true, 0.0, 0.0, 128, 48);
    shot.c_StrongF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  if (shot.c_count > 5) return shot.end(face);
  return kActed;
}

int Debris(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {}, 0, EnemyShot::PictureAt("enemy/e10450.bmp"), false, true, -1.0, -1.0, 64, 32);
    ApplyLook(shot, {1.0f, 1, 1, false, false});
    shot.c_layer = Const::LAYER_UNDER;
    BeginStep(shot, 1);
    return kActed;
  }
  // Starting at -1.0, vy turns positive on the ninth step, so the piece hops up a little before it
  // falls.
  shot.c_vy += 0.115;
  shot.sprite.alpha -= 0.02f;
  // Below half alpha the fade doubles to 0.04 a step, so the second half goes about twice as fast.
  if (shot.sprite.alpha < 0.5f) shot.sprite.alpha -= 0.02f;
  if (shot.sprite.alpha <= 0.0f) return shot.end(face);
  return kActed;
}

}  // namespace

// Sends each kind to its handler by number; kNotListed tells the caller that the kind does not
// belong here and nothing was done.
int BehaveBombKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (kind >= 300 && kind <= 305) return FuseBomb(shot, face);
  if (kind == 310 || kind == 311 || kind == 320 || kind == 321) return Blast(shot, face);
  if (kind == 330 || kind == 331) return RestingBomb(shot, face);
  if (kind == 340 || kind == 341) return Smoke(shot, face);
  if (kind >= 400 && kind <= 419) return FlyingBlade(shot, face);
  if (kind == 420 || kind == 430) return Charger(shot, face);
  if (kind == 440) return ShortHit(shot, face);
  if (kind == 450) return Debris(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
