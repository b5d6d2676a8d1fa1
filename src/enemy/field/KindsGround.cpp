// Field kinds 200 to 270: the lurker, the large jumper, the indestructible
// walker, the ghost, the shelled turret, the gunner, the crawler thrower and
// its crawler, and the burrower.
#include <algorithm>
#include <cmath>

#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWalking.h"
#include "enemy/field/FieldKinds.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"

namespace YMB::Enemy::Field {

namespace {

// Defence codes the kinds switch between.
constexpr int kDefenceHarmless = 1;
constexpr int kDefenceNormal = 4;
constexpr int kDefenceShelled = 5;
constexpr int kDefenceSoft = 7;

// The indestructible walker's life: anything less means it was hit.
constexpr int kUnhurtLife = 999;

// Runs the setup while the status is still 0 and tells the caller whether it did. The turret, the
// gunner and the thrower then add their own start values and return, so their normal steps do not
// run in the setup call.
bool SetUpFirst(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_status != 0) return false;
  SetUpKind(e, ctx, e.c_num);
  return true;
}

// The turret and the gunner act once more at life 0: their fragments fly,
// and the common update takes the defeat from the next frame on.
bool FragmentsOnDefeat(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_life > 0) return false;
  ctx.fireKindDefeatEffect(e);
  // Takes back the 1 that both callers set at setup. They return at once on true, so a turret or
  // gunner without life neither fires nor walks in that call.
  e.fields.noLifeActive = 0;
  return true;
}

}  // namespace

// Status 1 waits closed, 2 rises and shoots, 5 runs forward and leads back to 1. Status 5 sets
// neither the defence nor c_hit_u, so the run keeps the attack's values: normal defence and 33.
Result Lurker200(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      // Ready at once: the first approach springs it.
      e.c_count = 60;
      break;
    case 1:
      if (e.c_count % 4 == 0) s.anime = std::max(0, s.anime - 1);
      SetDefence(e, kDefenceShelled);
      ++e.c_count;
      e.c_hit_u = 48;
      // The count is not capped, so after a run it rests for 60 calls and then stays ready for as
      // long as the player keeps away.
      if (e.c_count >= 60 && PlayerWithin(e, 80)) {
        FacePlayer(e);
        e.c_status = 2;
        e.c_count = 0;
      }
      break;
    case 2:
      SetDefence(e, kDefenceNormal);
      e.c_hit_u = 33;
      switch (e.c_count) {
        case 0: s.graphic = 0, s.anime = 1; break;
        case 4: s.graphic = 1, s.anime = 2; break;
        case 5:
          s.graphic = 1, s.anime = 1;
          PlaySound(e, "s001.wav");
          for (int kind = 0; kind <= 2; ++kind) FireEnemyShotFront(e, ctx, kind, 16, 48);
          break;
        case 8: s.graphic = 1, s.anime = 0; break;
        case 12: s.graphic = 1, s.anime = 1; break;
        case 16: s.graphic = 1, s.anime = 0; break;
        default: break;
      }
      if (++e.c_count > 20) {
        e.c_status = 5;
        e.c_count = 0;
      }
      break;
    case 5:
      SetFrontVx(e, 3.5);
      s.graphic = 2;
      AnimatePingPong(e, 3, 4);
      // The 36th call ends the run and clears the speed, so 3.5 stands for 35 calls. The way was
      // settled when the player sprang it and is not corrected on the run.
      if (++e.c_count > 35) {
        e.c_vx = 0;
        e.c_status = 1;
        e.c_count = 0;
        s.graphic = 0;
        s.anime = 1;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Status 1 waits 80 calls and picks the way, 2 crouches and leaps, 4 is the landing with its
// possible shot. The way is not changed in the air, so the player can pass underneath.
Result Jumper210(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num), e.fields.explosion = 105; break;
    case 1:
      ++e.c_count;
      // Cell 1 shows for counts 40 to 49 of every 50. As the wait ends at 80, that happens once
      // per wait.
      s.anime = e.c_count % 50 >= 40 ? 1 : 0;
      if (e.c_count >= 80) {
        e.c_count = 0;
        // By positions, not centres.
        s.way = State().player.record.x >= s.x ? 1 : 0;
        e.c_status = 2;
      }
      break;
    case 2:
      ++e.c_count;
      if (e.c_count < 10) {
        s.graphic = 1;
      } else if (e.c_count == 10) {
        s.graphic = 0;
        PlaySound(e, "j001.wav");
        e.c_vy = -11.5;
      } else if (e.c_jump) {
        // Gives -2 for way 0 and 2 for way 1. From count 11 on c_jump alone decides: while it is
        // set the jumper drifts, and the first call without it counts as the landing.
        e.c_vx = 4 * s.way - 2;
      } else {
        e.c_count = 0;
        e.c_vx = 0;
        e.c_status = 4;
      }
      break;
    case 4:
      // The leap hands over a count of 0, so the landing sound and the shot come once. The shot
      // needs the player level and in front at that very moment.
      if (e.c_count == 0) {
        s.graphic = 1;
        PlaySound(e, "g001.wav");
        if (IsLevelWithPlayer(e) && IsFacingPlayer(e)) {
          PlaySound(e, "burn.wav");
          FireEnemyShotFront(e, ctx, 14, 16, 48);
        }
      }
      if (e.c_count > 20) {
        e.c_status = 1;
        e.c_vx = 0;
        e.c_count = 0;
        s.graphic = 0;
        s.anime = 0;
      } else {
        ++e.c_count;
      }
      break;
    default: break;
  }
  return Result::Served;
}

Result Walker220(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  // Read before the switch, because the branches below put the life back to 999 and would wipe out
  // the sign of a hit.
  const bool hit = e.c_life < kUnhurtLife;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      SetDefenceGroup(f, 5, -999);
      SetDefenceGroup(f, 7, -999);
      f.defence[11] = -992;
      f.guards[9] = 1.0f;
      f.ladderWallF = true;
      break;
    case 1:
    case 2:
      if (hit) {
        // The life is left low here on purpose of the next call: status 12 sees the hit again,
        // sets the count to 0 and only then restores 999. The stun's 100 calls run from there.
        e.c_status = 12;
        e.c_count = 0;
        break;
      }
      e.c_life = kUnhurtLife;
      e.c_attack = 4;
      if (e.c_status == 1) {
        e.c_vx = 2 * s.way - 1;
        WalkTurning(e, ctx);
        if (IsLevelWithPlayer(e)) {
          e.c_count = 0;
          s.anime = 0;
          e.c_status = 2;
        }
        // Cell 1 shows for counts 35 to 49 of every 50. When the walker has just seen the player
        // the count is 0, which gives cell 0 and agrees with the reset above.
        s.anime = (e.c_count / 5) % 10 >= 7 ? 1 : 0;
        ++e.c_count;
      } else if (IsLevelWithPlayer(e)) {
        // Five times the walking speed, along the way it already has. It keeps this up while the
        // player stays level and drops back to status 1 otherwise.
        SetFrontVx(e, 5.0);
        WalkTurning(e, ctx);
        ++e.c_count;
      } else {
        e.c_vx = 0;
        e.c_count = 1;
        e.c_status = 1;
        s.graphic = 0;
        s.anime = 0;
      }
      break;
    case 12:
      // A further hit starts the stun again.
      if (hit) e.c_count = 0;
      // Restoring the life makes the next call's test show a new hit. Left low, it would restart
      // the stun in every call.
      e.c_life = kUnhurtLife;
      e.c_vx = 0;
      ++e.c_count;
      s.graphic = 0;
      s.anime = 1;
      if (e.c_count >= 100) {
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Status 1 fades in over 20 calls, cells 0 to 3, with no attack and the harmless defence. Status 2
// then drifts towards the player, and no branch leads out of it.
Result Ghost230(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num), e.fields.revival = 92; break;
    case 1:
      e.c_attack = 0;
      s.graphic = 1;
      SetDefence(e, kDefenceHarmless);
      s.anime = e.c_count / 5;
      if (++e.c_count >= 20) {
        e.c_status = 2;
        s.graphic = 0;
        e.c_count = 0;
        SetDefence(e, kDefenceSoft);
      }
      break;
    case 2: {
      e.c_attack = 3;
      const PlayerRecord& player = State().player.record;
      const int dx = static_cast<int>(player.x) + player.width / 2 - (s.x + s.sizeX / 2);
      const int dy = static_cast<int>(player.y) + player.height / 2 - (s.y + s.sizeY / 2);
      // Whole radians only: straight below drifts along 1 rad, not pi/2.
      const double angle = std::trunc(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
      // The truncated angle leaves seven headings, -3 to 3. With dx 100 and dy 80 the angle 0.67
      // becomes 0, so it drifts level at 0.7; straight below gives 1, so about 0.38 across and
      // 0.59 down.
      e.c_vx = 0.7 * std::cos(angle);
      e.c_vy = 0.7 * std::sin(angle);
      s.anime = (e.c_count / 4) % 4;
      ++e.c_count;
      break;
    }
    default: break;
  }
  return Result::Served;
}

// Alternates 71 calls shelled, turning to the player, with 71 calls open. The one shot comes in
// the first open call.
Result Turret240(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (SetUpFirst(e, ctx)) {
    e.fields.noLifeActive = 1;
    return Result::Served;
  }
  // Stands before the switch so that defeat comes ahead of any shot due in the same call.
  if (FragmentsOnDefeat(e, ctx)) return Result::Removed;
  switch (e.c_status) {
    case 1:
      SetDefence(e, kDefenceShelled);
      s.graphic = 0;
      s.anime = Cell3As1((e.c_count / 20) % 4);
      if (++e.c_count > 70) {
        e.c_status = 2;
        e.c_count = 0;
      }
      // Runs in the closing call of this status too, so the shot in the next call uses a fresh
      // way. While open the turret does not turn.
      FacePlayer(e);
      break;
    case 2:
      SetDefence(e, kDefenceNormal);
      s.graphic = 1;
      s.anime = 0;
      if (e.c_count == 0) {
        PlaySound(e, "s001.wav");
        FireEnemyShotFront(e, ctx, 13, 16, 16);
      }
      if (++e.c_count > 70) {
        e.c_status = 1;
        e.c_vx = 0;
        e.c_count = 0;
        s.graphic = 0;
        s.anime = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Status 1 faces the player for 21 calls, 2 shoots once, 5 walks about for 201 calls and returns
// to 1.
Result Gunner250(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  if (SetUpFirst(e, ctx)) {
    f.noLifeActive = 1;
    return Result::Served;
  }
  if (FragmentsOnDefeat(e, ctx)) return Result::Removed;
  switch (e.c_status) {
    case 1:
      ++e.c_count;
      e.c_attack = 4;
      s.graphic = 0;
      if (e.c_count > 20) {
        e.c_status = 2;
        e.c_count = 0;
        s.anime = 0;
      }
      FacePlayer(e);
      break;
    case 2:
      e.c_attack = 4;
      s.graphic = 1;
      if (e.c_count == 5) s.anime = 1;
      if (e.c_count == 10) {
        s.anime = 2;
        PlaySound(e, "s001.wav");
        for (int kind = 5; kind <= 7; ++kind) FireEnemyShotFront(e, ctx, kind, 16, 56);
      }
      if (++e.c_count > 50) {
        e.c_status = 5;
        e.c_count = 0;
        e.c_vx = 0;
      }
      break;
    case 5:
      e.c_attack = 4;
      s.anime = Cell3As1((e.c_count / 8) % 4);
      // A second count beside c_count, used for turning about at fixed times.
      ++f.count2;
      s.graphic = 2;
      ++e.c_count;
      SetFrontVx(e, 3.0);
      WalkTurning(e, ctx);
      // Turns at 49, 99, 149 and 199 when the count begins at 0. It follows the walking step, so
      // the new way affects the speed from the next call on.
      if (f.count2 % 50 == 49) s.way = 1 - s.way;
      if (e.c_count > 200) {
        e.c_status = 1;
        e.c_count = 0;
        // Without this the next walk would start at 201 and its turns would fall at other times.
        f.count2 = 0;
        s.graphic = 0;
        s.anime = 0;
        e.c_vx = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

Result Thrower260(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (SetUpFirst(e, ctx)) {
    e.fields.explosion = 52;
    s.notDrawWay = 1;
    return Result::Served;
  }
  if (e.c_status != 1) return Result::Served;
  s.graphic = 0;
  s.anime = 0;
  FacePlayer(e);
  // Three crawlers early in each cycle: at 39, 79 and 119.
  if (e.c_count % 40 == 39 && e.c_count <= 120)
    Fire(ctx, 2600, s.x + s.sizeX / 4, s.y, s.way, Const::PRIORITY_LOW, e.self());
  // The cycle is 201 calls long, counts 0 to 200. Counts 159 and 199 would also fit the remainder
  // of 39, but the limit of 120 above rules them out.
  if (++e.c_count > 200) e.c_count = 0;
  return Result::Served;
}

// Status 1 is the flight, 2 the crawl along surfaces. It goes back to 1 whenever it loses its
// hold, so the two can alternate.
Result Crawler2600(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      e.fields.ladderWallF = true;
      e.c_layer = Const::LAYER_UNDER;
      e.c_vx = 6 * s.way - 3;
      e.c_vy = -8.0;
      // Status 1 takes a cleared c_jump as the landing. Setting it here keeps the throw from
      // turning into a crawl at once.
      e.c_jump = true;
      e.c_snakeF = false;
      break;
    case 1:
      if (!e.c_jump) {
        e.c_status = 2;
        e.c_count = 0;
        // From here the common update moves it along the surfaces.
        e.c_snakeF = true;
        e.c_vy = 0;
      }
      break;
    case 2: {
      s.graphic = e.c_vway;
      e.c_vx = ByWay(e, 3.0);
      // Gives the cells 0, 2, 1, 2 for five calls each: counts 0 to 4 show 0, 5 to 9 show 2, 10 to
      // 14 show 1 and 15 to 19 show 2.
      s.anime = (e.c_count / 5) % 2 == 1 ? 2 : (e.c_count / 10) % 2;
      ++e.c_count;
      const int around = CheckHitBox(e, ctx, 0, 0, 3);
      // Nothing to hold on to: it falls again.
      if (around == Const::SPACE || around == Const::LADDER || around == Const::FALL_P) {
        e.c_status = 1;
        e.c_vx = 0;
        e.c_count = 0;
        e.c_flyF = false;
        // Needed for the fall: with c_jump clear, status 1 would return to crawling in the next
        // call.
        e.c_jump = true;
        e.c_snakeF = false;
        e.c_vy = 0;
      }
      break;
    }
    default: break;
  }
  return Result::Served;
}

Result Burrower270(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num), e.fields.revival = 92; break;
    case 1:
      // Nine cells of five calls each. The status lasts up to count 45, where the division gives
      // 9, so the limit holds the last cell at 8.
      s.anime = std::min(e.c_count / 5, 8);
      s.graphic = 0;
      ++e.c_count;
      if (KitRandom(99) < 30) ctx.fireLandingDust(e);
      if (e.c_count > 45) {
        e.c_status = 2;
        e.c_count = 0;
        SetDefence(e, kDefenceSoft);
      }
      break;
    case 2:
      e.c_attack = 4;
      s.graphic = 1;
      s.anime = Cell3As1((e.c_count / 5) % 4);
      // Faces the player once, as it comes out. After that it runs straight on at 3 and does not
      // turn back for a player it has passed.
      if (e.c_count == 0) FacePlayer(e);
      e.c_vx = 6 * s.way - 3;
      // Blocked on the ground: it dies where it hit, leaving nothing.
      if (FreeDistanceX(e, ctx) == 0 && !e.c_jump) {
        // The test needs the ground as well as the obstacle, so a wall met in the air does not
        // kill it.
        e.c_life = 0;
        e.fields.itemPer = 0;
      }
      ++e.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Enemy::Field
