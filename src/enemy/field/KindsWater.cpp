// Field kinds that live by water: the leaper that rises up a water column
// from its map cell, and the stones that take a pool over and burst.
#include <cmath>

#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWalking.h"
#include "enemy/EnemyWater.h"
#include "enemy/field/FieldKinds.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"
#include "world/map/WorldMapView.h"

namespace YMB::Enemy::Field {

namespace {

constexpr int kCell = 32;
constexpr int kThrownStone = 5110;
constexpr int kLeaperReach = 96;
// The leaper tests the water only in the upper part of the screen, and
// turns back near its top.
constexpr int kLeaperCheckLine = 416;
constexpr int kLeaperTopLine = 32;
constexpr int kBandHeight = 32;

bool IsWater(int code) { return code == Const::WATER || code == Const::E_WATER; }

// The first shortening of the rise whose band at the hit box's top is water
// without wall or needles; false when none is.
bool FindWaterStep(EnemyStatic& e, ICtxEnemy& ctx) {
  const Square box = MirroredHitBox(e);
  const int rise = Numbers::Trunc(e.c_vy);
  for (int i = 0; i > e.c_vy; --i) {
    const int y = e.sprite.y + rise - i;
    const int top = e.c_hit_u;
    const int bottom = e.c_hit_u + kBandHeight;
    const int code = ctx.checkMapRect(&e, e.sprite.x, y, box.x1, box.x2, top, bottom, 0, 0);
    if (code == Const::WALL) continue;
    if (!IsWater(MapCheck::CheckWaterForTask(ctx, &e, e.sprite.x, y, box.x1, box.x2, top, bottom))) continue;
    if (code == Const::NEEDLE || code == Const::DAMAGE_NEEDLE) continue;
    e.c_vy -= i;
    return true;
  }
  return false;
}

}  // namespace

Result Leaper320(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      SetDefenceGroup(f, 8, 0);
      SetDefenceGroup(f, 1, 0);
      // Its home row: the map cell it came from, else where it was made.
      f.nextEnd = static_cast<std::int16_t>(f.id != -1 ? f.id / 10000 : (s.y < 0 ? 0 : s.y / kCell));
      break;
    case 1: {
      const double playerX = State().player.record.x;
      const int mine = e.centerX();
      const int theirs = PlayerCentreX();
      if (playerX < s.x && mine - theirs < kLeaperReach) {
        s.way = 0;
        e.c_status = 2;
      } else if (playerX > s.x && theirs - mine < kLeaperReach) {
        s.way = 1;
        e.c_status = 2;
      }
      break;
    }
    case 2: {
      if (e.c_count == 0) e.c_vy = -12.0;
      const bool rising = f.count2 == 0;
      const int q = rising ? e.c_count / 3 : e.c_count / 6;
      s.anime = Cell3As1(q % 4);
      s.shiftX = q % 2;
      ++e.c_count;
      if (rising) {
        const int screenY = s.y + Scroll::Y();
        if (screenY <= kLeaperCheckLine && (e.c_vy >= 0 || !FindWaterStep(e, ctx))) f.count2 = 1;
        if (screenY <= kLeaperTopLine) f.count2 = 1;
      } else {
        e.c_vy = 3.0;
        const int home = (f.id != -1 ? f.id / 10000 : f.nextEnd) * kCell;
        if (s.y >= home) {
          e.c_vy = 0;
          e.c_count = 0;
          f.count2 = 0;
          e.c_status = 1;
        }
      }
      break;
    }
    default: break;
  }
  return Result::Served;
}

Result Stone5100(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    e.c_jump = true;
    e.c_NotDeleteF = true;
    f.noLifeActive = 1;
    if (e.c_num == kThrownStone) {
      SetFrontVx(e, 2.0);
      e.c_vy = -4.5;
    }
    return Result::Served;
  }
  // Shot down: the pool is given back before the common defeat.
  if (e.c_life < 1) {
    if (WaterUnder(e, ctx) == Const::E_WATER) UnmarkWaterAtCentre(e, ctx);
    f.noLifeActive = 0;
    return Result::Removed;
  }
  switch (e.c_status) {
    case 1: {
      s.anime = (e.c_count / 6) % 2;
      ++e.c_count;
      if (!e.c_jump) {
        e.c_vx = 0;
        e.c_status = 4;
        e.c_count = 0;
        s.graphic = 1;
        s.anime = 0;
        break;
      }
      const int water = WaterUnder(e, ctx);
      if (IsWater(water)) {
        e.c_status = 2;
        e.c_count = 0;
        s.graphic = 1;
        s.anime = 0;
        if (water == Const::WATER) MarkWaterAtCentre(e, ctx);
      }
      break;
    }
    case 2: {
      if (s.y + Scroll::Y() > kScreenHeight) {
        UnmarkWaterAtCentre(e, ctx);
        KillTask(ctx, &e);
        return Result::Removed;
      }
      s.anime = (e.c_count / 4) % 2;
      ++e.c_count;
      const int water = WaterUnder(e, ctx);
      if (water == Const::WATER) {
        e.c_status = 2;
        e.c_count = 0;
        MarkWaterAtCentre(e, ctx);
      } else if (water != Const::E_WATER) {
        UnmarkWaterAtCentre(e, ctx);
        if (e.c_jump) {
          e.c_status = 1;
          e.c_count = 0;
        }
      }
      if (!e.c_jump) {
        e.c_status = 4;
        e.c_count = 0;
      }
      break;
    }
    case 4:
      s.graphic = 1 + (e.c_count / 10) % 2;
      s.anime = (e.c_count / 4) % 2;
      if (++e.c_count > 40) {
        if (WaterUnder(e, ctx) == Const::E_WATER) UnmarkWaterAtCentre(e, ctx);
        e.c_status = 7;
        e.c_count = 0;
      }
      break;
    case 7:
      if (e.c_life > 0 && IsHitBoxOnScreen(e)) PlaySound(e, "s003.wav");
      FireEnemyShotFront(e, ctx, 20, s.sizeX / 2, s.sizeY / 2);
      KillTask(ctx, &e);
      return Result::Removed;
    default: break;
  }
  // Sinking through water never faster than 2.
  if (e.c_vy > 2.0 && e.c_gravity == kWaterGravity) e.c_vy = 2.0;
  return Result::Served;
}

}  // namespace YMB::Enemy::Field
