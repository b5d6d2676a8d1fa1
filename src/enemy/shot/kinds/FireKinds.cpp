// Rolling fire bombs (1300 to 1302) and the flame columns they raise (1307
// to 1309), the homing fire orb (1310), the glass boss's shards (1400,
// 1401) and the aimed bullet 1500.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds1000.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFlame = 59;

// ---- fire bombs -----------------------------------------------------------------

constexpr int kColumnFrames[] = {1, 11, 31, 46, 66, 76, 91, 106};
constexpr int kFallingStep = 3;

// Only the left, right and lower edges count. A bomb above the screen lives on, as it may still
// fall into view.
bool LeftTheScreen(const EnemyShotStatic& shot) {
  const double sx = Scroll::X();
  return shot.sprite.x + shot.sprite.sizeX + sx <= 0 || shot.sprite.x + sx >= Const::SCREEN_X ||
         shot.sprite.y + Scroll::Y() >= Const::SCREEN_Y;
}

// A bomb falls in step 3 until c_jump is cleared, then rolls in step 1 and raises columns at set
// counts. The checks and the trail of flames below run in each step, the set-up included.
int FireBomb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  const bool small = kind == 1300;
  if (shot.c_status == 0) {
    const int size = small ? 32 : 40;
    const Box hit = small ? Box{10, 22, 16, 32} : Box{12, 28, 20, 40};
    shot.setUp(face, true, hit, 4, EnemyShot::Picture("s1300.bmp"), true, false, 5.0, 5.0, size, size);
    ApplyLook(shot, {0.0f, 1, 2, false, false});
    Stretch(shot, 16, 64);
    shot.c_layer = Const::LAYER_OVER;
    shot.c_jump = true;
    shot.c_MapCheckType = 1;
    if (kind == 1301) shot.setFrontVx(6.0);
    // Kind 1302 drops straight down, and 1301 moves faster across than the 5.0 given above. Both
    // large kinds also fall at 11 instead of 5.
    if (kind == 1302) shot.c_vx = 0.0;
    if (!small) shot.c_vy = 11.0;
    BeginStep(shot, kFallingStep);
  } else if (shot.c_status == kFallingStep) {
    if (!shot.c_jump) BeginStep(shot, 1);
  } else if (shot.c_status == 1) {
    const int c = shot.c_count;
    // The count must match a listed value exactly, so the rolling step has to begin with a fresh
    // count. After the column at 106 the bomb raises no more.
    if (std::find(std::begin(kColumnFrames), std::end(kColumnFrames), c) != std::end(kColumnFrames)) {
      // Each bomb has its own column kind: 1300 raises 1307, 1301 raises 1308 and 1302 raises
      // 1309.
      shot.fireShotFront(face, shot.sprite.sizeX / 2, kind + 7, shot.sprite.sizeY);
      if (kind == 1302) return shot.end(face);
    }
  }
  if (LeftTheScreen(shot)) return shot.end(face);
  shot.sprite.anime = (shot.c_count / 4) % 4;
  // The bomb starts invisible and takes five calls to reach full alpha.
  shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.2f);
  const int bottom = shot.sprite.y + shot.c_hit_d;
  // Each draw in a statement of its own, across before down: the order in
  // which a call's arguments are worked out is each compiler's own.
  if (small) {
    const int x = shot.centerX() + KitRandom(11) - 6;
    Particles(face, shot, kFlame, x, bottom + KitRandom(3) - 6, 1, 32);
  } else {
    const int x = shot.centerX() + KitRandom(17) - 9;
    Particles(face, shot, kFlame, x, bottom + KitRandom(5) - 9, 1, 48);
  }
  return kActed;
}

struct ColumnRow {
  int kind;
  int sizeX, sizeY;
  int hitLeft, hitRight;
  int cellY;
};
// FlameColumn picks the row by kind minus 1307, so the rows must stay in the order of the kinds,
// without gaps.
constexpr ColumnRow kColumns[] = {
    {1307, 16, 128, 2, 14, 64},
    {1308, 24, 1536, 4, 20, 128},
    {1309, 40, 1536, 12, 28, 128},
};

int FlameColumn(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool short_ = shot.c_num == 1307;
  if (shot.c_status == 0) {
    const ColumnRow& row = kColumns[shot.c_num - 1307];
    shot.setUp(face, false, {row.hitLeft, row.hitRight, 0, 1}, 4, EnemyShot::Picture("s1300.bmp"), false, true, 0.0,
               0.0, row.sizeX, row.sizeY);
    // The shot was created at the column's middle, so half the width is taken off to centre it
    // there.
    shot.setPosition(shot.sprite.x - shot.sprite.sizeX / 2, shot.sprite.y);
    ApplyLook(shot, {1.0f, 1, 2, false, false});
    Stretch(shot, 16, row.cellY);
    // c_org_v is the grown part of the column, from 0 to 1, and c_org is its full height. The code
    // below the steps multiplies the two, so the set-up call already gives a height of 0.
    shot.c_org_v = 0.0;
    shot.c_org = row.sizeY;
    shot.c_buf_count = shot.sprite.y + 1;  // the base line
    shot.c_layer = Const::LAYER_OVER;
    BeginStep(shot, 1);
  } else if (shot.c_status == 1) {
    if (short_) {
      // The short column grows by a fortieth per call, then shrinks at the same rate in step 2 and
      // ends when nothing is left.
      shot.c_org_v += 0.025;
      if (shot.c_org_v > 1.0) {
        shot.c_org_v = 1.0;
        BeginStep(shot, 2);
      }
    } else if (shot.c_org_v <= 1.0) {
      // The tall columns grow twice as fast and never shrink: once the part has passed 1, they
      // keep their height and fade out.
      shot.c_org_v += 0.05;
    } else {
      shot.sprite.alpha -= 0.05f;
      if (shot.sprite.alpha < 0.0f) return shot.end(face);
    }
  } else {
    shot.c_org_v -= 0.025;
    if (shot.c_org_v < 0.0) return shot.end(face);
  }
  const int height = Numbers::Trunc(shot.c_org * shot.c_org_v);
  shot.sprite.sizeY = height;
  const int base = shot.c_buf_count;
  if (short_) {
    // It stands on the base line; its lower half burns.
    shot.setPosition(shot.c_move_x, base - height);
    shot.c_hit_u = height / 2;
    shot.c_hit_d = height;
  } else {
    // A tall column is centred on the base line. Half grown it is 768 high and starts 384 above
    // the line, and the box from 192 to 384 ends exactly on it.
    shot.setPosition(shot.c_move_x, base - height / 2);
    shot.c_hit_u = height / 4;
    shot.c_hit_d = height / 2;
  }
  shot.sprite.anime = (shot.c_count / 4) % 4;
  return kActed;
}

// ---- the homing fire orb ---------------------------------------------------------

int FireOrb(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {40, 88, 40, 88}, 4, EnemyShot::Picture("s1310.bmp"), false, true, 3.0, 10.0, 128, 128);
    ApplyLook(shot, {0.0f, 4, 2, true, false});
    shot.sprite.angle = 0.0f;
    // The height it levels off at.
    shot.c_radius = static_cast<float>(shot.hitCenterY() + 12 * KitRandom(3) + 186);
    // The target lies 64 ahead of the orb: way 1 gives 128 - 64 = 64 to the right, way 0 gives 64
    // to the left.
    shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, 12.0, shot.centerX() + 128 * shot.sprite.way - 64,
                    Numbers::Trunc(shot.c_radius));
    shot.c_layer = Const::LAYER_UNDER;
    BeginStep(shot, 1);
  } else {
    // The test includes the coming move, so the orb is set on the line before it can pass it. A
    // speed of exactly 0 marks the level flight, which keeps this block from running twice.
    if (shot.c_vy != 0.0 && shot.hitCenterY() + shot.c_vy >= shot.c_radius) {
      shot.setPosition(shot.c_move_x, Numbers::Trunc(shot.c_radius - shot.sprite.sizeY / 2));
      shot.c_vy = 0.0;
      shot.setFrontVx(8.0);
    }
    if (shot.c_vy == 0.0) {
      // In level flight the picture turns step by step from the diving angle to the flight
      // direction: 0 to the right, pi to the left. The limits stop it from turning too far.
      shot.sprite.angle = shot.sprite.way == 1 ? std::max(0.0f, shot.sprite.angle - 0.2f)
                                               : std::min(static_cast<float>(kPi), shot.sprite.angle + 0.2f);
    }
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + 0.2f);
    shot.sprite.anime = (shot.c_count / 4) % 3;
  }
  const int x = shot.centerX() + KitRandom(23) - 12;  // drawn before y, as above
  Particles(face, shot, 60, x, shot.hitCenterY() + KitRandom(23) - 12, 1, 48);
  return kActed;
}

// ---- glass shards ----------------------------------------------------------------

constexpr int kBurstStep = 3;
constexpr int kReturnStep = 1;
constexpr int kOrbitStep = 5;
constexpr int kThrownStep = 9;
// This is the boss's status, while kThrownStep is the shard's own step. The two are equal in value
// but not in meaning.
constexpr int kThrowStatus = 9;

const int* GlassPicture(int graphic, bool damaged) {
  char path[40];
  // The number is held between 0 and 7 and shown from 1: graphic 2 gives enemy/glass03.bmp, or
  // enemy/glass03_d.bmp when damaged. The longest path has 19 characters and fits the buffer.
  std::snprintf(path, sizeof path, "enemy/glass%02d%s.bmp", std::clamp(graphic, 0, 7) + 1, damaged ? "_d" : "");
  return EnemyShot::PictureAt(path);
}

void ShowGlass(EnemyShotStatic& shot, bool damaged) {
  shot.sprite.picture = GlassPicture(shot.sprite.graphic, damaged);
  shot.sprite.alpha = damaged ? 1.0f : 0.9f;
}

// For a shard orgY is a switch, not a place: it chooses which side of the picture is tilted. It
// must be set before Tilt is first used.
float& Tilt(EnemyShotStatic& shot) { return shot.sprite.orgY == 0 ? shot.sprite.zLeft : shot.sprite.zRight; }

void SetUpShard(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool big = shot.c_num == 1401;
  // A large shard with a draw of 1 is 48 wide and a small one 40. The hit box leaves a quarter
  // free on each side, so 48 gives 12 to 36.
  const int size = big ? 24 * (KitRandom(2) + 1) : 8 * KitRandom(2) + 32;
  shot.sprite.graphic = KitRandom(7);
  const int quarter = size / 4;
  shot.setUp(face, true, {quarter, size - quarter, quarter, size - quarter}, 8, GlassPicture(shot.sprite.graphic, false),
             false, false, 0.0, 0.0, size, size);
  ApplyLook(shot, {0.9f, 16, 2, true, false});
  if (big) {
    shot.c_vx = (KitRandom(119) - 60) / 10.0;
    shot.c_vy = -5.0 - KitRandom(4);
    // Large shards are harmless while they burst and return. ReturnHome gives them their attack
    // when the orbit begins.
    shot.c_attack = 0;
  } else {
    shot.c_vx = (KitRandom(53) - 27) / 10.0;
    shot.c_vy = -(KitRandom(4) + 5.5);
  }
  shot.c_radius = 0.0f;
  shot.c_NotDeleteF = true;
  shot.c_NoWayF = true;
  shot.c_StrongF = true;
  BeginStep(shot, kBurstStep);
  shot.sprite.way = KitRandom(1);
  // This is the radius the orbit grows to, wider for the large shards.
  shot.c_buf_count = big ? KitRandom(47) + 16 : KitRandom(7) + 8;
  shot.c_org_v = (KitRandom(49) + 10) / 200.0;
  shot.sprite.orgY = KitRandom(1);
  Tilt(shot) = static_cast<float>((KitRandom(19) - 10) / 10.0);
  // Red and green do not colour the shard. They hold the speed of its tilt and of its drawing
  // angle, which SpinInDepth adds on each call.
  shot.sprite.red = static_cast<float>((KitRandom(19) - 10) / 100.0);
  shot.sprite.green = static_cast<float>((KitRandom(19) - 10) / 40.0);
  shot.sprite.drawAngle = static_cast<float>(KitRandom(99) / 100.0 * 4.0 * kPi - 2.0 * kPi);
}

void TurnShard(EnemyShotStatic& shot) {
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, shot.sprite.way == 1 ? shot.c_org_v : -shot.c_org_v);
}

struct Centre {
  int x, y;
};
Centre CentreOf(const ITaskNPC& boss) { return {boss.sprite.x + boss.sprite.sizeX / 2, boss.hitCenterY()}; }

void AimHome(EnemyShotStatic& shot, const ITaskNPC& boss) {
  // Until the orbit begins, c_radius holds the flying speed, which rises by 0.1 per call. The aim
  // is renewed each time because the boss may move.
  shot.c_radius += 0.1f;
  const Centre home = CentreOf(boss);
  shot.aimAtPoint(EnemyShotTask::AimMode::KeepAngle, shot.c_radius, home.x, home.y);
}

void ReturnHome(EnemyShotStatic& shot, const ITaskNPC& boss) {
  const Centre home = CentreOf(boss);
  const int centreX = shot.centerX();
  const int centreY = shot.hitCenterY();
  // Each axis is tested on its own, with the coming move included, so that the shard stops on the
  // boss's centre and does not shoot past.
  const bool xArrives = shot.c_vx > 0.0 ? centreX + shot.c_vx >= home.x : centreX + shot.c_vx <= home.x;
  const bool yArrives = shot.c_vy > 0.0 ? centreY + shot.c_vy >= home.y : centreY + shot.c_vy <= home.y;
  if (xArrives) {
    shot.c_vx = 0.0;
    shot.setPosition(home.x - shot.sprite.sizeX / 2, shot.c_move_y);
  }
  if (yArrives) {
    shot.c_vy = 0.0;
    shot.setPosition(shot.c_move_x, home.y - (shot.c_hit_u + (shot.c_hit_d - shot.c_hit_u) / 2));
  }
  // Both axes must arrive in the same call. If only one has, AimHome below sets both speeds anew
  // and the test is repeated next time.
  if (shot.c_vx == 0.0 && shot.c_vy == 0.0) {
    BeginStep(shot, kOrbitStep);
    // From here on c_radius is the orbit's radius, so the speed it held must be cleared.
    shot.c_radius = 0.0f;
    // Shards with way 1 start half a period later in the pulse of 20 counts, so the two groups do
    // not swell and shrink together.
    if (shot.sprite.way == 1) shot.c_count = 10;
    if (shot.c_num == 1401) shot.c_attack = 8;
    return;
  }
  AimHome(shot, boss);
}

void Orbit(EnemyShotStatic& shot, const ITaskNPC& boss, const Enemy::ScriptFields& fields) {
  // At revcnt 13 the orbit is drawn in to the centre. Otherwise it widens to the shard's own
  // radius and then pulses, ten counts out and ten counts in.
  if (fields.revcnt == 13) {
    shot.c_radius = std::max(0.0f, shot.c_radius - 1.0f);
  } else if (shot.c_radius < shot.c_buf_count) {
    shot.c_radius += 1.0f;
  } else {
    shot.c_radius += shot.c_count % 20 < 10 ? 1.0f : -1.0f;
  }
  TurnShard(shot);
  const Centre home = CentreOf(boss);
  const double angle = shot.sprite.angle;
  const int x = home.x + Numbers::Trunc(std::cos(angle) * shot.c_radius);
  const int y = home.y + Numbers::Trunc(std::sin(angle) * shot.c_radius);
  shot.setPosition(x - shot.sprite.sizeX / 2, y - shot.sprite.sizeY / 2);
}

void ThrowOff(EnemyShotStatic& shot) {
  BeginStep(shot, kThrownStep);
  shot.c_attack = 0;
  shot.c_NotDeleteF = false;
  if (shot.c_num == 1400) {
    shot.c_vx = (KitRandom(59) - 30) / 10.0;
    shot.c_vy = -5.0 - KitRandom(4);
    ShowGlass(shot, false);
    shot.c_flyF = false;
  } else {
    // The division is between whole numbers, so a draw of 37 gives 3 + 3 = 6. The large shard
    // flies off along its present orbit angle at that speed.
    const double speed = 3 + KitRandom(49) / 10;
    shot.c_vx = std::cos(shot.sprite.angle) * speed;
    shot.c_vy = std::sin(shot.sprite.angle) * speed;
  }
}

void SpinInDepth(EnemyShotStatic& shot) {
  shot.sprite.drawAngle = TurnedAngle(shot.sprite.drawAngle, shot.sprite.green);
  float& tilt = Tilt(shot);
  tilt += shot.sprite.red;
  // The tilt wraps round instead of stopping: 1.05 becomes -0.95, and the shard seems to turn on.
  if (tilt > 1.0f) tilt -= 2.0f;
  if (tilt < -1.0f) tilt += 2.0f;
}

int GlassShard(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    SetUpShard(shot, face);
    SpinInDepth(shot);
    return kActed;
  }
  ParentEnemy parent = GetParentEnemy(shot);
  if (shot.c_status != kThrownStep) {
    const bool damaged = !parent || parent.fields->blink % 4 >= 2;
    ShowGlass(shot, damaged);
  }
  // This comes after the general choice of picture and overrides it: at these two values the large
  // shards flicker by their own count, even after they were thrown.
  if (shot.c_num == 1401 && parent && (parent.fields->revcnt == 9 || parent.fields->revcnt == 13))
    ShowGlass(shot, shot.c_count % 4 >= 2);
  // The throw is handled before the check for a missing boss. A thrown shard needs no boss, so it
  // flies on when the boss is gone.
  if (parent && parent.task->c_status == kThrowStatus && shot.c_status != kThrownStep) ThrowOff(shot);
  switch (shot.c_status) {
    case kBurstStep:
    case kReturnStep:
    case kOrbitStep:
      // These steps steer by the boss: without it the shard ends.
      if (!parent) return shot.end(face);
      break;
    default: break;
  }
  switch (shot.c_status) {
    case kBurstStep:
      TurnShard(shot);
      if (shot.c_count == 20) shot.c_flyF = true;
      if (shot.c_count >= 20) {
        // After 20 counts of free flight a falling shard is first braked by 0.5 per call. Only
        // when it no longer falls does it start toward the boss.
        if (shot.c_vy > 0.0) {
          shot.c_vy -= 0.5;
          shot.c_vx += shot.c_vx > 0.0 ? -0.1 : 0.1;
        } else {
          AimHome(shot, *parent.task);
          // The shard leaves this step when one of its speeds reaches a whole pixel. The speed
          // grows by 0.1 per call, so this takes about ten calls or more.
          if (Numbers::Trunc(shot.c_vx) != 0 || Numbers::Trunc(shot.c_vy) != 0) BeginStep(shot, kReturnStep);
        }
      }
      break;
    case kReturnStep: ReturnHome(shot, *parent.task); break;
    case kOrbitStep: Orbit(shot, *parent.task, *parent.fields); break;
    case kThrownStep:
      if (shot.c_num == 1400) {
        const int b = BlinkStep();
        shot.sprite.notDraw = shot.c_count % (2 * b) < b;
      }
      TurnShard(shot);
      break;
    default: break;
  }
  SpinInDepth(shot);
  return kActed;
}

// ---- the aimed bullet --------------------------------------------------------------

int AimedBullet(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status != 0) return kActed;
  shot.setUp(face, true, {6, 10, 6, 10}, 4, EnemyShot::Picture("s001.bmp"), false, true, 0.0, 0.0, 16, 16);
  // The player's place is read once, and the bullet then flies straight at 16 per call with
  // nothing more to do.
  shot.aimAtPlayer(16.0);
  BeginStep(shot, 1);
  return kActed;
}

}  // namespace

// FlameColumn depends on the range tested here, since it turns the kind into a table index without
// checking it. Kinds that are not named get kNotListed.
int BehaveFireKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  if (kind >= 1300 && kind <= 1302) return FireBomb(shot, face);
  if (kind >= 1307 && kind <= 1309) return FlameColumn(shot, face);
  if (kind == 1310) return FireOrb(shot, face);
  if (kind == 1400 || kind == 1401) return GlassShard(shot, face);
  if (kind == 1500) return AimedBullet(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
