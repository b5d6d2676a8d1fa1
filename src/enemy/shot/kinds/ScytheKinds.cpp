// Scythes (1200, 1201), the crusher pillar (1210) with its light (1211) and
// falling ghosts (1223), rising ghosts (1222), the screen-wide blade (1220),
// the sweeping wheel (1230), rings (1240, 1241), spinning pieces (1245,
// 1246, 1260) and the falling boss's after-image (1250).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/Kinds1000.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"

namespace YMB::EnemyShotKinds {

namespace {

// Moves and draws a set of mostly large hazards and effects, each handler being a small state
// machine on c_status. Status 0 sets the shot up, applies its look and begins a step; later frames
// aim, spin, fade or end it. Wheel, the closing ring and the held SpinningBody also read their
// parent enemy's status each frame and end when it moves on. Crusher is the one that makes others:
// it fires its light and a stream of falling ghosts, and it holds a quake flag on the stage while
// it falls.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr Box kScytheHit{16, 48, 16, 48};

// Null when the context is not this implementation; SetQuake then does nothing.
TaskSystem::Impl* World(ICtxEnemyShot& face) { return dynamic_cast<TaskSystem::Impl*>(&static_cast<ICtx&>(face)); }

int PlayerFrameCentreX() { return PlayerX() + PlayerFrameWidth() / 2; }

// ---- scythes ------------------------------------------------------------------

int Scythe(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, kScytheHit, 2, EnemyShot::Picture("s1200.bmp"), false, true, 0.0, 0.0, 64, 64);
    ApplyLook(shot, {1.0f, 4, 1, true, false});
    shot.sprite.angle = 0.0f;
    shot.aimAtPlayer(15.0);
    BeginStep(shot, 1);
    return kActed;
  }
  // Half a radian a frame, a full turn in about 13 frames.
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, 0.5);
  return kActed;
}

int LurkingScythe(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.sprite.way = 1;
    shot.setUp(face, true, kScytheHit, 0, EnemyShot::Picture("s1200.bmp"), false, true, 0.0, 0.0, 64, 64);
    ApplyLook(shot, {1.0f, 4, 2, true, false});
    shot.sprite.angle = 0.0f;
    BeginStep(shot, 1);
  } else {
    const int c = shot.c_count;
    if (c == 1) {
      // The cell origin fields serve as storage for the target: the player's place at count 1. The
      // strike at count 80 goes for this spot, not for where the player is by then.
      shot.sprite.orgX = PlayerFrameCentreX();
      shot.sprite.orgY = PlayerHitCentreY();
      shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, 1.0, shot.sprite.orgX, shot.sprite.orgY);
    }
    if (c < 80) {
      const int b = BlinkStep();
      // Hides 2 of 3 frames at step 1, 3 of 5 at step 2 and 4 of 7 at step 3. Only the drawing
      // follows the blink step; the strike stays tied to the count.
      shot.sprite.notDraw = c % (2 * b + 1) < b + 1;
    } else if (c == 80) {
      shot.sprite.notDraw = 0;
      shot.sprite.blend = 1;
      // Set up with attack 0, the scythe can hurt only from here on.
      shot.c_attack = 2;
      // Aimed again because it has crept at speed 1 since count 1, so the direction from its
      // present place may differ.
      shot.aimAtPoint(EnemyShotTask::AimMode::StoreAngle, 12.0, shot.sprite.orgX, shot.sprite.orgY);
    }
  }
  if (shot.c_count % 10 == 0) PlaySound(shot, "scythe_swing_light.wav");
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, 0.5);
  if (shot.c_status != 0 && shot.isBoxOffScreen()) return shot.end(face);
  return kActed;
}

// ---- the crusher ----------------------------------------------------------------

constexpr int kCrusherPull = 4;

// The flag belongs to the stage and outlives the shot. Crusher raises it at set-up and lowers it
// only on leaving the screen, so a further exit added there has to lower it too.
void SetQuake(ICtxEnemyShot& face, bool on) {
  if (TaskSystem::Impl* world = World(face)) world->stageData().quake = on;
}

int Crusher(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, false, {130, 190, 80, 900}, 8, EnemyShot::Picture("s1210.bmp"), false, true, 0.0, 10.0, 320,
               960);
    ApplyLook(shot, {1.0f, 1, 1, false, false});
    // Has to follow ApplyLook, which would put draw type 1 back. The 160 by 480 cell is drawn at
    // twice its size.
    Stretch(shot, 160, 480);
    // Over the player, its bottom 240 pixels above the screen.
    shot.setPosition(PlayerFrameCentreX() - 160, -240 - shot.sprite.sizeY - Scroll::Y());
    SetQuake(face, true);
    shot.c_NotDeleteF = true;
    shot.c_layer = Const::LAYER_OVER;
    shot.fireShotFront(face, 0, 1211, 0);
    shot.c_StrongF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  const int centreX = shot.sprite.x + shot.sprite.sizeX / 2;
  // Pulls the player towards the pillar's centre line by 4 a frame, from the first frame after
  // set-up, when the pillar is still above the screen. A player exactly on the line is pulled
  // left. Outside play the pillar still falls but leaves the player alone.
  if (State().stage.gameMode == GameMode::Play) {
    face.spawnAmbientEffects(centreX);
    State().player.record.pushedHorizontallyF = true;
    face.pushPlayer(PlayerFrameCentreX() < centreX ? kCrusherPull : -kCrusherPull, 0, 0, 0);
  }
  if (shot.c_count % 6 == 0) {
    PlayEffectSound("fenn_big.wav");
    shot.fireShotFront(face, KitRandom(255) + 32, 1223, 0);
  }
  if (shot.sprite.y + Scroll::Y() >= Const::SCREEN_Y) {
    SetQuake(face, false);
    return shot.end(face);
  }
  return kActed;
}

int CrusherLight(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // The statuses run 1, 3, 2: about 80 frames fading in to 0.8, 80 frames held, about 80 fading
  // out. The light keeps its own clock and does not watch the crusher.
  switch (shot.c_status) {
    case 0:
      shot.c_NotDeleteF = true;
      shot.sprite.backEffect = 1;
      shot.c_layer = Const::LAYER_SHOTEFFECT_UNDER;
      shot.setUp(face, false, {0, 16, 0, 16}, 0, EnemyShot::PictureAt("effect/saver_light.bmp"), false, true, 0.0,
                 0.0, 16, 16);
      ApplyLook(shot, {0.0f, 1, 2, false, false});
      shot.c_StrongF = true;
      BeginStep(shot, 1);
      break;
    case 1:
      shot.sprite.alpha += 0.01f;
      if (shot.sprite.alpha > 0.8f) {
        shot.sprite.alpha = 0.8f;
        BeginStep(shot, 3);
      }
      break;
    case 3:
      if (shot.c_count > 80) BeginStep(shot, 2);
      break;
    default:
      shot.sprite.alpha -= 0.01f;
      if (shot.sprite.alpha < 0.0f) return shot.end(face);
      break;
  }
  return kActed;
}

// ---- the screen-wide blade and the ghosts ------------------------------------------

int ScreenBlade(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status != 0) return kActed;
  shot.setUp(face, true, {100, 540, 4, 28}, 4, EnemyShot::Picture("s1220.bmp"), false, true, 40.0, 0.0, 640, 32);
  ApplyLook(shot, {1.0f, 1, 2, true, false});
  Stretch(shot, 64, 32);
  // Facing left it starts at screen x 960, facing right at -960.
  const int way = shot.sprite.way;
  // Either start leaves 320 pixels between the blade and a 640 pixel wide screen, which is 8
  // frames at speed 40.
  shot.setPosition(Numbers::Trunc(1.5 * (640 - 640 * way) - Scroll::X() - 960 * way), shot.sprite.y);
  BeginStep(shot, 1);
  return kActed;
}

int Ghost(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool rising = shot.c_num == 1222;
  const int sy = Scroll::Y();
  if (shot.c_status == 0) {
    const int sizeX = (KitRandom(2) + 4) * 16;
    const int sizeY = ((rising ? KitRandom(2) : KitRandom(5)) + 4) * 32;
    shot.sprite.orgX = 64;
    shot.sprite.orgY = 128;
    shot.sprite.anime = KitRandom(1);
    const double vy = rising ? -15.0 : 30.0;
    // Ghosts never hurt: attack 0.
    shot.setUp(face, true, {4, 12, 100, 500}, 0, EnemyShot::PictureAt(rising ? "effect/ghost.bmp" : "effect/ghost2.bmp"),
               false, true, 0.0, vy, sizeX, sizeY);
    ApplyLook(shot, {0.8f, 2, 2, true, false});
    // A rising ghost starts with its top on the lower screen edge, a falling one with its bottom
    // on the upper edge, so both enter from just out of sight.
    shot.setPosition(shot.sprite.x, rising ? Const::SCREEN_Y - sy : -(shot.sprite.sizeY + sy));
    shot.c_layer = 67;
    BeginStep(shot, 1);
    return kActed;
  }
  const int b = BlinkStep();
  // Alternates two strengths, each for as many frames as the blink step: every frame at 1, three
  // and three at 3.
  shot.sprite.alpha = shot.c_count % (2 * b) < b ? 0.4f : 0.8f;
  const bool gone = rising ? shot.sprite.y + shot.sprite.sizeY + sy < 0 : shot.sprite.y + sy >= Const::SCREEN_Y;
  if (gone) return shot.end(face);
  return kActed;
}

// ---- the sweeping wheel --------------------------------------------------------

constexpr int kWheelFrames = 15;
constexpr int kWheelFanParticle = 80;
constexpr int kWheelStatus = 2;

int Wheel(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool right = shot.sprite.way == 1;
  if (shot.c_status == 0) {
    shot.setUp(face, true, {32, 268, 32, 268}, 4, EnemyShot::PictureAt("enemy/e11220.bmp"), false, true, 0.0, 0.0, 300,
               300);
    ApplyLook(shot, {1.0f, 4, 1, false, false});
    shot.c_StrongF = true;
    // Turning left starts half a step short of a full turn. After 14 frames about 0.21 is left,
    // and the 15th goes below zero and ends the turn, matching the 15 frames of the right turn.
    shot.sprite.angle = right ? 0.0f : static_cast<float>(kTwoPi - kTwoPi / 30.0);
  } else {
    const int c = shot.c_count;
    // The fan goes out on each of the turn's frames, its last with the end.
    if (c <= kWheelFrames) {
      FanRequest fan;
      fan.kind = kWheelFanParticle;
      fan.around = &shot;
      fan.facing = FacingOf(shot.sprite.way);
      fan.step = c - 1;
      fan.arcType = 3;
      fan.parent = shot.self();
      face.fireEffectFan(fan);
    }
    const double turned = shot.sprite.angle + (right ? kTwoPi / kWheelFrames : -kTwoPi / kWheelFrames);
    // The angle is kept as a float, so 15 steps may add up to slightly less than a full turn.
    // Without the margin the wheel could last a 16th frame.
    if (right ? turned > kTwoPi - 1e-4 : turned < 1e-4) {
      shot.sprite.angle = right ? static_cast<float>(kTwoPi) : 0.0f;
      return shot.end(face);
    }
    shot.sprite.angle = static_cast<float>(turned);
  }
  // Checked in the set-up frame too: a wheel whose parent is gone or already in another status
  // ends before its first step.
  if (ParentStatus(shot) != kWheelStatus) return shot.end(face);
  if (shot.c_status == 0) BeginStep(shot, 1);
  return kActed;
}

// ---- rings ----------------------------------------------------------------------

constexpr int kRingSize = 256;
constexpr int kRingHoldStatus = 19;

void RecentreRing(EnemyShotStatic& shot) {
  // The size follows the alpha: 256 when opaque, 320 at 0.5 and 384 when invisible. The fading
  // ring thus grows as it vanishes and the closing one shrinks as it appears.
  const int size = kRingSize + Numbers::Trunc((1.0 - shot.sprite.alpha) * 128.0);
  shot.sprite.sizeX = size;
  shot.sprite.sizeY = size;
  shot.setPosition(shot.trail[IShotTask::TrailX][0] - size / 2, shot.trail[IShotTask::TrailY][0] - size / 2);
}

int Ring(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool closing = shot.c_num == 1241;
  switch (shot.c_status) {
    case 0:
      // The place it was fired at is kept as the ring's centre. RecentreRing moves the sprite's
      // corner at each change of size, so the corner can't serve as the reference.
      shot.trail[IShotTask::TrailX][0] = shot.sprite.x;
      shot.trail[IShotTask::TrailY][0] = shot.sprite.y;
      shot.setUp(face, true, {}, 0, EnemyShot::PictureAt("enemy/e11230.bmp"), false, true, 0.0, 0.0, kRingSize,
                 kRingSize);
      ApplyLook(shot, {closing ? 0.0f : 1.0f, 1, 1, false, false});
      Stretch(shot, kRingSize, kRingSize);
      shot.c_StrongF = true;
      BeginStep(shot, 1);
      break;
    case 1:
      if (closing) {
        shot.sprite.alpha += 0.1f;
        // The resize below still runs in this frame and gives the ring its final 256 pixels before
        // it holds.
        if (shot.sprite.alpha >= 1.0f) BeginStep(shot, 9);
      } else {
        shot.sprite.alpha -= 0.03f;
        if (shot.sprite.alpha <= 0.0f) return shot.end(face);
      }
      RecentreRing(shot);
      break;
    default:
      // Only the closing ring gets here; it stays as it is for as long as the parent remains in
      // the hold status.
      if (ParentStatus(shot) != kRingHoldStatus) return shot.end(face);
      break;
  }
  return kActed;
}

// ---- spinning pieces -----------------------------------------------------------

constexpr double kPieceGravity = 0.108333;
constexpr double kPieceFall = 18.0;
constexpr int kFallenStatus = 9;

// Starting from -7.5 a body rises for about 69 frames and reaches the limit of 18 after about 235.
void Fall(EnemyShotStatic& shot) { shot.c_vy = std::min(kPieceFall, shot.c_vy + kPieceGravity); }

// Way 1 adds the step and way 0 subtracts it. The step must stay below a full turn, as TurnedAngle
// wraps once.
void Spin(EnemyShotStatic& shot, double step) {
  shot.sprite.angle = TurnedAngle(shot.sprite.angle, shot.sprite.way == 1 ? step : -step);
}

void SetUpPiece(EnemyShotStatic& shot) {
  ApplyLook(shot, {1.0f, 4, 1, false, false});
  shot.c_StrongF = true;
}

int SpinningBody(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const float held = static_cast<float>(shot.sprite.way == 1 ? kPi / 2 : 3 * kPi / 2);
  if (shot.c_status == 0) {
    shot.setUp(face, true, {}, 0, EnemyShot::PictureAt("enemy/e11210.bmp"), false, true, 0.0, 0.0, 256, 256);
    SetUpPiece(shot);
    shot.sprite.angle = held;
    // Decided once, at set-up. A body made while the parent is in the fallen status flies off on
    // its own and never looks at the parent again; any other stays tied to it.
    if (ParentStatus(shot) == kFallenStatus) {
      BeginStep(shot, 9);
      shot.c_vy = -7.5;
      shot.c_priority = Const::PRIORITY_EFFECT;
    } else {
      BeginStep(shot, 1);
    }
    return kActed;
  }
  if (shot.c_status == 9) {
    Spin(shot, 1.05);
    Fall(shot);
    return kActed;
  }
  const int status = ParentStatus(shot);
  // Parent statuses 4 and 18 spin the body and 19 snaps it back to the held pose. Anything else
  // ends it, including -1 for a lost parent.
  if (status != 4 && status != 18 && status != 19) return shot.end(face);
  if (status == 19) {
    shot.sprite.angle = held;
  } else {
    Spin(shot, 0.525);
  }
  return kActed;
}

int Piece(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool small = shot.c_num == 1260;
  if (shot.c_status == 0) {
    // Both pieces are thrown upwards and then fall: the small one climbs for about 55 frames, the
    // large one for about 32.
    if (small) {
      shot.setUp(face, true, {}, 0, EnemyShot::PictureAt("enemy/e11260.bmp"), false, true, -0.75, -6.0, 32, 32);
      shot.sprite.orgX = 32;
      shot.sprite.orgY = 32;
    } else {
      shot.setUp(face, true, {}, 0, EnemyShot::PictureAt("enemy/e11230.bmp"), false, true, 1.0, -3.5, 256, 256);
    }
    SetUpPiece(shot);
    shot.sprite.angle = 0.0f;
    shot.c_priority = Const::PRIORITY_EFFECT;
    BeginStep(shot, 1);
    return kActed;
  }
  Spin(shot, small ? 1.0 : 0.4);
  Fall(shot);
  return kActed;
}

// ---- the falling boss's after-image ----------------------------------------------

int BossShadow(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // The image is a snapshot that never follows the boss. From alpha 0.5 at 0.04 a frame it is gone
  // on the 13th frame.
  if (shot.c_status != 0) {
    shot.sprite.alpha -= 0.04f;
    if (shot.sprite.alpha < 0.0f) return shot.end(face);
    return kActed;
  }
  ParentEnemy parent = GetParentEnemy(shot);
  // The boss's sprite is read below, so without a live parent the shot ends before anything is set
  // up.
  if (!parent) return shot.end(face);
  const ITaskNPC& boss = *parent.task;
  shot.setPosition(boss.sprite.x, boss.sprite.y);
  const int damage = parent.fields->damageCount;
  // While the damage count runs from 1 to 59 the hurt picture is taken on 1, 2 or 3 of every 6
  // counts, by the blink step: at step 1 only on remainder 5.
  const bool hurt = damage > 0 && damage < 60 && damage % 6 > 5 - BlinkStep();
  shot.setUp(face, false, {0, 256, 0, 256}, 0, EnemyShot::PictureAt(hurt ? "enemy/e11210_d.bmp" : "enemy/e11210.bmp"),
             false, true, 0.0, 0.0, boss.sprite.sizeX, boss.sprite.sizeY);
  ApplyLook(shot, {0.5f, 8, 2, true, false});
  shot.sprite.orgX = 256;
  shot.sprite.orgY = 256;
  shot.sprite.graphic = boss.sprite.graphic;
  shot.sprite.anime = boss.sprite.anime;
  shot.sprite.angle = boss.sprite.angle;
  shot.c_layer = boss.c_layer == 18 ? 8 : Const::LAYER_UNDER;
  shot.c_StrongF = true;
  BeginStep(shot, 1);
  return kActed;
}

}  // namespace

int BehaveScytheKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Kinds that share a handler are told apart inside it by one comparison of c_num, so a kind
  // added to such a pair takes the other branch: in Ghost, whatever is not 1222 falls.
  switch (shot.c_num) {
    case 1200: return Scythe(shot, face);
    case 1201: return LurkingScythe(shot, face);
    case 1210: return Crusher(shot, face);
    case 1211: return CrusherLight(shot, face);
    case 1220: return ScreenBlade(shot, face);
    case 1222:
    case 1223: return Ghost(shot, face);
    case 1230: return Wheel(shot, face);
    case 1240:
    case 1241: return Ring(shot, face);
    case 1245: return SpinningBody(shot, face);
    case 1246:
    case 1260: return Piece(shot, face);
    case 1250: return BossShadow(shot, face);
    default: return kNotListed;
  }
}

}  // namespace YMB::EnemyShotKinds
