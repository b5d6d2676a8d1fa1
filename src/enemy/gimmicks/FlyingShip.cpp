// The flying ship: docked, it is guarded by its intact form, which the player
// shoots down; then the ship sinks below the screen, rises in its flying
// form, hovers until the player stands on its deck and carries the player
// away up and to the right. An overlay copies the ship to draw over the
// player.
#include <algorithm>
#include <cmath>

#include "app/Log.h"
#include "app/state/GameState.h"
#include "binding/actions/DrawActions.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyFire.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "enemy/gimmicks/StageProps.h"
#include "platform/Kit.h"
#include "scene/talk/TalkDriver.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Gimmick {

namespace {

// Runs three objects together. The ship creates an overlay and a guardian, waits hidden until the
// guardian's life is gone, sinks, changes to its flying form, rises, hovers and flies off with the
// player. Guardian and overlay reach the ship as their parent and take their position from it; the
// ship finds the guardian among its children and reads its life. Player and view are steered
// through shared state: controlStop, the air push, the stage's automatic scroll and the vertical
// follow. Step moves an object on and restarts its c_count.
constexpr int kOverlay = 2001;
constexpr int kGuardian = 2010;
constexpr double kShipGravity = 0.23;
constexpr int kGuardianTalk = 20001;
constexpr int kDeckTalk = 20002;
constexpr int kPassShotKind = 11;
constexpr int kPassThrough = -1000;
constexpr int kRedGlow = 82;
constexpr int kSparks = 1;
constexpr int kGuardianFall = 60;
constexpr int kSinkAfter = 50;
constexpr double kLaunchVx = 16.0;
constexpr double kLaunchVy = -6.0;
constexpr int kNearGap = 128;

// The ship's steps come first, the guardian's after them. Both sets use 22 and 28, but each
// belongs to its own object's c_status.
constexpr int kArmingStep = 3;
constexpr int kDisabledStep = 1;
constexpr int kSinkingStep = 22;
constexpr int kRisingStep = 28;
constexpr int kHoveringStep = 10;
constexpr int kFlyingStep = 31;
constexpr int kGuardianTalkStep = 22;
constexpr int kGuardianWaitStep = 28;
constexpr int kGuardianDownStep = 9;

// The ship's pictures; the overlay and the guardian share them.
const int* ShipPicture() { return Picture("enemy/e2000.bmp"); }
const int* ShipDamagePicture() { return Picture("enemy/e2000_damage.bmp"); }
const int* OverlayPicture() { return Picture("enemy/e2001.bmp"); }
const int* DockedPicture() { return Picture("enemy/e2000_dock.bmp"); }
const int* FlyingPicture() { return Picture("enemy/e2000_fly.bmp"); }

PlayerRecord& Rec() { return State().player.record; }
bool TimeStopped() { return State().stage.timeStopped != 0; }
bool StoryMode() { return State().shell.progressFlags.storyMode != 0; }
// A reference into the player record, so assigning to EventLock() writes controlStop.
int& EventLock() { return Rec().controlStop; }

void Step(EnemyStatic& enemy, int step) {
  enemy.c_status = step;
  enemy.c_count = 0;
}

EnemyStatic* LiveParent(const EnemyStatic& enemy) {
  ITask* parent = ITask::getParent(enemy);
  if (ITask::isNullOrDead(parent) || !parent->isEnemy()) return nullptr;
  return dynamic_cast<EnemyStatic*>(parent);
}

// The guardian the ship watches, while it is there.
EnemyStatic* Guardian(EnemyStatic& ship) {
  auto& children = ship.children();
  // Newest child first; a child whose object is gone locks to null and is passed over.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    ITask* task = child->lock().get();
    if (!ITask::isNullOrDead(task) && task->c_num == kGuardian) return dynamic_cast<EnemyStatic*>(task);
  }
  return nullptr;
}

void FollowParent(EnemyStatic& enemy, const EnemyStatic& parent) {
  enemy.setPosition(parent.c_move_x, parent.c_move_y);
}

// The ship's carried speed is the player's air push: a player standing on
// the deck rides by the moving wall's contact carry (the air push does not
// act on the ground); one that jumps is pushed along with the ship.
void SetCarriedSpeed(double vx, double vy) {
  Rec().airPushX = vx;
  Rec().airPushY = vy;
}

// The screen's vertical follow held (the automatic scroll carries the view)
// or given back to the player.
void HoldVerticalFollow(ICtxEnemy& face, bool held) { face.stageData().verticalFollowHeldF = held; }

void WingBeat(EnemyStatic& ship) {
  WrappingInt& beat = ship.fields.count2;
  const bool rightEdgeShown = ship.sprite.x + ship.sprite.sizeX + Scroll::X() > 0;
  const long long sx = Scroll::XInt();
  const long long sy = Scroll::Y();
  const bool offRightOrVertical = ship.sprite.x + sx >= Const::SCREEN_X ||
                                  ship.sprite.y + ship.sprite.sizeY + sy <= 0 || ship.sprite.y + sy >= Const::SCREEN_Y;
  // Sounds once in 32 frames, where the second picture begins, and only with part of the ship on
  // screen.
  if (beat % 32 == 8 && rightEdgeShown && !offRightOrVertical) PlaySound(ship, "wing.wav");
  // Eight frames to a picture in the order 0, 1, 2, 1: the fourth quarter reuses picture 1 for the
  // way back.
  const int row = (beat / 8) % 4;
  ship.sprite.graphic = row == 3 ? 1 : row;
  ++beat;
}

void SetUpShip(EnemyStatic& ship, ICtxEnemy& face) {
  SetUpRow(ship, face, {.image = ShipPicture(), .sizeX = 384, .sizeY = 320, .hitLeft = 160, .hitRight = 220,
                        .hitTop = 126, .hitBottom = 222, .moveWall = true, .firstStep = kArmingStep});
  ship.c_gravity = kShipGravity;
  ship.c_layer = Const::LAYER_OVER;
  ship.c_priority = Const::PRIORITY_MOVEWALL;
  ship.c_ScrollDrawF = true;
  ship.fields.notInertiaF = true;
  ship.c_gravityF = true;
  ship.c_NotDeleteF = true;
  ship.c_NotTimeStopF = true;
  ship.sprite.way = 0;
  StageData& stage = face.stageData();
  stage.setVerticalSection(true);
  HoldVerticalFollow(face, true);
  stage.crumbleCounter = 0;
}

void Arm(EnemyStatic& ship, ICtxEnemy& face) {
  Enemy::FireEnemyFront(ship, face, kOverlay, 0, 0, Const::PRIORITY_EFFECT, ship.self());
  ITask* guardian = Enemy::FireEnemyFront(ship, face, kGuardian, 0, 0, Const::PRIORITY_LOW, ship.self());
  // Guardian() searches this list; without the entry the ship would take its guardian as gone and
  // begin the wait for sinking at once.
  if (guardian != nullptr) ship.children().push_back(guardian->self());
  ship.sprite.picture = DockedPicture();
  ship.sprite.notDraw = 1;
  Step(ship, kDisabledStep);
}

// Once its guardian is down (or was never there) the docked ship shows and
// sinks after 51 frames, before the guardian's 60-frame fall is over.
void WaitForGuardian(EnemyStatic& ship) {
  const EnemyStatic* guardian = Guardian(ship);
  if (guardian != nullptr && guardian->c_life > 0) return;
  ship.sprite.notDraw = 0;
  if (ship.c_count > kSinkAfter) {
    Step(ship, kSinkingStep);
    // Sink does not move the ship itself; with c_flyF off, the gravity from SetUpShip takes it
    // down.
    ship.c_flyF = false;
  }
  ++ship.c_count;
}

void Sink(EnemyStatic& ship) {
  // The test is on the hit box, not the picture: with its top at 126, the point sprite.y + 144
  // must have passed the bottom edge of the screen.
  if (ship.sprite.y + ship.c_hit_u + 18 + Scroll::Y() <= Const::SCREEN_Y) return;
  // The flying form is narrower; its hit box stays where it was.
  ship.c_hit_l -= 32;
  // The box goes from 160..220 to 128..188 while the ship moves 32 to the right, so x + 160 and (x
  // + 32) + 128 are the same place.
  ship.c_hit_r -= 32;
  ship.sprite.sizeX -= 64;
  ship.setPosition(ship.c_move_x + 32, ship.c_move_y);
  ship.sprite.shiftX = 32;
  ship.sprite.shiftY = -12;
  ship.sprite.picture = FlyingPicture();
  ship.c_flyF = true;
  ship.sprite.way = 1;
  ship.c_vy = 0.0;
  ship.c_layer = Const::LAYER_NONE;
  Step(ship, kRisingStep);
}

void Rise(EnemyStatic& ship) {
  // The ship still runs during a time stop here, so it has to hold itself still.
  if (TimeStopped()) {
    ship.c_vy = 0.0;
    return;
  }
  ship.c_vy = -1.5;
  WingBeat(ship);
  if (ship.sprite.y + Scroll::Y() < 240) {
    Step(ship, kHoveringStep);
    ship.c_vy = 0.0;
    ship.fields.revcnt = 0;
    // Hover has no time-stop test of its own, so the exemption is dropped for that step; it comes
    // back at take-off, where FlyAway makes the test again.
    ship.c_NotTimeStopF = false;
  }
}

void Hover(EnemyStatic& ship, ICtxEnemy& face) {
  // Any ground will do for the talk, not just the deck; revcnt keeps it to one request.
  if (ship.fields.revcnt == 0 && Rec().moveState == Player::MoveState::Ground) {
    Talk::RequestTalk(kDeckTalk);
    ++ship.fields.revcnt;
  }
  WingBeat(ship);
  ship.c_vy = ship.c_count % 40 < 20 ? 0.5 : -0.5;
  ++ship.c_count;
  // The bob and c_count go on during a talk, but control stays locked and the ship cannot leave
  // until the talk has ended.
  if (Talk::CurrentTalk() != -1) {
    EventLock() = 1;
    return;
  }
  EventLock() = 0;
  // First possible at count 81, then every 40 frames (121, 161). A player off the deck in that one
  // frame makes the ship wait for the next.
  if (ship.c_count > 80 && ship.c_count % 40 == 1 && PlayerOnDeck(ship, Rec())) {
    Enemy::SetFrontVx(ship, kLaunchVx);
    ship.c_vy = kLaunchVy;
    Step(ship, kFlyingStep);
    StageData& stage = face.stageData();
    // The stage scrolls by the ship's launch speed in whole pixels, so the view keeps pace with
    // it.
    stage.autoScrollX = static_cast<int>(std::trunc(ship.c_vx));
    stage.autoScrollY = static_cast<int>(std::trunc(ship.c_vy));
    SetCarriedSpeed(ship.c_vx, ship.c_vy);
    ship.c_NotTimeStopF = true;
  }
}

// Decides whether the view should follow the player again. A gap of more than 128 pixels to either
// side counts, and so does being below the deck: with its top at 300, feet at 301 are still near
// and feet at 302 are far.
bool PlayerFar(const EnemyStatic& ship, const PlayerRecord& player) {
  const double left = player.x + player.hitLeft;
  const double right = player.x + player.hitRight;
  const double shipLeft = ship.sprite.x + ship.c_hit_l;
  const double shipRight = ship.sprite.x + ship.c_hit_r;
  if (shipRight < left && left - shipRight > kNearGap) return true;
  if (shipLeft > right && shipLeft - right > kNearGap) return true;
  return ship.sprite.y + ship.c_hit_u < player.y + player.hitBottom - 1;
}

void FlyAway(EnemyStatic& ship, ICtxEnemy& face) {
  const PlayerRecord& player = Rec();
  if (TimeStopped()) {
    ship.c_NotMoveF = true;
    HoldVerticalFollow(face, false);
    if (PlayerOnDeck(ship, player)) SetCarriedSpeed(0.0, 0.0);
    return;
  }
  if (ship.fields.moveWallF && PlayerOnDeck(ship, player)) SetCarriedSpeed(ship.c_vx, ship.c_vy);
  // A one-pixel shake: from -6 the speed goes to -7, back to -6 and so on, while the stage's own
  // scroll keeps its launch value.
  ship.c_vy += ship.c_count % 2 == 0 ? -1.0 : 1.0;
  ++ship.c_count;
  ship.c_NotMoveF = false;
  HoldVerticalFollow(face, !PlayerFar(ship, player));
  WingBeat(ship);
  // Once the whole picture is above the screen the ship stops being a wall, and the push at the
  // top of this step is then no longer renewed.
  ship.fields.moveWallF = ship.sprite.y + ship.sprite.sizeY + Scroll::Y() >= 0;
}

}  // namespace

// True for feet anywhere within the hit box's height, not just on its top edge, provided the two
// boxes overlap sideways. The right and bottom edges are exclusive, hence the subtractions of 1:
// in the flying form the box covers 128 to 187 across and 126 to 221 down.
bool PlayerOnDeck(const EnemyStatic& ship, const PlayerRecord& player) {
  const int px = static_cast<int>(player.x);
  const int py = static_cast<int>(player.y);
  const int feet = py + player.hitBottom;
  return px + player.hitLeft <= ship.sprite.x + ship.c_hit_r - 1 &&
         px + player.hitRight - 1 >= ship.sprite.x + ship.c_hit_l && feet >= ship.sprite.y + ship.c_hit_u &&
         feet <= ship.sprite.y + ship.c_hit_d - 1;
}

Result FlyingShip(EnemyStatic& ship, ICtxEnemy& face) {
  switch (ship.c_status) {
    case 0: SetUpShip(ship, face); break;
    case kArmingStep: Arm(ship, face); break;
    case kDisabledStep: WaitForGuardian(ship); break;
    case kSinkingStep: Sink(ship); break;
    case kRisingStep: Rise(ship); break;
    case kHoveringStep: Hover(ship, face); break;
    case kFlyingStep: FlyAway(ship, face); break;
    default: break;
  }
  // Counts the frames from the moment the docked ship shows until Sink changes the picture.
  if (ship.sprite.picture == DockedPicture() && ship.sprite.notDraw == 0) ++face.stageData().crumbleCounter;
  return Result::Served;
}

Result ShipOverlay(EnemyStatic& overlay, ICtxEnemy& face) {
  const EnemyStatic* ship = LiveParent(overlay);
  if (ship == nullptr) return overlay.end(face);
  if (overlay.c_status == 0) {
    // No set-up call: an overlay with nothing to hit.
    overlay.sprite.notDraw = 1;
    overlay.sprite.sizeX = overlay.sprite.sizeY = 0;
    overlay.c_hit_l = overlay.c_hit_r = overlay.c_hit_u = overlay.c_hit_d = 0;
    overlay.c_life = 1;
    overlay.c_wallF = false;
    overlay.c_flyF = true;
    overlay.c_layer = Const::LAYER_OVER;
    overlay.c_ScrollDrawF = true;
    overlay.c_NotDeleteF = true;
    overlay.c_NotTimeStopF = true;
    overlay.c_status = 1;
  }
  // The overlay has a picture in the flying form alone; the rest is copied afresh each frame, so
  // wing beat, direction and hiding match the ship's.
  overlay.sprite.picture = ship->sprite.picture == FlyingPicture() ? OverlayPicture() : nullptr;
  overlay.sprite.sizeX = ship->sprite.sizeX;
  overlay.sprite.sizeY = ship->sprite.sizeY;
  overlay.sprite.notDraw = ship->sprite.notDraw;
  overlay.sprite.graphic = ship->sprite.graphic;
  overlay.sprite.anime = ship->sprite.anime;
  overlay.setPosition(ship->sprite.x, ship->sprite.y);
  overlay.sprite.way = ship->sprite.way;
  overlay.sprite.shiftX = ship->sprite.shiftX;
  overlay.sprite.shiftY = ship->sprite.shiftY;
  return Result::Served;
}

namespace {

// Asked twice and expected to give the same answer: at set-up it puts the guardian under the
// stronger protection, and after the talk it lifts it. Otherwise the guardian keeps defence type 4
// from the start.
bool GuardedByTalk() { return StoryMode() && State().player.kind != PlayerKind::Second; }

void SetUpGuardian(EnemyStatic& guardian, ICtxEnemy& face) {
  SetUpRow(guardian, face, {.image = ShipPicture(), .sizeX = 384, .sizeY = 320, .hitLeft = 118, .hitRight = 140,
                            .hitTop = 76, .hitBottom = 98, .life = 8});
  guardian.fields.notBlinkF = true;
  guardian.fields.damagePicture = ShipDamagePicture();
  const Enemy::DefenceOwner owner{guardian.c_num, guardian.c_life, State().player.kind};
  Enemy::SetDefenceType(guardian.fields, 4, owner);
  guardian.fields.defence[kPassShotKind] = kPassThrough;
  // In the story nothing hurts it until the talk is over.
  if (GuardedByTalk()) Enemy::SetDefenceType(guardian.fields, 1, owner);
  guardian.c_layer = Const::LAYER_TOP;
  guardian.c_priority = Const::PRIORITY_HIGH;
  guardian.c_NotDeleteF = true;
  guardian.c_ScrollDrawF = true;
  guardian.c_NotTimeStopF = true;
  if (const EnemyStatic* ship = LiveParent(guardian)) {
    FollowParent(guardian, *ship);
    guardian.sprite.way = ship->sprite.way;
  }
  face.fireEffects(kRedGlow, {guardian.hitCenterX() - 1, guardian.centerY() - 1}, 1, 0, guardian.self());
  // The guardian has to go on being served with no life left, because ShipGuardian starts its fall
  // on c_life below 1.
  guardian.fields.noLifeActive = Const::NOLIFE_ALWAYS;
  guardian.fields.explosion = kGuardianFall;
}

void ShotDown(EnemyStatic& guardian, ICtxEnemy& face) {
  if (guardian.c_count >= guardian.fields.explosion) {
    guardian.kill(face);
    return;
  }
  const int period = Action::BlinkPeriod();
  // With a period of 3, counts 0 to 2 hide the picture and 3 to 5 show it. The test for a period
  // above 0 comes first, as a remainder by zero is undefined.
  guardian.sprite.notDraw = period > 0 && guardian.c_count % (2 * period) < period ? 1 : 0;
  // Ten bursts in all, at counts 0, 6 and so on up to 54.
  if (guardian.c_count % 6 == 0) {
    const int sizeX = guardian.sprite.sizeX;
    const int sizeY = guardian.sprite.sizeY;
    int x = guardian.sprite.x + KitRandom(sizeX - 1);
    int y = guardian.sprite.y + KitRandom(sizeY - 1);
    PlaySound(guardian, "s003.wav");
    // Keeps the bursts off the outer eighth: for 384 by 320 that leaves 48 to 336 across and 40 to
    // 280 down.
    x = std::clamp(x, guardian.sprite.x + sizeX / 8, guardian.sprite.x + 7 * (sizeX / 8));
    y = std::clamp(y, guardian.sprite.y + sizeY / 8, guardian.sprite.y + 7 * (sizeY / 8));
    face.fireEffects(kSparks, {x, y}, 25 + KitRandom(49), 0, guardian.self());
  }
  ++guardian.c_count;
}

}  // namespace

Result ShipGuardian(EnemyStatic& guardian, ICtxEnemy& face) {
  // Overrides whatever step is running. c_count is not reset here, but the talk and wait steps
  // leave it at the 0 that Step set, so a fall from there starts at its beginning.
  if (guardian.c_life < 1) guardian.c_status = kGuardianDownStep;
  switch (guardian.c_status) {
    case 0: SetUpGuardian(guardian, face); break;
    case 1:
      if (Rec().moveState != Player::MoveState::Rising && Rec().moveState != Player::MoveState::Airborne) {
        Talk::RequestTalk(kGuardianTalk);
        Step(guardian, kGuardianTalkStep);
      }
      break;
    case kGuardianTalkStep:
      // Control is locked in each frame of the talk and freed in the frame that finds none
      // running; a request that led to no talk therefore passes straight through.
      EventLock() = 1;
      if (Talk::CurrentTalk() == -1) {
        EventLock() = 0;
        Step(guardian, kGuardianWaitStep);
        if (GuardedByTalk()) {
          const Enemy::DefenceOwner owner{guardian.c_num, guardian.c_life, State().player.kind};
          Enemy::SetDefenceType(guardian.fields, 4, owner);
          guardian.fields.defence[kPassShotKind] = kPassThrough;
        }
      }
      break;
    case kGuardianDownStep: ShotDown(guardian, face); break;
    default: break;
  }
  // The ship starts to sink while the fall is still playing, so the guardian is moved with it;
  // without a live ship it stays where it is.
  if (guardian.c_status == kGuardianDownStep)
    if (const EnemyStatic* ship = LiveParent(guardian)) FollowParent(guardian, *ship);
  return Result::Served;
}

}  // namespace YMB::Gimmick
