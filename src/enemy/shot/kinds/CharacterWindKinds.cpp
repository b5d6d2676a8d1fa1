// Boss 10600's dash after-images (670 to 673) and boss 10800's wind
// attacks: the tornado (850), the storm (860) and the wind blades (870).
#include <algorithm>
#include <cstdint>
#include <numbers>

#include "app/state/GameState.h"
#include "enemy/shot/kinds/CharacterKinds.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr int kReplayStep = 5;
constexpr int kFadeStep = 9;
constexpr int kTrailLength = IShotTask::kTrailLength;
constexpr int kWarningGlint = 55;
constexpr int kBladeSpark = 54;
constexpr float kBladeAngle = 0.9817477f;  // 5 pi / 16

// The flag comes from the player's record, not from the boss, and AfterImage670 asks for it again
// on each call.
bool Dashing() { return State().player.record.dashF; }

// The shot takes the recorded pose at the replay index (c_kind) and steps
// the index; an entry the boss never wrote is skipped, not shown at the
// world's origin.
void ReplayEntry(EnemyShotStatic& shot) {
  // A negative index leaves a negative remainder in C++, so -1 becomes kTrailLength - 1, the last
  // entry. Whatever c_kind holds, the reads below stay inside the trail.
  int index = shot.c_kind % kTrailLength;
  if (index < 0) index += kTrailLength;
  if (index < shot.trailRecorded) {
    const bool upsideDown = shot.sprite.turnStatus == ITaskNPC::kTurnUpsideDown;
    shot.setPosition(shot.trailAt(IShotTask::TrailX, index), shot.trailAt(IShotTask::TrailY, index));
    shot.sprite.shiftX = shot.trailAt(IShotTask::TrailValue1, index);
    const int shiftY = shot.trailAt(IShotTask::TrailValue2, index);
    // For an upside-down sprite the recorded shift down changes its sign, while the shift across
    // is taken as it stands.
    shot.sprite.shiftY = upsideDown ? -shiftY : shiftY;
    shot.sprite.anime = shot.trailAt(IShotTask::TrailPlayer1, index);
    shot.sprite.graphic = shot.trailAt(IShotTask::TrailPlayer2, index);
    shot.sprite.way = shot.trailAt(IShotTask::TrailWay, index);
  }
  // The index moves on even when the entry was skipped, and it wraps to 0 after the last entry, so
  // the stored value stays within the trail.
  shot.c_kind = index + 1 == kTrailLength ? 0 : index + 1;
}

// The result is null when the context is not the concrete task system, so callers test it before
// they touch the stage.
TaskSystem::Impl* World(ICtxEnemyShot& face) { return dynamic_cast<TaskSystem::Impl*>(&static_cast<ICtx&>(face)); }

}  // namespace

int AfterImage670(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ParentEnemy parent = GetParentEnemy(shot);
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    shot.setUp(face, false, {0, 0, 0, 0}, 0, EnemyShot::PictureAt("enemy/e10600.bmp"), false, true, 0.0, 0.0, 128,
               128);
    shot.sprite.drawType = 1;
    shot.sprite.blend = 1;
    shot.c_layer = 29;
    shot.sprite.bright = 1;
    // Later images are fainter: 670 gets 0.9 and 673 gets 0.9 - 0.45 = 0.45.
    shot.sprite.alpha = 0.9f - 0.15f * static_cast<float>(kind - 670);
    shot.sprite.green = 0.35f;
    shot.sprite.blue = 0.35f;
    if (parent) {
      shot.sprite.anime = parent.task->sprite.anime;
      shot.sprite.graphic = parent.task->sprite.graphic;
    }
    shot.c_kind = 0;
    shot.c_buf_count = 0;
    shot.trailRecorded = 0;
    shot.sprite.notDraw = 1;
    shot.c_NotDeleteF = true;
    BeginStep(shot, 1);
    shot.c_count = -1;
  } else if (shot.c_status == 1) {
    const int c = shot.c_count;
    // The kind number sets the delay. For 670 the two limits are -3 and 0, for 673 they are 6 and
    // 9, so each image follows three counts behind the one before it.
    if (c > 3 * kind - 2013) shot.sprite.notDraw = 0;
    if (c > 3 * kind - 2010) {
      BeginStep(shot, kReplayStep);
      shot.c_kind = 0;
    }
  } else if (shot.c_status == kReplayStep || shot.c_status == kFadeStep) {
    ReplayEntry(shot);
    if (shot.c_status == kReplayStep) {
      if (!Dashing()) shot.c_status = kFadeStep;
    } else if (shot.c_kind == shot.c_buf_count) {
      return shot.end(face);
    }
  }
  // This test follows the set-up and the waiting step too, so an image cannot outlast the dash
  // flag or a boss that is gone or out of life.
  if (!Dashing() || !parent || parent.task->c_life <= 0) return shot.end(face);
  return kActed;
}

// The steps run 0, 3, 1: the first call only sets a flag, the second places the tornado beside the
// player, and later calls speed it up across the screen.
int Tornado850(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.c_NotDeleteF = true;
    shot.c_status = 3;
  } else if (shot.c_status == 3) {
    shot.setUp(face, false, {32, 96, 32, 480}, 0, EnemyShot::Picture("s850.bmp"), false, true, 0.0, 14.0, 128, 512);
    shot.sprite.alpha = 1.0f;
    shot.sprite.drawType = 1;
    shot.sprite.blend = 1;
    shot.c_vway = shot.c_kind;
    // Kind 0 starts at the bottom edge and must rise, so it replaces the downward 14 given to
    // setUp. Kind 1 starts just above the screen and keeps it.
    if (shot.c_kind == 0) shot.c_vy = -14.0;
    shot.c_pushShotF = true;
    // The tornado is first centred on the player, then moved 320 to the side it comes from: left
    // when way is 1, otherwise right. The push in step 1 then drives it back across that column.
    int x = PlayerX() + PlayerFrameWidth() / 2 - shot.sprite.sizeX / 2;
    x += shot.sprite.way == 1 ? -320 : 320;
    const int y = shot.c_kind == 1 ? -shot.sprite.sizeY - Scroll::Y() : Const::SCREEN_Y - Scroll::Y();
    shot.setPosition(x, y);
    BeginStep(shot, 1);
  } else if (shot.c_status == 1) {
    shot.c_vx += shot.sprite.way == 1 ? 0.6 : -0.6;
    shot.sprite.anime = (shot.c_count / 4) % 4;
  }
  // The sum is done in 64 bits so that it cannot overflow. The margin of 32 lets a fresh tornado
  // live: one starting above the screen has top -512, and -512 + 512 + 32 = 32 is not below 0.
  const std::int64_t top = std::int64_t{shot.sprite.y} + Scroll::Y();
  if (top - 32 > Const::SCREEN_Y || top + shot.sprite.sizeY + 32 < 0) return shot.end(face);
  return kActed;
}

int Storm860(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const PlayerRecord& player = State().player.record;
  if (shot.c_status == 0) {
    shot.setUp(face, false, {0, 640, 0, 480}, 0, EnemyShot::Picture("fade.bmp"), false, true, 0.0, 0.0, 16, 16);
    shot.moveToScreenOrigin();
    shot.c_NoWayF = true;
    shot.c_NotDeleteF = true;
    shot.sprite.backEffect = 1;
    shot.c_layer = 32;
    shot.sprite.alpha = 0.025f;
    shot.sprite.drawType = 1;
    shot.sprite.blend = 1;
    shot.c_StrongF = true;
    if (TaskSystem::Impl* world = World(face)) {
      world->stageData().gimmicks.storm.asRain = true;
      Stage::StartRain(*world);
    }
    shot.c_buf_count = 0;  // here: the hits the storm has made
    BeginStep(shot, 1);
  } else {
    // The position is renewed on each call, so the storm stays on the screen while the world
    // scrolls.
    shot.moveToScreenOrigin();
    const int c = shot.c_count;
    // The counter rises on each call while the player is hurt or immune, whatever the cause. Only
    // zero or not zero matters: after the first rise the attack is not restored, so the storm
    // strikes once.
    if (player.damageCount != 0 || player.hazardImmuneF) {
      ++shot.c_buf_count;
      shot.c_attack = 0;
    }
    // The attack is set afresh on each call because the shelter test below may have cleared it on
    // the call before. The later tests must therefore stay after this line.
    if (shot.c_buf_count == 0) shot.c_attack = 6;
    if (c <= 60) shot.sprite.alpha = std::min(0.5f, shot.sprite.alpha + 0.025f);
    if (c > 100) shot.c_attack = 0;
    if (c > 120) shot.sprite.alpha -= 0.025f;
    if (shot.sprite.alpha < 0.0f) {
      shot.sprite.alpha = 0.0f;
      if (TaskSystem::Impl* world = World(face)) Stage::StopRain(*world);
      return shot.end(face);
    }
  }
  // The boss shelters a player standing right under it.
  if (ITaskNPC* parent = GetParentNpc(shot)) {
    const Square hit = PlayerGeometry::HitRect(player);
    // The whole hit box must lie within the boss's width plus 16 on each side. A boss at x 100 and
    // 64 wide shelters from 84 to 180.
    if (parent->sprite.x - 16 <= hit.x1 && parent->sprite.x + parent->sprite.sizeX + 16 >= hit.x2 &&
        parent->sprite.y < PlayerY()) {
      shot.c_attack = 0;
    }
  }
  return kActed;
}

int WindBlade870(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    shot.c_status = 3;
  } else if (shot.c_status == 3) {
    // There is no picture yet: the blade waits unseen, marked by the glint, until the second setUp
    // in step 1 gives it picture and speed.
    shot.setUp(face, false, {4, 28, 12, 20}, 0, nullptr, false, true, 0.0, 0.0, 32, 32);
    const int spread = KitRandom(49);
    const int third = shot.c_kind == 0 ? KitRandom(3) : KitRandom(4);
    // Multiplying before dividing keeps the thirds exact to the last step, so a draw of 3 gives
    // the full screen width. Kinds other than 0 start 106 further left.
    const int screenX = spread + third * Const::SCREEN_X / 3 - (shot.c_kind == 0 ? 0 : 106);
    const int screenY = KitRandom(9) + 32;
    shot.setPosition(screenX - Scroll::XInt(), screenY - Scroll::Y());
    Particles(face, shot, kWarningGlint, shot.sprite.x, shot.sprite.y, 1, 0);
    BeginStep(shot, 1);
  } else if (shot.c_status == 1) {
    if (shot.c_count > 30) {
      BeginStep(shot, 2);
      PlaySound(shot, "yeldra_shot.wav");
      shot.setUp(face, true, {4, 28, 12, 20}, 3, EnemyShot::Picture("s801.bmp"), false, true, 8.0, 12.0, 32, 32);
      shot.sprite.alpha = 1.0f;
      shot.sprite.angle = shot.sprite.way == 1 ? kBladeAngle : -kBladeAngle;
      shot.sprite.drawType = 4;
      shot.sprite.blend = 1;
    }
  } else if (shot.c_status == 2) {
    shot.sprite.anime = (shot.c_count / 3) % 2;
    if (KitRandom(99) < 10) Particles(face, shot, kBladeSpark, shot.centerX(), shot.centerY(), 1, 0);
  }
  return kActed;
}

}  // namespace YMB::EnemyShotKinds
