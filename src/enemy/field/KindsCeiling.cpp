// Field kinds 390 to 450: the lantern bearer and the invisible light, the
// ceiling hanger, the swooper, the crusher, and the two moving walls (the
// crosswise gun block and the flying platform).
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/EnemyWalking.h"
#include "enemy/field/FieldKinds.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Enemy::Field {

namespace {

constexpr int kDefenceNormal = 4;
constexpr int kDefenceShelled = 5;
constexpr int kHangerReach = 192;
constexpr int kCrusherReach = 44;
constexpr int kBlockCycle = 160;
// Half of kBlockCycle; Block440 relies on the two staying in that relation.
constexpr int kBlockHalf = 80;

bool TimeStopped() { return State().stage.timeStopped != 0; }

}  // namespace

Result Lantern390(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    e.fields.darkF = true;
    // Lets the enemy keep running once its life is gone, so that the block at the end can still
    // fire its shots.
    e.fields.noLifeActive = 1;
    // It goes on running while time is stopped, which is why the parts that must freeze test
    // TimeStopped themselves.
    e.c_NotTimeStopF = true;
    return Result::Served;
  }
  // Its flame lights up once the room has settled.
  if (FinishScrollWait(e, ctx)) {
    // 4 * way moves the flame two pixels left of centre for way 0 and two right for way 1.
    ctx.fireEffects(82, {e.centerX() - 2 + 4 * s.way, e.centerY() - 24}, 1, 0, e.self());
    return Result::Served;
  }
  if (e.c_status == 1) {
    State().stage.chipLightFadeOut = true;
    if (!TimeStopped()) {
      // Six cells ping-pong, shown as 0, 1, 0, 1, 1, 1; a script may have
      // written the count below the table's start.
      if (e.c_count < 0) e.c_count = 0;
      AnimatePingPong(e, 6, 6);
      static constexpr int kShown[] = {0, 1, 0, 1, 1, 1};
      // The cell is used as an index, so it has to lie between 0 and 5 at this point; the table
      // then replaces it with the cell to draw.
      s.anime = kShown[s.anime];
      ++e.c_count;
    }
  }
  if (e.c_life < 1) {
    if (!TimeStopped())
      for (int kind = 30; kind <= 32; ++kind) FireEnemyShotFront(e, ctx, kind, s.sizeX / 2, s.sizeY / 2);
    // Clearing the flag ends the extra running time, so the shots come once. With time stopped
    // they are skipped, but the flag is cleared all the same.
    e.fields.noLifeActive = 0;
  }
  return Result::Served;
}

// An undrawn enemy whose whole work is to raise the stage's light flag again on each frame of step
// 1.
Result Light400(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    e.sprite.notDraw = 1;
  } else if (e.c_status == 1) {
    State().stage.chipLightFadeOut = true;
  }
  return Result::Served;
}

// The steps run 1 hanging, 10 letting go, 5 falling, 7 getting up and 2 walking. The hit box
// changes along the way, from the upper half of the frame to the lower part once it stands.
Result Hanger410(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0: SetUpKind(e, ctx, e.c_num); break;
    case 1: {
      AnimatePingPong(e, 3, 12);
      ++e.c_count;
      const PlayerRecord& player = State().player.record;
      const int playerBottom = static_cast<int>(player.y) + player.hitBottom;
      // While the player's feet are above the top of its hit box it stays on the ceiling.
      if (s.y + e.c_hit_u > playerBottom) break;
      const int mine = e.centerX();
      const int theirs = PlayerCentreX();
      // The side comes from the left edges of the two frames, the distance from their centres.
      // With equal left edges neither side holds and it does not drop.
      const bool left = player.x < s.x && mine - theirs < kHangerReach;
      const bool right = player.x > s.x && theirs - mine < kHangerReach;
      if (left || right) {
        s.way = right ? 1 : 0;
        e.c_status = 10;
        e.c_count = 0;
      }
      break;
    }
    case 10:
      s.anime = e.c_count / 4;
      s.graphic = 1;
      ++e.c_count;
      // Cells 0 to 2 last 4 frames each; count 12 gives 3, which is put back to 2 as the fall
      // begins.
      if (s.anime > 2) {
        s.anime = 2;
        e.c_status = 5;
        e.c_count = 0;
        e.c_flyF = false;
        // On the ceiling the box ended at 32. It now reaches the bottom of the 64 pixel frame, so
        // that it lands on its feet.
        e.c_hit_d = 63;
      }
      break;
    case 5:
      // Landing is read from c_jump, so the fall must have set it before this step first runs.
      if (!e.c_jump) {
        FacePlayer(e);
        e.c_status = 7;
        e.c_count = 0;
        s.graphic = 2;
        s.anime = 0;
        // The top of the box moves down to 41, which leaves only the low standing body to be hit.
        e.c_hit_u = 41;
      }
      break;
    case 7:
      s.anime = e.c_count / 4;
      s.graphic = 2;
      ++e.c_count;
      if (s.anime > 2) {
        FacePlayer(e);
        e.c_status = 2;
        e.c_count = 0;
        s.graphic = 3;
        s.anime = 0;
      }
      break;
    case 2:
      SetFrontVx(e, 1.0);
      WalkTurning(e, ctx);
      AnimatePingPong(e, 3, 10);
      ++e.c_count;
      break;
    default: break;
  }
  return Result::Served;
}

Result Swooper420(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  switch (e.c_status) {
    case 0:
      // It hangs two pixels into its ceiling.
      e.c_move_y -= 2.0;
      // The integer position is taken from the exact one before set-up runs, so both start from
      // the lowered height.
      s.y = Numbers::Trunc(e.c_move_y);
      SetUpKind(e, ctx, e.c_num);
      s.notDrawWay = 1;
      break;
    case 1:
      ++e.c_count;
      if (e.c_count >= 100) s.anime = 1;
      // It waits 106 frames, with cell 1 as a warning from count 100, then gives up its shell and
      // flies.
      if (e.c_count > 105) {
        SetDefence(e, kDefenceNormal);
        s.anime = 0;
        e.c_count = 0;
        e.c_status = 2;
        s.graphic = 1;
      }
      break;
    case 2:
      s.anime = Cell3As1((e.c_count / 4) % 4);
      // The aim is renewed each frame, so it keeps homing in until it touches the player.
      AimAtPlayer(e, 0.75);
      FacePlayer(e);
      ++e.c_count;
      if (HitBoxTouchesPlayer(e)) {
        e.c_count = 0;
        e.c_status = 5;
      }
      break;
    case 5: {
      s.anime = Cell3As1((e.c_count / 2) % 4);
      e.c_vx = 0;
      e.c_vy = -3.0;
      ++e.c_count;
      const Square box = MirroredHitBox(e);
      // Only the top edge is extended, by 14 pixels, so it settles when a wall lies within that
      // distance above it. The shell then returns and the wait starts over.
      if (ctx.checkMapRect(&e, s.x, s.y, box.x1, box.x2, box.y1 - 14, box.y2, 0, 0) == Const::WALL) {
        SetDefence(e, kDefenceShelled);
        e.c_vy = 0;
        e.c_count = 0;
        e.c_status = 1;
        s.anime = 0;
        s.graphic = 0;
      }
      break;
    }
    default: break;
  }
  return Result::Served;
}

Result Crusher430(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  ScriptFields& f = e.fields;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    e.c_NotDeleteF = true;
    s.notDrawWay = 1;
    // Its home height, where it rises back to.
    f.nextEnd = static_cast<std::int16_t>(s.y);
    return Result::Served;
  }
  if (FinishScrollWait(e, ctx)) {
    ctx.fireEnemyShot(18, {s.x + 32, s.y}, Facing::Left, Const::PRIORITY_NONE, e.self());
    return Result::Served;
  }
  switch (e.c_status) {
    case 1:
      FacePlayer(e);
      // The zone reaches 44 pixels past each side and one screen height down. At x 200 with a 96
      // pixel frame it spans 156 to 340.
      if (PlayerOverlaps(s.x - kCrusherReach, s.y, s.x + s.sizeX + kCrusherReach, s.y + kScreenHeight)) {
        e.c_status = 2;
        e.c_count = 0;
        e.c_flyF = false;
      }
      break;
    case 2:
      FacePlayer(e);
      // The second test ends a fall that finds no floor, once the crusher's top has passed the
      // bottom of the screen.
      if (!e.c_jump || s.y + Scroll::Y() > kScreenHeight) {
        PlaySound(e, "g001.wav");
        e.c_vy = 0;
        e.c_status = 5;
        e.c_count = 0;
        // Flying is switched back on so that it stays in place during the wait and can rise again.
        e.c_flyF = true;
      }
      break;
    case 5:
      FacePlayer(e);
      ++e.c_count;
      // The speed is set once and stays in force until the crusher is home.
      if (e.c_count == 100) e.c_vy = -1.5;
      // Looks one step ahead so that it cannot overshoot. With home at 100 and y at 101 the next
      // position would be 99.5, so both positions are set to 100 instead.
      if (s.y + e.c_vy < f.nextEnd) {
        s.y = f.nextEnd;
        e.c_move_y = f.nextEnd;
        e.c_status = 1;
        e.c_vy = 0;
        e.c_count = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

Result Block440(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    // Placed facing right it starts half a cycle later.
    if (s.way == 1) {
      // This comes after the set-up, so the later start is not overwritten. The facing is then put
      // back to 0, and both placements run the same code.
      e.c_count = kBlockHalf;
      s.way = 0;
    }
    return Result::Served;
  }
  if (e.c_status != 1) return Result::Served;
  // One cycle of 160 frames has two halves of 80, one for each picture row. In each half cell 1
  // shows for the middle 60 frames, counts 10 to 69 and 90 to 149.
  const int v = e.c_count % kBlockCycle;
  if (v < kBlockHalf) {
    s.graphic = 0;
    s.anime = v >= 10 && v <= 69 ? 1 : 0;
  } else {
    s.graphic = 1;
    s.anime = v >= 90 && v <= 149 ? 1 : 0;
  }
  // Each half opens with two shots, kind 16 at count 0 and kind 17 at 80. The count is raised only
  // at the end, so a new block fires in its first active frame.
  if (v == 0) {
    FireEnemyShotFacing(e, ctx, 16, -32, 0, 0);
    FireEnemyShotFacing(e, ctx, 16, 0, 0, 1);
  } else if (v == kBlockHalf) {
    FireEnemyShotFacing(e, ctx, 17, 0, -32, 0);
    FireEnemyShotFacing(e, ctx, 17, 32, 32, 1);
  }
  ++e.c_count;
  return Result::Served;
}

Result Platform450(EnemyStatic& e, ICtxEnemy& ctx) {
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    // Set after the set-up for the same reason as any other extra: the table row carries no
    // priority.
    e.c_priority = Const::PRIORITY_MOVEWALL;
    // It can be passed from below.
    e.fields.moveWallThroughF = true;
    return Result::Served;
  }
  if (e.c_status != 1) return Result::Served;
  AnimatePingPong(e, 3, 6);
  ++e.c_count;
  // The speed is renewed each frame along its facing, and nothing in this function turns it round.
  SetFrontVx(e, 4.5);
  return Result::Served;
}

}  // namespace YMB::Enemy::Field
