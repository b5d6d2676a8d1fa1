// Kind 1060, the large body that fires and launches its claw, and the claw
// 1070 that flies to where the player stood, grips, and comes back the way
// it went.
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyFire.h"
#include "enemy/field/FieldKit.h"
#include "enemy/midbosses/MidBossKit.h"
#include "platform/Kit.h"
#include "world/GameConstants.h"

namespace YMB::Enemy::MidBosses {
namespace {

constexpr int kClaw = 1070;
constexpr int kShot = 24;
constexpr int kFightDefence = 6;

// The body's steps after the walls.
struct BodyStep {
  // Has the same value as Step::kFight, which RaiseWalls sets, so the body passes from raising its
  // walls straight into waiting.
  static constexpr int kWait = 1;
  static constexpr int kFire = 2;
  static constexpr int kClawAway = 4;
};

// What the body tells the claw (its c_revcnt).
struct Command {
  // The body writes these into the claw's revcnt, and Hold reads them each frame. They are
  // standing orders, not events: a value stays in force until it is overwritten.
  static constexpr int kClose = 0;
  static constexpr int kOpen = 1;
  static constexpr int kLaunch = 2;
};

struct ClawStep {
  // Equal to Step::kFight, the first step in the claw's set-up row, so a new claw begins in Hold.
  static constexpr int kHeld = 1;
  static constexpr int kOut = 2;
  static constexpr int kBack = 4;
  static constexpr int kGrip = 5;
};
constexpr int kGripFrames = 26;
constexpr double kClawSpeed = 6.0;

void SetBossDefence(EnemyStatic& e, int code) {
  SetDefenceTypeBoss(e.fields, code, {e.c_num, e.c_life, State().player.kind});
}

// The claw while it is there and not removed.
EnemyStatic* ClawOf(EnemyStatic& body) {
  if (body.children().empty()) return nullptr;
  auto* claw = dynamic_cast<EnemyStatic*>(body.children().back().lock().get());
  return claw != nullptr && !claw->isDead() ? claw : nullptr;
}

// Shows cell 0 for counts 0 to 3 and cell 1 for 4 to 7. The ninth call computes cell 2, which is
// never shown: it resets the picture, lets the body attack again and moves on to the walls.
void Unfold(EnemyStatic& body) {
  body.sprite.graphic = 1;
  body.sprite.anime = body.c_count / 4;
  ++body.c_count;
  if (body.sprite.anime <= 1) return;
  body.sprite.graphic = 0;
  body.sprite.anime = 0;
  body.c_status = Step::kRaiseWalls;
  body.c_count = 0;
  body.fields.notAttackF = false;
  Field::SetDefence(body, 1);
  SetBossDefence(body, kFightDefence);
}

// RaiseWalls leaves the body in the waiting step. The count of -20 makes the first wait 71 calls
// instead of the usual 51. The claw is put last among the children, which is where ClawOf looks
// for it.
void RaiseWallsAndClaw(EnemyStatic& body, ICtxEnemy& ctx) {
  RaiseWalls(body, ctx);
  body.c_count = -20;
  ITask* claw = FireEnemyFront(body, ctx, kClaw, 32, 140, Const::PRIORITY_NONE, body.self());
  if (claw != nullptr) body.children().push_back(claw->self());
}

// The defence code set on leaving a wait (0 for firing, 1 for the claw) lasts through the attack
// and into the next wait, until count 10 restores the fight code.
void Wait(EnemyStatic& body) {
  if (body.c_count == 10) {
    SetBossDefence(body, kFightDefence);
    body.fields.guards[2] = 0.8f;
  }
  if (++body.c_count <= 50) return;
  body.c_count = 0;
  EnemyStatic* claw = ClawOf(body);
  // A draw below 80 fires; any other launches the claw. The step changes even when there is no
  // claw to command.
  if (KitRandom(99) < 80) {
    body.c_status = BodyStep::kFire;
    if (claw != nullptr) claw->fields.revcnt = Command::kOpen;
    SetBossDefence(body, 0);
  } else {
    body.c_status = BodyStep::kClawAway;
    if (claw != nullptr) {
      // WaitForClaw takes a nonzero count2 as the claw's return, so the flag left by the previous
      // flight has to be cleared before this launch.
      claw->fields.count2 = 0;
      claw->fields.revcnt = Command::kLaunch;
    }
    SetBossDefence(body, 1);
  }
}

// Relies on being entered with the count at 0, since the single shot leaves on that call. The step
// lasts 101 calls and then tells the claw to close.
void Fire(EnemyStatic& body, ICtxEnemy& ctx) {
  if (body.c_count == 0) FireEnemyShotFront(body, ctx, kShot, 174, 64);
  if (++body.c_count <= 100) return;
  body.c_status = BodyStep::kWait;
  body.c_count = 0;
  if (EnemyStatic* claw = ClawOf(body)) claw->fields.revcnt = Command::kClose;
}

// Back when the claw says so; a claw that is no more counts as back.
void WaitForClaw(EnemyStatic& body) {
  const EnemyStatic* claw = ClawOf(body);
  if (claw != nullptr && claw->fields.count2 == 0) return;
  body.c_status = BodyStep::kWait;
  body.c_count = 0;
}

// The claw opens or closes one cell every fifth call, between 0 and 2. A launch restarts the
// count, because FlyOut uses it to measure the flight, and keeps the player's position at that
// moment as a fixed target.
void Hold(EnemyStatic& claw) {
  SpriteFields& s = claw.sprite;
  ++claw.c_count;
  const bool beat = claw.c_count % 5 == 0;
  switch (claw.fields.revcnt) {
    case Command::kClose:
      if (beat && s.anime > 0) --s.anime;
      break;
    case Command::kOpen:
      if (beat && s.anime < 2) ++s.anime;
      break;
    case Command::kLaunch:
      claw.c_status = ClawStep::kOut;
      claw.c_count = 0;
      Field::SetDefence(claw, 0);
      AimAtPlayer(claw, kClawSpeed);
      claw.fields.damageX = Field::PlayerCentreX();
      claw.fields.damageY = Field::PlayerHitCentreY();
      break;
    default: break;
  }
}

// The flight ends when the hit box covers the stored target; the left and top edges count as
// inside, the right and bottom ones do not. c_count is left alone on arrival, because ComeBack
// needs the length of the flight.
void FlyOut(EnemyStatic& claw) {
  if (State().player.record.life < 1) {
    claw.c_NotMoveF = true;
    return;
  }
  if (claw.c_count % 5 == 0 && claw.sprite.anime < 2) ++claw.sprite.anime;
  ++claw.c_count;
  const Square box = claw.hitRect();
  const int x = claw.fields.damageX;
  const int y = claw.fields.damageY;
  if (x < box.x1 || x >= box.x2 || y < box.y1 || y >= box.y2) return;
  claw.c_status = ClawStep::kGrip;
  claw.c_NotMoveF = true;
  // With the target reached, damageX is free to serve as Grip's frame counter and must start at 0.
  claw.fields.damageX = 0;
  claw.fields.damageY = 0;
  claw.sprite.anime = 2;
}

// Holds still for 26 calls, then reverses the velocity of the way out, so no new aim is needed for
// the return.
void Grip(EnemyStatic& claw) {
  if (++claw.fields.damageX < kGripFrames) return;
  claw.fields.damageX = 0;
  claw.c_status = ClawStep::kBack;
  claw.c_NotMoveF = false;
  claw.c_vx = -claw.c_vx;
  claw.c_vy = -claw.c_vy;
}

// As many frames back as it flew out, so it ends where it started.
void ComeBack(EnemyStatic& claw) {
  // After a flight counted as 30, the thirtieth call reaches 0 and ends the return.
  if (--claw.c_count > 0) return;
  claw.c_status = ClawStep::kHeld;
  claw.c_count = 0;
  Field::SetDefence(claw, 1);
  claw.c_vx = 0.0;
  claw.c_vy = 0.0;
  // This releases the body from WaitForClaw. The command is reset as well, or Hold would find
  // kLaunch still standing on the next frame and launch again.
  claw.fields.count2 = 1;
  claw.fields.revcnt = Command::kClose;
}

}  // namespace

Result ClawBody1060(EnemyStatic& e, ICtxEnemy& ctx) {
  switch (e.c_status) {
    case Step::kSetUp:
      SetUpKind(e, ctx, e.c_num);
      StartAbove(e);
      e.c_layer = Const::LAYER_UNDER;
      e.fields.revcnt = 0;
      break;
    case Step::kDrop: Drop(e); break;
    case Step::kUnfold: Unfold(e); break;
    case Step::kRaiseWalls: RaiseWallsAndClaw(e, ctx); break;
    case BodyStep::kWait: Wait(e); break;
    case BodyStep::kFire: Fire(e, ctx); break;
    case BodyStep::kClawAway: WaitForClaw(e); break;
    default: break;
  }
  return Result::Served;
}

// The parent is looked up anew each frame. Once the body is out of life the claw stops and does no
// damage, but it stays until the body's explosion counter reaches 0; with no parent at all it ends
// at once.
Result Claw1070(EnemyStatic& e, ICtxEnemy& ctx) {
  const EnemyStatic* body = ParentOf(e);
  if (ParentDown(body)) {
    e.c_attack = 0;
    e.c_NotMoveF = true;
    if (body == nullptr || body->fields.explosion == 0) return e.isDead() ? Result::Removed : e.end(ctx);
  }
  if (body != nullptr) {
    e.sprite.notDraw = body->sprite.notDraw;
    e.fields.blink = body->fields.blink;
  }
  // A time stop holds the claw where it is; this frame's update ends here.
  if (TimeStopped()) return Result::FrameEnded;
  switch (e.c_status) {
    case Step::kSetUp:
      SetUpKind(e, ctx, e.c_num);
      e.c_NotTimeStopF = true;
      break;
    case ClawStep::kHeld: Hold(e); break;
    case ClawStep::kOut: FlyOut(e); break;
    case ClawStep::kGrip: Grip(e); break;
    case ClawStep::kBack: ComeBack(e); break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Enemy::MidBosses
