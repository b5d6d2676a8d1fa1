// Field kinds 460 to 550: the walker that flies off, the bomb and flame
// throwers, the ladder climbers, the stone dropper, the leaping lurker, the
// large hovering walker, the cannon and the guardian with its orbit shots.
#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWalking.h"
#include "enemy/field/FieldKinds.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Enemy::Field {

namespace {

constexpr int kCell = 32;
constexpr int kDefenceInvincible = 0;
constexpr int kDefenceNormal = 4;
constexpr int kDefenceShelled = 5;
// The guardian has this defence while its orbit shots are spread wide, and the guard value below
// once it closes or lands.
constexpr int kDefenceOpen = 11;
constexpr int kDefenceGuard = 12;
// This kind shares Climber490 with the ordinary climber and differs by its picture, defence and
// attack, and by dying on the ground.
constexpr int kGroundClimber = 500;

bool OnLadderCell(EnemyStatic& e, ICtxEnemy& ctx) {
  WorldMapView view(ctx);
  const Square box = MirroredHitBox(e);
  const int code = MapCheck::GetCenterChip(view, e.sprite.x, e.sprite.y, box.x1, box.x2, box.y1, box.y2);
  // The top cell of a ladder counts as ladder too, so a climber can take hold there.
  return code == Const::LADDER || code == Const::LADDER_TOP;
}

// On a ladder it stops facing and climbs, flying.
void StartClimbing(EnemyStatic& e) {
  // On a ladder the way stands for up and down: 0 gives -2, which is up, and 1 gives 2, which is
  // down.
  e.c_vy = 4 * e.sprite.way - 2;
  e.c_NoWayF = true;
  e.sprite.notDrawWay = 1;
  e.c_flyF = true;
  e.sprite.graphic = 0;
}

// Five ping-pong cells shown as three: 0, 0, 1, 2, 2.
void AnimateWalker460(EnemyStatic& e) {
  // A script may have written the count below the table's start.
  if (e.c_count < 0) e.c_count = 0;
  AnimatePingPong(e, 5, 2);
  // One entry for each of the five cells asked for above. A change to that number needs a change
  // to this table, since the cell is used as the index.
  static constexpr int kShown[] = {0, 0, 1, 2, 2};
  e.sprite.anime = kShown[e.sprite.anime];
}

// Lowers the cell by one when the count is a multiple of the interval, and stops at 0. With
// interval 6 and cell 2 it shows 1 at count 0 and 0 from count 6. Callers pass the count before
// raising it.
void CountDown(int& anime, int interval, int count) {
  if (count % interval == 0) anime = std::max(0, anime - 1);
}

}  // namespace

// The statuses run 5, 2, 1: walk towards the player, stop and shoot, then rise. No branch leads
// back from 1, so it shoots once in its life.
Result Walker460(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 5:
      AnimateWalker460(e);
      FacePlayer(e);
      SetFrontVx(e, 2.5);
      ++e.c_count;
      if (TouchesPlayerWithMargin(e, 64, 64, 480, 480)) {
        e.c_status = 2;
        e.c_count = 0;
      }
      break;
    case 2:
      // The walk hands over a count of 0, so the stop and the standing cell are set once, five
      // calls before the shot.
      if (e.c_count == 0) {
        s.graphic = 0;
        e.c_vx = 0;
        s.anime = 1;
      }
      if (e.c_count == 5) {
        s.graphic = 1;
        s.anime = 0;
        FireEnemyShotFront(e, ctx, 19, 32, 32);
      }
      if (++e.c_count > 80) {
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    case 1:
      s.graphic = 2;
      e.c_vy = -8.0;
      s.anime = 0;
      e.c_wallF = false;
      e.c_flyF = true;
      break;
    default: break;
  }
  return Result::Served;
}

// Status 3 is a start that leads straight to 1. From then on 1 and 2 alternate, 81 and 20 calls
// long, so the bombs are 101 calls apart.
Result BombThrower470(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 3:
      FacePlayer(e);
      s.graphic = 0;
      e.c_status = 1;
      e.c_count = 0;
      s.anime = 0;
      break;
    case 1:
      AnimatePingPong(e, 2, 16);
      if (e.c_count == 40) {
        // Faces the player again just before the throw, as it does not turn during the 40 calls
        // leading up to it.
        FacePlayer(e);
        PlaySound(e, "bom_set.wav");
        FireEnemyShotFront(e, ctx, 21, 16, 32);
      }
      if (++e.c_count > 80) {
        e.c_status = 2;
        s.graphic = 1;
        e.c_count = 0;
        s.anime = 0;
      }
      break;
    case 2:
      if (++e.c_count == 20) {
        s.graphic = 0;
        e.c_status = 1;
        e.c_count = 0;
        s.anime = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Status 1 rests and lowers the cell towards 0, 2 burns and raises it towards 3. Either way the
// clamp keeps the cell in range.
Result FlameThrower480(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 1:
      if (e.c_count % 5 == 0) s.anime = std::clamp(s.anime - 1, 0, 3);
      ++e.c_count;
      // At least 40 calls of rest follow each flame. After that the thrower waits until the player
      // comes close enough.
      if (e.c_count > 39 && TouchesPlayerGrown(e, 128)) {
        e.c_status = 2;
        e.c_count = 0;
        // The flame belongs to the thrower, which takes it along when it goes.
        if (ITask* flame = FireEnemyShotFront(e, ctx, 23, 0, 48)) e.children().push_back(flame->self());
        // The sound and the new status do not depend on the flame. If the shot returns null, no
        // child is added and the 151 calls of status 2 pass all the same.
        PlaySound(e, "burn.wav");
      }
      break;
    case 2:
      if (e.c_count % 5 == 0) s.anime = std::clamp(s.anime + 1, 0, 3);
      if (++e.c_count > 150) {
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Serves both climbing kinds. Status 1 is off the ladder and 2 on it. The way means left and right
// in the first, up and down in the second.
Result Climber490(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  const bool groundClimber = e.c_num == kGroundClimber;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      if (groundClimber) {
        s.picture = Picture("e500.bmp");
        SetDefence(e, kDefenceInvincible);
        e.c_attack = 2;
      }
      e.fields.ladderF = true;
      // Starts as if falling. Otherwise the first call of status 1 would take it to be standing,
      // and the invincible kind would die at once.
      e.c_jump = true;
      if (OnLadderCell(e, ctx)) {
        StartClimbing(e);
        e.c_status = 2;
      }
      break;
    case 1:
      if (!groundClimber) AnimatePingPong(e, 2, 8);
      ++e.c_count;
      if (OnLadderCell(e, ctx)) {
        StartClimbing(e);
        // Centred on the ladder's column.
        const int column = (s.x + 15) >= 0 ? (s.x + 15) / kCell : ((s.x + 15) - (kCell - 1)) / kCell;
        // The division rounds down below zero as well. An x of 85 gives 100 / 32 = 3 and so 112;
        // an x of -16 gives column -1 and so -16, where plain division would give column 0.
        s.x = column * kCell + 16;
        e.c_move_x = s.x;
        // Set after StartClimbing, whose speed still came from the walking way. Status 2 works the
        // speed out anew, so a climber that meets a ladder goes down it first.
        s.way = 1;
        e.c_status = 2;
        e.c_count = 0;
      } else if (!e.c_jump) {
        // The invincible one dies once it stands on the ground.
        if (groundClimber) e.c_life = 0;
        SetFrontVx(e, 3.0);
        // The wanted 3.0 is cut to the distance that is free. Nothing free means a wall, so it
        // turns and stands for this call, then walks the other way.
        e.c_vx = FreeDistanceX(e, ctx);
        if (e.c_vx == 0) s.way = 1 - s.way;
      } else {
        e.c_vx = 0;
      }
      break;
    case 2: {
      if (!groundClimber) AnimatePingPong(e, 2, 8);
      ++e.c_count;
      // A rest of one frame turns it round.
      if (e.c_vy == 0) s.way = 1 - s.way;
      e.c_vy = 4 * s.way - 2;
      const bool stepped = StepOnLadder(e, ctx);
      const int centre = s.y + s.sizeY / 2 + Numbers::Trunc(e.c_vy) + Scroll::Y();
      // A speed of 0 is the signal to turn. At the lower end of a ladder the step fails, the next
      // call changes way 1 to 0 and the speed becomes -2. The upper and lower screen edges turn it
      // in the same way.
      if (!stepped || centre < 0 || centre > kScreenHeight) e.c_vy = 0;
      break;
    }
    default: break;
  }
  return Result::Served;
}

// Walks for 60 calls, stops and drops its stone in the 61st, then plays the drop in status 2
// before it walks on.
Result StoneDropper510(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 1:
      SetFrontVx(e, 3.0);
      if (++e.c_count > 60) {
        SetFrontVx(e, 0);
        e.c_status = 2;
        e.c_count = 0;
        Fire(ctx, 5100, s.x + 8, s.y + 20, s.way, Const::PRIORITY_NONE, e.self());
      }
      break;
    case 2:
      // The cell goes 0, 1, 2 at counts 0, 5 and 10 and returns to 1 and 0 at 45 and 50. The steps
      // are relative, so leaving one out would shift the cells after it.
      switch (e.c_count) {
        case 0: s.graphic = 0, s.anime = 0; break;
        case 5:
        case 10: ++s.anime; break;
        case 40: s.graphic = 1; break;
        case 45:
        case 50: --s.anime; break;
        default: break;
      }
      if (++e.c_count > 50) {
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Status 1 waits closed, 5 opens, 2 leaps and shoots, 22 falls until it lands and leads back to 1.
Result Lurker520(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      s.shiftY = 15;
      // Already at the limit of the wait, so the first approach springs it.
      e.c_count = 60;
      break;
    case 1:
      CountDown(s.anime, 6, e.c_count);
      SetDefence(e, kDefenceShelled);
      ++e.c_count;
      e.c_hit_u = 53;
      if (e.c_count >= 60 && PlayerWithin(e, 80)) {
        FacePlayer(e);
        e.c_status = 5;
        e.c_count = 0;
        s.graphic = 0;
        s.anime = 0;
      }
      break;
    case 5:
      SetDefence(e, kDefenceNormal);
      s.anime = e.c_count / 6;
      e.c_hit_u = 33;
      ++e.c_count;
      // Count 18 gives cell 3, which starts the leap and is replaced by 0 in the same call. Cells
      // 0, 1 and 2 have six calls each before that.
      if (s.anime > 2) {
        e.c_vy = -7.0;
        s.graphic = 1;
        s.anime = 0;
        e.c_status = 2;
        e.c_count = 0;
        if (KitRandom(99) < 10) SetFrontVx(e, 2.0);
        f.revcnt = 0;
      }
      break;
    case 2:
      // Counts the calls of this leap in which it is still rising. The decision at count 30
      // depends on it.
      if (e.c_vy < 0) ++f.revcnt;
      if (e.c_count == 10) {
        PlaySound(e, "s001.wav");
        s.graphic = 1;
        s.anime = 1;
        for (int kind = 0; kind <= 2; ++kind) FireEnemyShotFront(e, ctx, kind, 16, 48);
      } else if (e.c_count == 20) {
        s.anime = 2;
      }
      if (e.c_count == 30) {
        const bool near = std::abs(PlayerCentreX() - e.centerX()) < 128;
        // The leap has had 31 calls by now, counts 0 to 30, and at least 30 of them must have been
        // rising. With a moving player near as well it leaps again and shoots anew; otherwise it
        // falls.
        if (near && State().player.record.vx != 0 && f.revcnt > 29) {
          e.c_vy = -7.0;
          e.c_count = 0;
          f.revcnt = 0;
          s.graphic = 1;
          s.anime = 0;
          if (KitRandom(99) < 10) {
            FacePlayer(e);
            SetFrontVx(e, 2.0);
          }
        } else {
          e.c_status = 22;
          e.c_count = 0;
        }
      } else {
        ++e.c_count;
      }
      break;
    case 22:
      CountDown(s.anime, 10, e.c_count);
      ++e.c_count;
      if (!e.c_jump) {
        s.graphic = 0;
        e.c_vx = 0;
        // Lands on cell 2, from which status 1 folds it up: 1 at count 0 and 0 at count 6.
        s.anime = 2;
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  // Stands outside the switch, so the effect comes twice in 160 calls whatever the status.
  if (f.count2 % 160 == 40 || f.count2 % 160 == 80) ctx.fireEffects(100, {e.centerX(), e.centerY()}, 1, 0, e.self());
  ++f.count2;
  return Result::Served;
}

Result Hoverer530(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      e.c_NotDeleteF = true;
      f.noLifeActive = 1;
      break;
    case 1:
      if (++e.c_count > 19) {
        const int roll = KitRandom(99);
        // Here the count changes its meaning and becomes the length of the walk, counted down in
        // status 5. A roll of 60 gives 30: 29 walking calls, then the stop. It must start above 0,
        // as the end is tested by equality.
        e.c_count = roll < 50 ? 15 : roll < 70 ? 30 : roll < 90 ? 45 : 60;
        e.c_status = 5;
      }
      break;
    case 5:
      SetFrontVx(e, 2.4);
      if (--e.c_count == 0) {
        e.c_status = 1;
        e.c_vx = 0;
      } else {
        WalkTurning(e, ctx);
      }
      break;
    default: break;
  }
  s.anime = f.count2 % 100 > 89 ? 1 : 0;
  s.shiftX = f.count2 % 10 > 4 ? 1 : 0;
  // Twenty calls down and twenty up at the same speed, so the hovering cancels out over 40 calls.
  e.c_vy = f.count2 % 40 < 20 ? 0.5 : -0.5;
  ++f.count2;
  // Takes back both flags from the setup once the life is gone.
  if (e.c_life < 1) {
    e.c_NotDeleteF = false;
    f.noLifeActive = 0;
  }
  return Result::Served;
}

Result Cannon540(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  // A box 128 wide and 384 high around the cannon's centre, worked out anew at each call. It both
  // opens the cannon and keeps it firing.
  const auto playerInColumn = [&] {
    return PlayerOverlaps(e.centerX() - 64, e.centerY() - 192, e.centerX() + 64, e.centerY() + 192);
  };
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      s.shiftY = 16;
      break;
    case 1:
      CountDown(s.anime, 4, e.c_count);
      ++e.c_count;
      // Opens again only from cell 0, so a player who returns while it is closing has to wait
      // until it is shut.
      if (s.anime == 0 && playerInColumn()) {
        e.c_status = 7;
        e.c_count = 0;
      }
      break;
    case 7:
      s.anime = e.c_count / 4;
      ++e.c_count;
      if (s.anime >= 3) {
        s.anime = 2;
        e.c_status = 2;
        e.c_count = 0;
      }
      break;
    case 2:
      // Fires at counts 0, 20, 40 and so on. As the player is looked for afterwards, one shot goes
      // off even if the column is empty by then.
      if (e.c_count % 20 == 0) FireEnemyShotFront(e, ctx, 28, s.sizeX / 2, 48);
      ++e.c_count;
      if (!playerInColumn()) {
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

// Status 1 guards with six orbit shots, 2 opens and spreads them, 28 closes. Leaving the ground
// leads to 5 from any of these, and the landing passes through 22 back to 1.
Result Guardian550(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  // Off the ground it stops guarding until it lands.
  if (e.c_jump && e.c_status != 0 && e.c_status != 5) {
    SetDefence(e, kDefenceNormal);
    e.c_status = 5;
    e.c_count = 0;
    f.nextEnd = -1;
  }
  const bool reversed = State().player.record.reversedGravityF;
  if ((reversed && s.turnStatus == 1) || (!reversed && s.turnStatus == 2)) {
    s.turnStatus = reversed ? 2 : 1;
    // A change of gravity in the air starts the turning cells again from the first.
    if (e.c_status == 5) e.c_count = 0;
  }
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      s.turnStatus = reversed ? 2 : 1;
      if (s.turnStatus == 2) {
        // Rounds down to a multiple of 32, less 1. A y of 100 gives 95 and a y of -5 gives -33;
        // the extra term makes negative values round down too.
        s.y = (s.y >= 0 ? s.y / kCell : (s.y - kCell + 1) / kCell) * kCell - 1;
        e.c_move_y = s.y;
      }
      // A set c_jump would send it to status 5 in the next call, before it had guarded at all.
      e.c_jump = false;
      f.nextEnd = 0;
      return Result::Served;
    case 1:
      if (e.c_count == 0) {
        s.graphic = 0;
        f.nextEnd = 0;
        // Six shots of kinds 34 to 39, a sixth of a circle apart. A new ring is fired each time
        // status 1 begins at count 0.
        for (int k = 0; k < 6; ++k)
          FireOnCircle(e, ctx, 34 + k, static_cast<float>(k * std::numbers::pi / 3.0), 0.0f);
      }
      s.anime = (e.c_count / 10) % 2;
      ++e.c_count;
      // Looks for the player once in 90 calls, so one who crosses the area between two looks goes
      // unnoticed.
      if (e.c_count >= 90 && e.c_count % 90 == 0 &&
          PlayerOverlaps(e.centerX() - 200, e.centerY() - 200, e.centerX() + 200, e.centerY() + 200)) {
        e.c_status = 2;
        e.c_count = 0;
        s.graphic = 1;
        s.anime = 0;
      }
      break;
    case 2:
      s.anime = std::min(e.c_count / 4, 2);
      // The orbit shots spread as this grows.
      if (e.c_count >= 8) ++f.nextEnd;
      // The spread starts at count 8 and reaches 38 at count 45. From there the guardian is open
      // until count 100 puts the guard back.
      if (f.nextEnd == 38) SetDefence(e, kDefenceOpen);
      if (++e.c_count > 100) {
        SetDefence(e, kDefenceGuard);
        e.c_status = 28;
        f.nextEnd = -1;
        e.c_count = 0;
      }
      break;
    case 28:
      s.anime = 2 - e.c_count / 4;
      ++e.c_count;
      if (s.anime < 0) {
        s.anime = 0;
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    case 5:
      if (e.c_count == 0) s.graphic = 2;
      s.anime = e.c_count / 4;
      ++e.c_count;
      // After twelve calls the turn is over and the plain picture stays until the landing.
      if (s.anime > 2) {
        s.graphic = 0;
        s.anime = 0;
      }
      if (!e.c_jump) {
        FacePlayer(e);
        s.anime = 0;
        e.c_count = 0;
        s.graphic = 1;
        // Status 22 lasts one call, so the new ring appears in the second call after the landing.
        e.c_status = 22;
        SetDefence(e, kDefenceGuard);
      }
      break;
    case 22:
      e.c_status = 1;
      e.c_count = 0;
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Enemy::Field
