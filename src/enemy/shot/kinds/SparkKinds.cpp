// Sparks (700 to 708) with their glow (707) and a boss's after-image (706),
// the screen storm (800), the delayed spark (801), the rising pillar (2603)
// and the boss gun (2604).
#include <algorithm>
#include <cmath>

#include "app/state/GameState.h"
#include "enemy/TaskVoice.h"
#include "enemy/shot/kinds/Kinds200.h"
#include "platform/Kit.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"

namespace YMB::EnemyShotKinds {

namespace {

// The four numbers run x from, x to, y from, y to inside the sprite, so this is a 4 by 4 pixel
// core in the middle of a 32 by 32 picture.
constexpr Box kSparkHit{14, 18, 14, 18};

// Gives null when the context is some other implementation, so callers test the result before they
// touch stage data or rain.
TaskSystem::Impl* World(ICtxEnemyShot& face) { return dynamic_cast<TaskSystem::Impl*>(&static_cast<ICtx&>(face)); }

// ---- sparks ---------------------------------------------------------------

struct SparkSpeed {
  double speed, vy;
};
// Indexed by kind minus 700, so row order is part of the meaning: kind 703 takes row 3, speed 7
// with vy -1.5. A new kind in this range needs its row here and a wider range in BehaveSparkKinds.
constexpr SparkSpeed kSparkSpeeds[] = {{8, 0}, {7, 1.5}, {6, 3}, {7, -1.5}, {6, -3}};

int Spark(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    const SparkSpeed& row = kSparkSpeeds[shot.c_num - 700];
    shot.setUp(face, true, {6, 10, 6, 10}, 3, EnemyShot::Picture("s700.bmp"), false, true, row.speed, row.vy, 16, 16);
    shot.fireEffectsAtCentre(face, 22);
    BeginStep(shot, 1);
    return kActed;
  }
  if (KitRandom(99) < 20) ParticleAtCentre(face, shot, 6);
  return kActed;
}

// Adding the scroll turns a world position into a screen position. The comparisons are strict, so
// a box that merely touches an edge is still outside: 32 pixels wide at screen x -32 gives 0 and
// fails, at -31 it gives 1 and passes.
bool BoxMeetsScreen(const EnemyShotStatic& shot) {
  const double sx = Scroll::X();
  const std::int64_t sy = Scroll::Y();
  const double x = shot.sprite.x;
  const std::int64_t y = shot.sprite.y;
  return x + shot.sprite.sizeX + sx > 0 && x + sx < Const::SCREEN_X && y + shot.sprite.sizeY + sy > 0 &&
         y + sy < Const::SCREEN_Y;
}

// Kind 708 flies on a fixed slant and kind 705 is aimed once, at set-up. Both then leave a trail
// by firing kind 707, which reads its place and angle back from this shot.
int GlowingSpark(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const bool falling = shot.c_num == 708;
  if (shot.c_status == 0) {
    shot.setUp(face, true, kSparkHit, 3, EnemyShot::Picture("s705.bmp"), false, true, falling ? -10.0 : 0.0,
               falling ? 6.0 : 0.0, 32, 32);
    if (falling) {
      // Matches the slope of the velocity 10 across and 6 down: the arctangent of 0.6 is about
      // 0.54.
      shot.sprite.angle = 0.54f;
      // It may come from far outside: kept until it has been on screen.
      shot.c_NotDeleteF = true;
    } else {
      // Comes after setUp, which was handed zero speeds for this kind.
      shot.aimAtPlayer(6.0);
    }
    ApplyLook(shot, {1.0f, 4, 1, true, false});
    BeginStep(shot, 1);
    return kActed;
  }
  // Dropped on the first frame the box overlaps the screen and not set again, so from then on the
  // shot can be removed like others that leave the screen.
  if (falling && shot.c_NotDeleteF && BoxMeetsScreen(shot)) shot.c_NotDeleteF = false;
  if (shot.c_count % (falling ? 3 : 10) == 0) shot.fireShotFront(face, 0, 707, 0);
  return kActed;
}

// Needs its spark on the first frame alone: position and angle are copied there, and afterwards
// the glow drifts and fades by itself even if the spark is gone.
int SparkGlow(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    const EnemyShotTask* spark = GetParentShot(shot);
    if (spark == nullptr) return shot.end(face);
    // Centres the 64 pixel glow on the 32 pixel spark: 16 - 32 = -16 on both axes.
    shot.setPosition(spark->sprite.x - 16, spark->sprite.y - 16);
    shot.setUp(face, false, {0, 64, 0, 64}, 0, EnemyShot::Picture("s707.bmp"), false, true, 0.0, 0.0, 64, 64);
    shot.sprite.angle = spark->sprite.angle;
    shot.c_vx = 4.5 * std::cos(shot.sprite.angle);
    shot.c_vy = 4.5 * std::sin(shot.sprite.angle);
    ApplyLook(shot, {0.5f, 4, 2, true, true});
    shot.c_StrongF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  // From the starting 0.5, steps of 0.015 pass below zero on the 34th frame, which ends the glow.
  shot.sprite.alpha -= 0.015f;
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

// ---- a boss's after-image ---------------------------------------------------

constexpr int kAfterImageLag = 19;

// The image shows where its parent was 19 frames before, and stays where it
// was made until that many frames are recorded. The trail shifts towards its
// front: entry 19 is this frame's position, entry 0 the one of 19 before.
int BossAfterImage(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  if (shot.c_status == 0) {
    shot.setUp(face, false, {}, 0, EnemyShot::PictureAt("enemy/e10700.bmp"), false, true, 0.0, 0.0, 96, 96);
    // The parent may already be missing here; the image is still set up, and the check in the next
    // step ends it.
    if (parent) shot.sprite.anime = parent.task->sprite.anime;
    shot.resetTrail();
    shot.c_NotDeleteF = true;
    shot.c_layer = Const::LAYER_UNDER;
    shot.sprite.graphic = 2;
    shot.c_NotTimeStopF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  if (!parent || parent.task->c_life < 1) return shot.end(face);
  const ITaskNPC& source = *parent.task;
  shot.recordTrail(source);
  // The step's first frame records the first entry, so from its 20th on
  // entry 0 holds the position of 19 frames before.
  const bool full = shot.c_count > kAfterImageLag;
  if (full) shot.setPosition(shot.trail[IShotTask::TrailX][0], shot.trail[IShotTask::TrailY][0]);
  // Blinks in a cycle of four frames: hidden for remainders 0 and 1, drawn for 2 and 3.
  shot.sprite.notDraw = shot.c_count % 4 < 2;
  // Equal positions mean the boss is back where it was 19 frames ago, usually because it stands
  // still, so the image would just cover it. The test waits for a full trail, as an image still at
  // its starting place says nothing about that.
  if (full && shot.sprite.x == source.sprite.x && shot.sprite.y == source.sprite.y) return shot.end(face);
  return kActed;
}

// ---- the screen storm and the delayed spark --------------------------------

int ScreenStorm(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // The storm brightens to 0.5 within about 20 frames, can hurt up to frame 60, holds its look up
  // to frame 120 and then fades by 0.025 a frame.
  if (shot.c_status == 0) {
    shot.setUp(face, false, {0, 640, 0, 480}, 6, EnemyShot::Picture("fade.bmp"), false, true, 0.0, 0.0, 16, 16);
    shot.moveToScreenOrigin();
    ApplyLook(shot, {0.025f, 1, 1, false, true});
    shot.c_NotDeleteF = true;
    shot.sprite.backEffect = 1;
    shot.c_layer = Const::LAYER_SHOTEFFECT_UNDER;
    if (TaskSystem::Impl* world = World(face)) {
      world->stageData().gimmicks.storm.asRain = true;
      Stage::StartRain(*world);
    }
    shot.c_StrongF = true;
    BeginStep(shot, 1);
    return kActed;
  }
  // Repeated each frame so that the 640 by 480 hit box stays over the screen while the stage
  // scrolls.
  shot.moveToScreenOrigin();
  const int c = shot.c_count;
  if (c <= 60) shot.sprite.alpha = std::min(0.5f, shot.sprite.alpha + 0.025f);
  if (c > 60) shot.c_attack = 0;
  if (c > 120) {
    shot.sprite.alpha -= 0.025f;
    if (shot.sprite.alpha < 0.0f) {
      shot.sprite.alpha = 0.0f;
      // The rain begun at set-up is stopped here, at the end of the fade. Another way of ending
      // the shot would have to stop it too.
      if (TaskSystem::Impl* world = World(face)) Stage::StopRain(*world);
      return shot.end(face);
    }
  }
  return kActed;
}

constexpr Box kDelayedSparkHit{4, 28, 12, 20};

// A shot with no picture waits for 30 frames, marked by particles alone; the second setUp then
// gives it a picture, an attack of 3 and a speed of 6. Both calls share one hit box.
int DelayedSpark(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_status) {
    case 0:
      shot.setUp(face, false, kDelayedSparkHit, 0, nullptr, false, true, 0.0, 0.0, 32, 32);
      Particles(face, shot, 55, shot.sprite.x, shot.sprite.y, 1, 0);
      BeginStep(shot, 1);
      break;
    case 1:
      if (shot.c_count > 30) {
        BeginStep(shot, 2);
        PlaySound(shot, "yeldra_shot.wav");
        shot.setUp(face, true, kDelayedSparkHit, 3, EnemyShot::Picture("s801.bmp"), false, true, 6.0, 0.0, 32, 32);
      }
      break;
    default:
      // Swaps between two pictures, each held for three frames: counts 3 to 5 show picture 1,
      // counts 6 to 8 picture 0.
      shot.sprite.anime = (shot.c_count / 3) % 2;
      if (KitRandom(99) < 10) ParticleAtCentre(face, shot, 54);
      break;
  }
  return kActed;
}

// ---- the rising pillar ------------------------------------------------------

int RisingPillar(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {50, 270, 0, 480}, 6, EnemyShot::Picture("weapon03b.bmp"), false, true, 0.0, 0.0, 320,
               488);
    ApplyLook(shot, {0.6f, 1, 2, false, false});
    Stretch(shot, 32, 48);
    shot.sprite.shiftX = -5;
    shot.c_StrongF = true;
    // Its top starts on the screen's bottom row.
    shot.setPosition(shot.c_move_x, Const::SCREEN_Y - 1 - Scroll::Y());
    BeginStep(shot, 1);
    return kActed;
  }
  shot.animateTwoFrames(5);
  // Rises 40 pixels a frame until its top reaches the top of the screen, where it is pinned
  // against the scroll until frame 100. After that the other branch runs again and carries it up
  // and away. On a 480-row screen it starts at row 479 and twelve moves bring it to -1, which the
  // pin sets to 0.
  if (shot.sprite.y + Scroll::Y() < 1 && shot.c_count < 100) {
    shot.c_vy = 0.0;
    shot.setPosition(shot.c_move_x, -Scroll::Y());
  } else {
    shot.c_vy = -40.0;
  }
  return kActed;
}

// ---- the boss gun -----------------------------------------------------------

constexpr int kGunPriority = 20;
constexpr int kGunBulletPriority = 19;
constexpr int kMostGunBullets = 5;
constexpr std::size_t kGunSwitchEntry = 2;
constexpr std::size_t kGunModeEntry = 3;
constexpr std::size_t kGunVoice = 12;
constexpr int kGunVoiceGroup = 40;

// The gun hangs on a built-in boss, whose path list switches it.
ParentEnemy GunHolder(const EnemyShotStatic& shot) {
  ParentEnemy parent = GetParentEnemy(shot);
  // Testing the size against the highest index used, 3, means a returned holder has at least four
  // path entries. GunActive and BossGun read entries 2 and 3 on the strength of this; the empty
  // result makes their caller end the gun.
  if (!parent || parent.task->usesKindScript() || parent.task->c_life < 1 ||
      parent.fields->pathX.size() <= kGunModeEntry)
    return {};
  return parent;
}

// Takes a holder that GunHolder has accepted. The gun also rests outside normal play, while the
// player's controls are stopped and while a talk is open.
bool GunActive(const ParentEnemy& holder) {
  const auto& path = holder.fields->pathX;
  return path[kGunModeEntry] != 0 && path[kGunSwitchEntry] == 1 && State().stage.gameMode == GameMode::Play &&
         State().player.record.controlStop == 0 && Talk::CurrentTalk() == -1;
}

void GunVoice(ICtxEnemyShot& face, const ITaskNPC& holder) {
  const HandleList& voices = static_cast<ICtx&>(face).enemyContext().enemyVoiceHandles(holder);
  // Not each boss has a thirteenth voice, so a short list or an empty slot means silence.
  if (voices.size() <= kGunVoice || voices[kGunVoice] == nullptr) return;
  Sound::PlayTaskVoice(const_cast<int*>(voices[kGunVoice]), kGunVoiceGroup, holder, 1.0f);
}

int BossGun(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy holder = GunHolder(shot);
  if (shot.c_status == 0) {
    // There is only ever one gun.
    if (static_cast<ICtx&>(face).firstTaskByPriority(kGunPriority) != nullptr || !holder) return shot.end(face);
    const int way = holder.task->sprite.way;
    shot.setUpAtParent(face, way, way == 0 ? 64 : 96, 60, {0, 32, 0, 32}, 0, EnemyShot::Picture("s200.bmp"), 0.0,
                       0.0);
    shot.sprite.graphic = 1;
    shot.sprite.anime = 0;
    shot.c_NotDeleteF = true;
    shot.sprite.notDraw = 1;
    shot.c_ScrollDrawF = true;
    shot.c_priority = kGunPriority;
    BeginStep(shot, 1);
    return kActed;
  }
  if (!holder) return shot.end(face);
  const ITaskNPC& boss = *holder.task;
  if (!GunActive(holder)) {
    shot.sprite.notDraw = 1;
    shot.placeRelativeTo(boss, 64, 0);
    // Holding the count at 6 makes the next active frame number 7, and 7 % 6 is 1, so the gun can
    // fire as soon as it is switched on.
    shot.c_count = 6;
    return kActed;
  }
  const int c = shot.c_count;
  shot.sprite.notDraw = c % 4 < 2;
  // A triangle wave: t climbs from 0 to 15, is 16 at count 16 and falls back to 1 at count 31. The
  // gun therefore sways between 24 pixels above and 8 below its reference height.
  int t = c % 16;
  if (c % 32 >= 16) t = 16 - t;
  shot.placeRelativeTo(boss, 32, 2 * t - 24);
  ICtx& ctx = face;
  // One chance to fire in six frames, skipped while five bullets are still alive.
  if (c % 6 == 1 && ctx.countTasksByPriority(kGunBulletPriority) < kMostGunBullets) {
    shot.fireShotFront(face, 0, 2605, 16 * KitRandom(2));
    if (++shot.c_buf_count > 3) shot.c_buf_count = 0;
  }
  if (holder.fields->pathX[kGunModeEntry] == 1 && KitRandom(99) < 25) GunVoice(face, boss);
  return kActed;
}

}  // namespace

int BehaveSparkKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int kind = shot.c_num;
  // This range check is what keeps Spark's table index between 0 and 4.
  if (kind >= 700 && kind <= 704) return Spark(shot, face);
  if (kind == 705 || kind == 708) return GlowingSpark(shot, face);
  if (kind == 706) return BossAfterImage(shot, face);
  if (kind == 707) return SparkGlow(shot, face);
  if (kind == 800) return ScreenStorm(shot, face);
  if (kind == 801) return DelayedSpark(shot, face);
  if (kind == 2603) return RisingPillar(shot, face);
  if (kind == 2604) return BossGun(shot, face);
  return kNotListed;
}

}  // namespace YMB::EnemyShotKinds
