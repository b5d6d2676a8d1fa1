// Field kinds 330 to 380: the shielded gunner, the hopper, the shielded
// flyer, the bomber and its bomb, the roller and the blower.
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWalking.h"
#include "enemy/field/FieldKinds.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/map/MapMath.h"

namespace YMB::Enemy::Field {

namespace {

constexpr int kDefenceNormal = 4;
constexpr int kDefenceShelled = 5;
constexpr int kBomberReach = 96;

}  // namespace

// Alternates between two steps: shelled and turning towards the player, then open and firing. Both
// end on a count tested after its increment, so they last 61 and 81 frames.
Result Gunner330(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 1:
      e.c_attack = 4;
      SetDefence(e, kDefenceShelled);
      s.anime = Cell3As1((e.c_count / 7) % 4);
      s.graphic = 0;
      if (++e.c_count > 60) {
        e.c_status = 2;
        e.c_count = 0;
      }
      // This also runs in the frame that changes to step 2, which itself does not turn the enemy.
      // The shot one frame later therefore goes the way the gunner faced last.
      FacePlayer(e);
      break;
    case 2:
      e.c_attack = 4;
      SetDefence(e, kDefenceNormal);
      s.anime = 0;
      s.graphic = 1;
      // Count 0 occurs once per visit to this step, so there is one shot each time.
      if (e.c_count == 0) {
        PlaySound(e, "s001.wav");
        FireEnemyShotFront(e, ctx, 11, 0, 0);
      }
      if (++e.c_count > 80) {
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

Result Hopper340(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 1:
      if (e.c_count == 0) s.graphic = 0, s.anime = 0;
      if (e.c_count == 10) s.anime = 1;
      if (e.c_count == 20) s.anime = 0;
      if (++e.c_count > 30) {
        // Equal centres count as the player being on the left.
        s.way = PlayerCentreX() <= e.centerX() ? 0 : 1;
        e.c_status = 2;
        e.c_count = 0;
      }
      break;
    case 2:
      // The counter splits the hop into phases: 0 to 9 crouching, 10 the take-off, and 11 for the
      // flight, where it stays until landing.
      s.graphic = 1;
      if (e.c_count < 10) {
        s.anime = 0;
        ++e.c_count;
      } else if (e.c_count == 10) {
        s.anime = 1;
        e.c_count = 11;
        e.c_vx = ByWay(e, 1.5);
        // The next frame goes by c_jump, so the flag has to be true by then; otherwise the last
        // branch would end the hop at once.
        e.c_vy = -10.0;
      } else if (e.c_jump) {
        s.anime = 1;
        // The forward speed is set again on each airborne frame, so the hop does not depend on it
        // surviving from the take-off.
        e.c_vx = ByWay(e, 1.5);
      } else {
        e.c_status = 1;
        e.c_vx = 0;
        e.c_count = 0;
        s.anime = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

Result Flyer350(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      e.fields.sieldF = true;
      break;
    case 1:
      if (e.c_count == 0) {
        s.graphic = 0;
        s.anime = 0;
        SetDefence(e, kDefenceShelled);
      }
      ++e.c_count;
      // Counts 1 to 17 show cells 0, 1 and 2 for about 6 frames each. The enemy turns round at 18,
      // holds a pose to 23 and opens up at 24.
      if (e.c_count < 18) s.anime = e.c_count / 6;
      if (e.c_count == 18) s.way = 1 - s.way;
      if (e.c_count >= 18 && e.c_count <= 23) s.graphic = 1, s.anime = 1;
      if (e.c_count == 24) {
        e.c_status = 2;
        e.c_count = 0;
        s.graphic = 1;
        SetDefence(e, kDefenceNormal);
      }
      break;
    case 2:
      ++e.c_count;
      s.anime = Cell3As1((e.c_count / 2) % 4);
      s.graphic = 1;
      e.c_vx = ByWay(e, 4.0);
      // Four frames down and four up at half a pixel cancel out, so the flight bobs without
      // changing height.
      e.c_vy = e.c_count % 8 < 4 ? 0.5 : -0.5;
      // A flight ends at a wall or on its 81st frame, at 4 pixels a frame about 320 pixels. Step 1
      // then turns the enemy, so it flies back the other way.
      if (FreeDistanceX(e, ctx) == 0 || e.c_count > 80) {
        e.c_vx = 0;
        e.c_vy = 0;
        e.c_status = 1;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

Result Bomber360(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      e.fields.count2 = 0;
      break;
    case 1: {
      ++e.c_count;
      s.anime = Cell3As1((e.c_count / 8) % 4);
      e.c_vx = ByWay(e, 4.0);
      // Distance to the player measured along the flight direction. Facing right at 300 with the
      // player at 380 it is 80, below the reach of 96, and the bomb drops. A player behind gives a
      // negative value, which passes the test as well.
      const int ahead = s.way == 1 ? PlayerCentreX() - e.centerX() : e.centerX() - PlayerCentreX();
      if (ahead < kBomberReach) {
        e.c_vx = 0;
        e.c_status = 2;
        FireEnemyFront(e, ctx, 3600, 19, 21, Const::PRIORITY_NONE, e.self());
        s.graphic = 1;
      }
      break;
    }
    case 2:
      ++e.c_count;
      s.anime = Cell3As1((e.c_count / 8) % 4);
      // A counter of its own lets c_count run on, so the animation does not jump between the
      // steps. The bomber hovers until the 20th frame after the drop, then flies on.
      if (++e.fields.count2 == 20) SetFrontVx(e, 4.0);
      break;
    default: break;
  }
  return Result::Served;
}

Result Bomb3600(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    if (s.way == 1) {
      // Facing right, the bomb is moved one frame width to the left, and the exact position is
      // changed with it so that the two agree.
      s.x -= s.sizeX;
      e.c_move_x = s.x;
    }
    // Marks the bomb as airborne from the start. Without it the landing test below could pass in
    // the next frame and burst the bomb in mid-air.
    e.c_jump = true;
    e.c_vy = -4.0;
    e.fields.ladderWallF = false;
    e.c_layer = Const::LAYER_UNDER;
    s.notDrawWay = 1;
    return Result::Served;
  }
  if (e.c_status != 1 || e.c_jump) return Result::Served;
  // Landed: it bursts into three shots and two flashes.
  FacePlayer(e);
  PlaySound(e, "s001.wav");
  for (int kind = 25; kind <= 27; ++kind) FireEnemyShotFront(e, ctx, kind, s.sizeX / 2, s.sizeY / 2);
  for (int parameter = 0; parameter <= 1; ++parameter)
    ctx.fireEffects(32, {s.x + s.sizeX / 2, s.y}, 1, parameter, e.self());
  return e.end(ctx);
}

Result Roller370(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  const auto bobAndRoll = [&] {
    // Counts 0 to 7 give shifts of 0, 0, 2, 2, 0, 0, 2, 2, a shake of two pixels.
    s.shiftY = 2 * ((e.c_count / 2) % 2);
    s.anime = Cell3As1((e.c_count / 3) % 4);
    ++e.c_count;
  };
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      FacePlayer(e);
      e.c_jump = true;
      break;
    case 1:
      // It was set up as airborne, so it gains speed only after it has landed.
      if (!e.c_jump) SetFrontVx(e, 5.0);
      s.graphic = 0;
      bobAndRoll();
      // Noticing the player clears the speed and the count, which step 2 needs to time its leap
      // from zero.
      if (TouchesPlayerWithMargin(e, 96, 96, 480, 480)) {
        FacePlayer(e);
        e.c_vx = 0;
        e.c_count = 0;
        e.c_status = 2;
      }
      // Rolling into a wall breaks it, leaving nothing.
      if (CheckHitBox(e, ctx, Numbers::Trunc(e.c_vx)) == Const::WALL) {
        // Zero life leaves the defeat to the common update, and the drop chance is cleared first
        // so that no item appears.
        e.c_life = 0;
        e.fields.itemPer = 0;
      }
      break;
    case 2:
      // The count is raised at the end of the step, so ten frames pass before the leap. It meets
      // 10 only once, so one kind 5110 is fired.
      if (e.c_count == 10) {
        s.graphic = 1;
        e.c_vx = ByWay(e, 3.5);
        e.c_wallF = false;
        e.c_vy = -20.0;
        Fire(ctx, 5110, s.x + 9, s.y, s.way, Const::PRIORITY_NONE, e.self());
      }
      bobAndRoll();
      break;
    default: break;
  }
  return Result::Served;
}

Result Blower380(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    return Result::Served;
  }
  if (e.c_status != 1) return Result::Served;
  ++e.c_count;
  // Three cells of two frames each. The dust below is sent out on each frame whether or not the
  // player is pushed.
  s.anime = (e.c_count / 2) % 3;
  ctx.spawnFloorDustSweep(s.x, s.sizeX, FacingOf(s.way), e.self());
  const PlayerRecord& player = State().player.record;
  // A player on a ladder is not pushed, nor is one outside normal play. The push alternates
  // between 1 and 2 pixels, an average of 1.5 a frame in the direction the enemy faces.
  if (IsFacingPlayer(e) && player.moveState != Player::MoveState::Ladder && State().stage.gameMode == GameMode::Play)
    ctx.pushPlayer(Math::ApplyWay(1 + e.c_count % 2, s.way), 0, 0, 0);
  return Result::Served;
}

}  // namespace YMB::Enemy::Field
