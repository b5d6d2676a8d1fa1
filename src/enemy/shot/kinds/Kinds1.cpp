// The bullets and small projectiles of the ordinary enemies, kinds 0 to 39
// (there is no 29) and 100 to 103: a set-up table, then each kind's frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/KindKit.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The kind that bombs fire as they go off; its own frame is Explosion.
constexpr int kBurstKind = 20;
constexpr int kFuseSpark = 59;
// The latest count at which a fuse bomb goes off. By then the cell has run through one 96-frame
// cycle and climbed back to 3 (145 % 96 = 49).
constexpr int kFuseLimit = 145;
// Before this version the bombs went off on needles; from it on magma.
constexpr int kMagmaVersion = 10500;

// One set-up row: the kinds first..last share it. vy is used as it stands,
// by the facing where the two columns differ; the speed goes by the facing.
struct SetUpRow {
  int first;
  int last;
  const char* image;  // nullptr: no picture
  int sizeX;
  int sizeY;
  Box hit;
  // The value at set-up only: kinds 15 and 20 start from 0 and set c_attack to 4 in their own
  // frames.
  int attack;
  bool wall;
  bool fly;
  double speed;
  double vyFacingRight;
  double vyFacingLeft;
  bool centred;
};

// Read as left, right, top, bottom within the picture; compare {4, 60, 6, 26} for a size of 64 by
// 32.
constexpr Box kSmall{4, 12, 4, 12};

// Where ranges overlap the first matching row wins. A kind that falls in no range, such as 29, is
// answered with kNotListed by BehaveKinds1.
constexpr SetUpRow kSetUps[] = {
    {0, 0, "s001.bmp", 16, 16, kSmall, 2, false, true, 4.5, 0.0, 0.0, true},
    {1, 1, "s001.bmp", 16, 16, kSmall, 2, false, true, 2.0, -3.0, -3.0, true},
    {2, 2, "s001.bmp", 16, 16, kSmall, 2, false, true, 2.0, 3.0, 3.0, true},
    {3, 3, "s001.bmp", 16, 16, kSmall, 2, false, true, 0.0, 0.0, 0.0, true},
    {4, 4, "s004.bmp", 64, 32, {4, 60, 6, 26}, 2, false, true, 7.0, 0.0, 0.0, false},
    {5, 5, "s005.bmp", 32, 32, {12, 20, 12, 20}, 2, false, true, 6.0, 0.0, 0.0, true},
    {6, 6, "s005.bmp", 32, 32, {12, 20, 12, 20}, 2, false, true, 4.5, -2.0, -2.0, true},
    {7, 7, "s005.bmp", 32, 32, {12, 20, 12, 20}, 2, false, true, 4.5, 2.0, 2.0, true},
    {8, 8, "s001.bmp", 16, 16, kSmall, 2, false, true, 0.0, -3.0, 3.0, true},
    {9, 9, "s001.bmp", 16, 16, kSmall, 2, false, true, -2.0, -1.5, 1.5, true},
    {10, 10, "s001.bmp", 16, 16, kSmall, 2, false, true, 2.0, -1.5, 1.5, true},
    {11, 11, "s006.bmp", 64, 32, {4, 60, 6, 26}, 2, false, true, 5.0, 0.0, 0.0, false},
    {12, 12, "s012w.bmp", 64, 32, {4, 60, 4, 20}, 2, false, false, 2.0, -3.0, -3.0, false},
    {13, 13, "s008.bmp", 96, 32, {12, 70, 8, 24}, 2, false, true, 7.5, 0.0, 0.0, true},
    {14, 14, "s009.bmp", 32, 32, {8, 24, 8, 24}, 2, false, true, 0.0, 0.0, 0.0, true},
    {15, 15, "s010.bmp", 128, 64, {8, 120, 24, 40}, 0, false, true, 0.0, 0.0, 0.0, false},
    {16, 17, "s011.bmp", 32, 32, {16, 16, 16, 16}, 4, false, true, 0.0, 0.0, 0.0, false},
    {18, 18, "s012.bmp", 32, 512, {16, 16, 16, 16}, 0, false, true, 0.0, 0.0, 0.0, false},
    {19, 19, "s019.bmp", 32, 32, {2, 30, 2, 30}, 0, true, false, 4.0, -9.0, -9.0, true},
    {20, 20, nullptr, 128, 128, {32, 96, 32, 96}, 0, false, true, 0.0, 0.0, 0.0, true},
    {21, 22, "s300.bmp", 32, 32, {5, 27, 7, 31}, 0, true, false, 0.0, 0.0, 0.0, true},
    {23, 23, "s023.bmp", 32, 32, {4, 28, 4, 28}, 2, false, true, 0.0, 0.0, 0.0, true},
    {24, 24, "s024.bmp", 32, 32, {3, 29, 7, 31}, 0, false, false, 0.0, -12.0, -12.0, true},
    {25, 25, "s001.bmp", 16, 16, kSmall, 2, false, true, 4.5, 0.0, 0.0, true},
    {26, 26, "s001.bmp", 16, 16, kSmall, 2, false, true, 2.5, -2.0, -2.0, true},
    {27, 27, "s001.bmp", 16, 16, kSmall, 2, false, true, 2.5, 2.0, 2.0, true},
    {28, 28, "s028.bmp", 32, 32, {12, 20, 12, 20}, 3, false, false, 0.0, -12.0, -12.0, true},
    {30, 30, "s001.bmp", 16, 16, kSmall, 2, false, true, 4.5, 0.0, 0.0, true},
    {31, 31, "s001.bmp", 16, 16, kSmall, 2, false, true, 3.0, -3.0, -3.0, true},
    {32, 32, "s001.bmp", 16, 16, kSmall, 2, false, true, 0.0, -4.5, -4.5, true},
    {33, 33, "s001.bmp", 16, 16, kSmall, 2, false, true, 6.5, 0.0, 0.0, true},
    {34, 39, "s029.bmp", 32, 32, {12, 20, 12, 20}, 3, false, true, 0.0, 0.0, 0.0, true},
    {100, 100, "s002.bmp", 16, 16, kSmall, 2, false, true, 4.5, 0.0, 0.0, true},
    {101, 101, "s002.bmp", 16, 16, kSmall, 2, false, true, 2.0, -3.0, -3.0, true},
    {102, 102, "s002.bmp", 16, 16, kSmall, 2, false, true, 2.0, 3.0, 3.0, true},
    {103, 103, "s002.bmp", 16, 16, kSmall, 2, false, true, 0.0, 0.0, 0.0, true},
};

// Every shot asks each frame, most of them of kinds the rows do not list:
// the row of each kind up to the last listed is found by a table rather
// than by searching the rows.
constexpr int kLastListedKind = 103;
constexpr int kNoRow = -1;
// Built at compile time. Each entry starts as kNoRow, so gaps between the ranges cannot be taken
// for row 0.
constexpr auto kRowOfKind = [] {
  std::array<int, kLastListedKind + 1> rows{};
  for (int kind = 0; kind <= kLastListedKind; ++kind) {
    rows[kind] = kNoRow;
    for (int row = 0; row < static_cast<int>(std::size(kSetUps)); ++row) {
      if (kind >= kSetUps[row].first && kind <= kSetUps[row].last) {
        rows[kind] = row;
        break;
      }
    }
  }
  return rows;
}();
// FindSetUp turns away kinds above kLastListedKind, so a row past it would never be found. Adding
// one without raising the constant fails to compile here.
static_assert(std::all_of(std::begin(kSetUps), std::end(kSetUps),
                          [](const SetUpRow& row) { return row.last <= kLastListedKind; }));

// The range test must come before the table is indexed. Null means the kind has no row, whether
// out of range or in a gap such as 40 to 99.
const SetUpRow* FindSetUp(int kind) {
  if (kind < 0 || kind > kLastListedKind) return nullptr;
  const int row = kRowOfKind[kind];
  return row == kNoRow ? nullptr : &kSetUps[row];
}

int Rand(int n) { return KitRandom(n); }

// Wraps only once, so the step must stay under a full turn and the angle must start within 0 to 2
// pi. For example 6.25 + 0.1 = 6.35 becomes about 0.067.
double Turned(double angle, double step) {
  angle += step;
  if (angle >= kTwoPi) angle -= kTwoPi;
  if (angle < 0.0) angle += kTwoPi;
  return angle;
}

// orgX and orgY carry a width and height here, while the satellites keep a point in the same
// fields, so one shot cannot use both.
void Stretch(EnemyShotStatic& shot, int width, int height) {
  shot.sprite.drawType = 2;
  shot.sprite.orgX = width;
  shot.sprite.orgY = height;
}

// ---- set-up, step 0 ----------------------------------------------------

void SetUpSatellite(EnemyShotStatic& shot) {
  shot.sprite.alpha = 1.0f;
  shot.c_NotDeleteF = true;
  shot.sprite.drawType = 4;
  shot.sprite.blend = 1;
  shot.sprite.notDrawWay = 1;
  // Hidden until step 1 of Satellite has worked out a place round the parent; that step clears the
  // flag.
  shot.sprite.notDraw = 1;
  shot.c_StrongF = true;
  shot.c_NotTimeStopF = true;
  shot.c_NoWayF = true;
  // Rolled once: no later step changes the cell, so a satellite keeps its look for life.
  const int roll = Rand(99);
  shot.sprite.anime = roll < 70 ? 0 : roll < 90 ? 1 : 2;
}

// Runs while c_status is 0. The row's shared values go in first, then the switch adds what a row
// cannot express, and BeginStep moves on to step 1 so that Act takes over from the next call.
void SetUp(EnemyShotStatic& shot, ICtxEnemyShot& face, const SetUpRow& row) {
  const double vy = shot.sprite.way == 1 ? row.vyFacingRight : row.vyFacingLeft;
  const int* picture = row.image == nullptr ? nullptr : EnemyShot::Picture(row.image);
  shot.setUp(face, row.centred, row.hit, row.attack, picture, row.wall, row.fly, row.speed, vy, row.sizeX, row.sizeY);
  const int kind = shot.c_num;
  switch (kind) {
    case 3:
    // The rows of the aimed kinds give no speed of their own; it is passed here with the aim.
    case 103: shot.aimAtPlayer(4.0); break;
    case 5:
    case 6:
    case 7: shot.c_layer = 35; break;
    case 14: shot.aimAtPlayer(6.0); break;
    case 15:
      // Starts invisible and harmless; GlowingZone fades it in and only then gives it an attack
      // value.
      shot.sprite.alpha = 0.0f;
      shot.sprite.drawType = 1;
      shot.sprite.blend = 2;
      break;
    case 16:
    case 17:
      // Kind 16 takes graphics 0 and 1 by its facing, kind 17 takes 2 and 3.
      shot.sprite.graphic = kind == 16 ? shot.sprite.way : shot.sprite.way + 2;
      shot.c_NoWayF = true;
      shot.sprite.notDrawWay = 1;
      shot.c_StrongF = true;
      break;
    case 18:
      shot.c_StringF = true;
      shot.sprite.string = 1;
      shot.c_layer = 35;
      shot.c_NotDeleteF = true;
      break;
    case 19: shot.sprite.notDrawWay = 1; break;
    case 20:
      shot.sprite.alpha = 0.5f;
      Stretch(shot, 64, 64);
      shot.sprite.blend = 2;
      shot.sprite.notDraw = 1;
      shot.sprite.notDrawWay = 1;
      // BombExplosionOver searches this layer, so a burst on it sets off other fuse bombs that it
      // covers.
      shot.c_layer = Const::LAYER_UNIQUE_BOMB_EXPLOSION;
      shot.c_StrongF = true;
      Particles(face, shot, 1, shot.centerX(), shot.centerY(), 50, 0);
      break;
    case 21:
    case 22: shot.sprite.notDrawWay = 1; break;
    case 23:
      shot.sprite.alpha = 1.0f;
      Stretch(shot, 64, 32);
      shot.sprite.blend = 2;
      // Beam shows it again on its first frame in step 1.
      shot.sprite.notDraw = 1;
      shot.sprite.notDrawWay = 1;
      shot.c_StrongF = true;
      shot.c_NotDeleteF = true;
      break;
    case 24:
      shot.sprite.notDrawWay = 1;
      shot.c_layer = 27;
      // LobbedBomb goes off as soon as c_jump is false, so without this it would burst on its
      // first frame.
      shot.c_jump = true;
      // It lands near the player after about 49 frames.
      shot.c_vx = (shot.centerX() - (PlayerX() + PlayerFrameWidth() / 2)) / -49.0;
      break;
    default:
      if (kind >= 34 && kind <= 39) SetUpSatellite(shot);
      break;
  }
  BeginStep(shot, 1);
}

// ---- the kinds' frames --------------------------------------------------

int GoOff(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // The burst is fired before the shot ends, while its position can still be used. Callers must
  // return this answer at once and not go on working with the shot.
  PlaySound(shot, "s003.wav");
  shot.fireShotFront(face, 16, kBurstKind, 16);
  return shot.end(face);
}

bool FuseTouchesHazard(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // The box is drawn in by one at the left, right and top but reaches one below the bottom, so the
  // ground the bomb rests on is tested while a wall beside it is not.
  const int code = static_cast<ICtx&>(face).checkMapRect(&shot, shot.sprite.x, shot.sprite.y, shot.c_hit_l + 1,
                                                         shot.c_hit_r - 1, shot.c_hit_u + 1, shot.c_hit_d + 1, 2,
                                                         shot.c_MapCheckType);
  // The version is read from the replay's header, so a replay follows the rule of the version it
  // carries.
  const int hazard = State().replay.header.versionCode < kMagmaVersion ? Const::NEEDLE : Const::MAGMA;
  return code == hazard;
}

void FuseSparks(EnemyShotStatic& shot, ICtxEnemyShot& face, int count, int spreadY, int parameter) {
  // The height depends on the current cell, so callers must set anime from FuseCell first.
  const int height = FuseSparkHeight(shot.sprite.anime);
  for (int i = 0; i < count; ++i) {
    const int x = shot.sprite.x + 24 + Rand(7);
    // The subtraction sets the roll around the spark's height: 2 for a spread of 3, 4 for a spread
    // of 7.
    const int y = shot.sprite.y + height + Rand(spreadY) - (spreadY + 1) / 2;
    Particles(face, shot, kFuseSpark, x, y, 1, parameter);
  }
}

int FuseBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int c = shot.c_count;
  // Kind 21 waits until count 40 and kind 22 slides at once. The test is for one exact count, so a
  // bomb whose parent is not alive in that frame never gets its push.
  const bool slideNow = shot.c_num == 21 ? c == 40 : c == 1;
  if (slideNow && ParentAlive(shot)) shot.setFrontVx(6.0);
  // Comes after the push, so a bomb already touching the player stays put even in the frame it
  // would start to slide.
  if (TouchesPlayer(shot)) shot.c_vx = 0.0;
  shot.sprite.anime = FuseCell(c);
  FuseSparks(shot, face, 1, 3, 12);
  if (BombExplosionOver(face, shot) || c >= kFuseLimit || FuseTouchesHazard(shot, face)) return GoOff(shot, face);
  return kActed;
}

int LobbedBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Switched on only once the bomb is falling, so the rise goes without it; it is not switched off
  // again.
  if (shot.c_vy > 0.0) shot.c_wallF = true;
  shot.sprite.anime = FuseCell(shot.c_count);
  FuseSparks(shot, face, 4, 7, 16);
  if (BombExplosionOver(face, shot) || shot.c_count >= kFuseLimit || FuseTouchesHazard(shot, face) ||
      !shot.c_jump) {
    PlaySound(shot, "s003.wav");
    // With the row's width of 32 the facing term is 0, so the burst starts at x + 16 either way;
    // only another width would shift it.
    const int x = shot.sprite.x + shot.sprite.way * (shot.sprite.sizeX - 32) + 16;
    EnemyShot::Fire(face, shot.self(), kBurstKind, x, shot.sprite.y + 16, shot.sprite.way, Const::PRIORITY_LOW);
    return shot.end(face);
  }
  return kActed;
}

// Steps run 1 (fade in), 2 (harmful), 9 (fade out). c_status is written directly instead of
// through BeginStep, so c_count keeps running and the 60 below is counted from set-up, the fade-in
// of about ten frames included.
int GlowingZone(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int c = shot.c_count;
  if (shot.c_status == 1) {
    shot.sprite.alpha += 0.1f;
    if (shot.sprite.alpha >= 1.0f) {
      shot.c_attack = 4;
      shot.c_status = 2;
    }
  } else if (shot.c_status == 2) {
    if (c == 60) {
      // The attack is taken away before the fade starts, so the zone cannot hurt while it
      // vanishes.
      shot.c_attack = 0;
      shot.c_status = 9;
    }
  } else if (shot.c_status == 9) {
    shot.sprite.alpha -= 0.1f;
    if (shot.sprite.alpha <= 0.0f) return shot.end(face);
  }
  shot.sprite.graphic = (c / 3) % 2;
  if (Rand(99) < 25) {
    const int x = shot.sprite.x + Rand(shot.sprite.sizeX);
    const int y = shot.hitCenterY() + Rand(31) - 16;
    Particles(face, shot, 71, x, y, 1, 0);
  }
  return kActed;
}

int Flame(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int c = shot.c_count;
  // The cell climbs one step every 5 frames and stays at 3 from count 15. From 55 it falls: 55
  // gives 2, 60 gives 1, 65 gives 0, and 70 gives -1, which ends the shot.
  int cell = c / 5 > 3 ? 3 : c / 5;
  if (c >= 51) cell = 3 - (c - 50) / 5;
  if (cell < 0) return shot.end(face);
  shot.sprite.anime = cell;
  const int way = shot.sprite.way;
  if (shot.c_num == 16) {
    // The box grows with the cell from the edge behind the flame. Facing right it spans 0 to 8 at
    // cell 0 and 0 to 32 at cell 3; facing left, 24 to 32 and then 0 to 32. Its height opens from
    // nothing at 16 to 4 to 28.
    shot.c_hit_l = (cell - 3) * (way - 1) * 8;
    shot.c_hit_r = (cell - 3) * way * 8 + 32;
    shot.c_hit_d = 16 + 4 * cell;
    shot.c_hit_u = 16 - 4 * cell;
  } else {
    // The same growth turned upright: way 1 reaches down from the top edge, way 0 up from the
    // bottom edge.
    shot.c_hit_r = 16 + 4 * cell;
    shot.c_hit_l = 16 - 4 * cell;
    shot.c_hit_d = (cell - 3) * way * 8 + 32;
    shot.c_hit_u = (cell - 3) * (way - 1) * 8;
  }
  return kActed;
}

// Alpha serves as the clock. It starts at 0.5 and rises to at most 1, then loses 0.05 a frame, so
// the burst hurts for roughly ten frames of the fade and is harmless for about ten more before it
// ends.
int Explosion(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int c = shot.c_count;
  if (c == 2) shot.c_attack = 4;
  if (c < 6) {
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.1f);
  } else {
    shot.sprite.alpha -= 0.05f;
  }
  if (shot.sprite.alpha < 0.5f) shot.c_attack = 0;
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

int Beam(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  // A beam drawn out of its parent has nothing to hang on once that is gone.
  if (!parent) return shot.end(face);
  if (shot.c_status == 1) {
    shot.sprite.notDraw = 0;
    if (shot.sprite.way == 0) shot.setFrontVx(3.0);
    // Widens from 32 by 3 a frame, so the full 128 is reached after about 32 frames and held
    // there.
    shot.sprite.sizeX += 3;
    shot.c_hit_r = shot.sprite.sizeX - 4;
    if (shot.sprite.sizeX >= 129) {
      shot.sprite.sizeX = 128;
      shot.c_vx = 0.0;
    }
    ++shot.c_count;
    if (shot.c_count >= 151 || parent.task->c_StrongF || shot.isBoxOffScreen() || parent.task->c_life < 1)
      BeginStep(shot, 2);
  } else if (shot.c_status == 2) {
    // The beam still hurts during the first half of the fade, until alpha drops below 0.5.
    shot.sprite.alpha -= 0.05f;
    if (shot.sprite.alpha < 0.5f) shot.c_attack = 0;
    if (shot.sprite.alpha < 0.0f) return shot.end(face);
  }
  const ITaskNPC& source = *parent.task;
  // Pinned to the parent each frame, even while fading, with 30 of its width kept inside. The
  // width must be settled first: facing left with a parent at x 200 and a width of 128, x is 200 -
  // 128 + 30 = 102, so the right edge stays at 230 as the beam grows.
  const int x = shot.sprite.way == 1 ? source.sprite.x + source.sprite.sizeX - 30
                                     : source.sprite.x - shot.sprite.sizeX + 30;
  shot.setPosition(x, source.sprite.y + 26);
  for (int i = 0; i < 3; ++i) {
    const int px = shot.centerX() + Rand(shot.c_hit_r) - (shot.c_hit_r - shot.c_hit_l) / 2;
    const int py = shot.hitCenterY() + Rand(7) - 4;
    Particles(face, shot, kFuseSpark, px, py, 1, 32);
  }
  return kActed;
}

// ---- the satellites of a boss, 34 to 39 ---------------------------------

void SatelliteStep(EnemyShotStatic& shot, int step) {
  // Satellite asks for step 9 in every frame without a parent. Beginning it again each time would
  // hold the count at 0 and roll a new drift each frame.
  if (shot.c_status != step) BeginStep(shot, step);
}

void TurnSatellite(EnemyShotStatic& shot) {
  shot.sprite.angle = static_cast<float>(Turned(shot.sprite.angle, shot.sprite.way == 1 ? 0.1 : -0.1));
}

// The parent's nextEnd steers the steps: 1 circles the parent, 7 gathers at its front, 2 flies
// off, and 9 drifts away fading. The step is settled first, so a change takes effect in the same
// frame.
int Satellite(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  if (!parent) {
    SatelliteStep(shot, 9);
  } else if (parent.task->c_life >= 1) {
    const int nextEnd = parent.fields->nextEnd;
    if ((shot.c_status == 1 || shot.c_status == 7) && nextEnd == -1) {
      SatelliteStep(shot, 9);
    } else if (shot.c_status == 1 && nextEnd >= 1) {
      SatelliteStep(shot, 7);
    }
  } else if (shot.c_status != 2 && shot.c_status != 9) {
    // A parent that is still found but has no life left drops only the satellites not yet
    // launched; those in step 2 fly on. With no parent at all, the branch above ends those too.
    SatelliteStep(shot, 9);
  }

  const bool timeStopped = State().stage.timeStopped != 0;
  // Stopped time holds a satellite in place, except in step 9, which goes on drifting and fading.
  shot.c_NotMoveF = timeStopped && shot.c_status != 9;
  if (shot.c_status == 9) {
    // BeginStep has just set the count to 0 in this same frame, so the drift is rolled as the step
    // begins.
    if (shot.c_count == 0) {
      shot.c_attack = 0;
      shot.c_vy = (Rand(19) + 10) / 10.0;
      shot.c_vx = (Rand(29) - 15) / 10.0;
    }
    shot.sprite.alpha -= 0.02f;
    if (shot.sprite.alpha <= 0.0f) return shot.end(face);
    return kActed;
  }
  // Below this line the parent is present and may be dereferenced.
  if (timeStopped || !parent) return kActed;

  const ITaskNPC& source = *parent.task;
  const bool upsideDown = source.sprite.turnStatus == ITaskNPC::kTurnUpsideDown;
  if (shot.c_status == 1) {
    // Half the satellite's size is taken off, so that its centre and not its corner circles the
    // point 48 across and 56 down from the parent's corner. Upside down, the 56 is measured from
    // the bottom.
    shot.sprite.orgX = source.sprite.x - shot.sprite.sizeX / 2 + 48;
    shot.sprite.orgY = upsideDown ? source.sprite.y + source.sprite.sizeY - 56 - shot.sprite.sizeY / 2
                                  : source.sprite.y + 56 - shot.sprite.sizeY / 2;
    shot.sprite.notDraw = 0;
    TurnSatellite(shot);
    // Growing the radius by 3 a frame makes the satellite spiral out to its orbit.
    shot.c_radius = std::min(40.0f, shot.c_radius + 3.0f);
    const int dx = Numbers::Trunc(std::cos(shot.sprite.angle) * shot.c_radius);
    const int dy = Numbers::Trunc(std::sin(shot.sprite.angle) * shot.c_radius);
    shot.setPosition(shot.sprite.orgX + dx, shot.sprite.orgY + dy);
  } else if (shot.c_status == 7) {
    if (shot.c_count == 0) {
      // From here orgX and orgY hold the point itself, 56 in from the parent's front edge, with no
      // allowance for the satellite's size.
      shot.sprite.orgX = source.sprite.x + (source.sprite.way == 1 ? source.sprite.sizeX - 56 : 56);
      shot.sprite.orgY = source.sprite.y + (upsideDown ? source.sprite.sizeY - 56 : 56);
      shot.aimAtPoint(EnemyShotTask::AimMode::KeepAngle, 4.0, shot.sprite.orgX + shot.sprite.way * 80 - 40,
                      shot.sprite.orgY);
    }
    const int side = shot.sprite.way == 1 ? 1 : -1;
    // Multiplying by side lets one test serve both facings. Facing left with orgX 300 the goal is
    // 260: a centre at 258 gives (258 - 260) * -1 = 2, so it has arrived. Each axis stops on its
    // own.
    if ((shot.centerX() - (shot.sprite.orgX + 40 * side)) * side >= 0) shot.c_vx = 0.0;
    const int hy = shot.hitCenterY();
    if ((shot.c_vy > 0.0 && hy >= shot.sprite.orgY) || (shot.c_vy < 0.0 && hy <= shot.sprite.orgY)) shot.c_vy = 0.0;
    TurnSatellite(shot);
    // Each kind waits for its own number: 34 leaves at 20, 35 at 23, and so on up to 39 at 35. The
    // match is exact, so the satellites go one after another as nextEnd moves on.
    if (parent.fields->nextEnd == 3 * shot.c_num - 82) BeginStep(shot, 2);
  } else if (shot.c_status == 2) {
    // Step 2 is entered from the branch above, too late for this test in the same call, so the
    // launch is tied to count 1.
    if (shot.c_count == 1) {
      shot.c_NoWayF = false;
      shot.setFrontVx(8.0);
      PlaySound(shot, "sha.wav");
    }
    TurnSatellite(shot);
  }
  return kActed;
}

// Kinds without a case here fly on with what SetUp gave them. Some kinds can end the shot, so the
// answer must be passed on.
int Act(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  const int c = shot.c_count;
  switch (kind) {
    case 5:
    case 6:
    case 7: shot.sprite.anime = (c / 2) % 3; return kActed;
    // Ten frames down and ten up at the same speed, so the weave returns to its own height.
    case 11: shot.c_vy = (c / 10) % 2 == 0 ? 1.0 : -1.0; return kActed;
    case 14: shot.sprite.anime = (c / 2) % 3; return kActed;
    case 15: return GlowingZone(shot, face);
    case 16:
    case 17: return Flame(shot, face);
    case 18:
      // Here anime holds no cell but the distance to the parent's top, negative while the parent
      // is higher. Without a live parent the last value stays.
      if (ParentEnemy parent = GetParentEnemy(shot)) shot.sprite.anime = parent.task->sprite.y - shot.sprite.y;
      return kActed;
    case 19:
      shot.sprite.anime = (c / 10) % 2;
      // It is thrown up by its row and stops moving sideways once it has landed.
      if (!shot.c_jump) shot.c_vx = 0.0;
      if (TouchesPlayer(shot)) return GoOff(shot, face);
      return kActed;
    case 20: return Explosion(shot, face);
    case 21:
    case 22: return FuseBomb(shot, face);
    case 23: return Beam(shot, face);
    case 24: return LobbedBomb(shot, face);
    case 28: shot.sprite.anime = (c / 2) % 2; return kActed;
    default:
      if (kind >= 34 && kind <= 39) return Satellite(shot, face);
      return kActed;
  }
}

// Kind 14 trails sparks from its set-up frame on.
void TrailSpark(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // The velocity is added so that the sparks lie one frame's travel along the path, not where the
  // shot is now.
  const int x = shot.centerX() + Numbers::Trunc(shot.c_vx) + Rand(11) - 6;
  const int y = shot.hitCenterY() + Numbers::Trunc(shot.c_vy) + Rand(3) - 2;
  Particles(face, shot, kFuseSpark, x, y, 1, 32);
}

}  // namespace

// Set-up and acting never share a call: step 0 only sets up. kNotListed leaves the shot untouched
// and tells the caller that the kind has no row here.
int BehaveKinds1(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const SetUpRow* row = FindSetUp(shot.c_num);
  if (row == nullptr) return kNotListed;
  int answer = kActed;
  if (shot.c_status == 0) {
    SetUp(shot, face, *row);
  } else {
    answer = Act(shot, face);
  }
  // Runs after either branch, since the sparks need the velocity set by the aim in SetUp; an ended
  // shot gets none.
  if (answer != kKilled && shot.c_num == 14) TrailSpark(shot, face);
  return answer;
}


}  // namespace YMB::EnemyShotKinds
