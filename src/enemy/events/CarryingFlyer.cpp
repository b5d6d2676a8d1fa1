// Kind 13010, the flyer that carries the player over the sea in the second
// epilogue, and the figures of its sequence (13050 to 13059), placed from
// the x origin it leaves in the stage counter. No scene of the game
// creates them; trial room 94's director makes the flyer.
#include <algorithm>
#include <cstdio>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

constexpr int kBottomPriority = 1;
constexpr int kCarried = 31;
constexpr int kSparkParticle = 401;

int& Lock() { return State().player.record.controlStop; }

int DirectorWord(const EnemyTask& figure) {
  const EnemyTask* director = Director(figure);
  return director == nullptr ? 0 : director->fields.revcnt;
}

void StepFlyer(EnemyStatic& f, ICtxEnemy& ctx) {
  PlayerRecord& player = State().player.record;
  const int word = DirectorWord(f);
  switch (f.c_status) {
    case 31:
      if (word == 2) {
        GoTo(f, 2);
        CameraStep() = Numbers::Trunc(-f.c_vx);
      }
      break;
    case 2:
      if (word == 2) f.c_vx = std::min(f.c_vx + 0.01, -18.0);
      if (word == 5) f.c_vx = std::max(f.c_vx - 0.1, -30.0);
      if (word == 22) {
        GoTo(f, 22);
        f.c_vx = 0.0;
        ctx.stageData().worldFrame = -970 - Scroll::XInt();
        SpawnFigure(f, ctx, 13051, 0, 0, kBottomPriority);
        SpawnFigure(f, ctx, 13055, 0, 0, kBottomPriority);
      }
      break;
    case 22: {
      float& speed = ctx.stageData().particleValues.flySpeed;
      speed -= 0.01f;
      CameraStep() = Numbers::Trunc(speed * 20);
      if (speed <= 0.0f) {
        speed = 0.0f;
        CameraStep() = 0;
        GoTo(f, 18);
      }
      break;
    }
    case 18:
      if (f.c_count > 20 && f.fields.count2 % 24 == 0) {
        f.fields.revcnt = 1;
        player.pose = 3;
        player.frame = 0;
        player.vy = -State().player.tuning.jumpSpeed;
        GoTo(f, 19);
        return;
      }
      break;
    case 19:
      player.vy += player.gravity;
      if (player.vy > 0.0) {
        ++Lock();
        player.vy = 0.0;
        f.c_vy = 0.0;
        GoTo(f, 20);
        return;
      }
      break;
    case 20:
      ++Lock();
      break;
    default:
      break;
  }
}

// While the event runs the flyer moves itself and the player it carries,
// and scrolls the view by the camera step.
void Fly(EnemyStatic& f) {
  if (Lock() != 0) return;
  PlayerRecord& player = State().player.record;
  WrappingInt& wings = f.fields.count2;
  f.c_vy = wings % 40 >= 20 ? -0.5 : 0.5;
  f.sprite.graphic = PingPongFrame(wings, 3, 8);
  ++wings;
  f.c_move_x += f.c_vx;
  f.sprite.x = Numbers::Trunc(f.c_move_x);
  if (f.fields.revcnt == kCarried) {
    // The flyer's step would place the rider on its top plus the player's
    // vy. Instead the rider stands on that top and its fall is held at 0:
    // the player's own gravity keeps building vy while it rides, and that
    // speed, added frame after frame, sank the rider up to 37 pixels into
    // the flyer's back.
    player.vy = 0.0;
    player.x = f.sprite.x + 112;
    player.y = f.sprite.y + f.c_hit_u - player.height + 1;
  } else {
    player.y += player.vy;
  }
  f.c_move_y += f.c_vy;
  f.sprite.y = Numbers::Trunc(f.c_move_y);
  State().stage.drawValues.scrollX += CameraStep();
}

struct SequenceFigure {
  int bossKind;  // 0: the companion's light
  int dx;
  int floor;     // the screen row its hit box stands on; -1: where it is
};
constexpr SequenceFigure kSequence[] = {
    {10200, 0, -1},   {0, 510, 145},    {10200, 250, 348}, {10300, 220, 316}, {10400, 190, 367},
    {10500, 50, 216}, {10600, 130, 348}, {10700, 100, 316}, {10800, 70, 348},  {10900, 40, 316},
};
constexpr int kLight = 1;
constexpr int kFloating = 5;

const int* BossPicture(int kind) {
  char path[64];
  std::snprintf(path, sizeof path, "data/common/graphic/enemy/e%d.bmp", kind);
  return Picture(path);
}

void SetUpSequenceFigure(EnemyStatic& f, ICtxEnemy& ctx) {
  const int n = f.c_num % 10;
  const SequenceFigure& entry = kSequence[n];
  const bool light = n == kLight;
  SetUpFigure(f, ctx,
              {.image = light ? Picture("data/common/graphic/shot/weapon11.bmp") : BossPicture(entry.bossKind),
               .sizeX = light ? 32 : 96,
               .sizeY = light ? 32 : 96,
               .hitBottom = 95,
               .firstStep = light ? 4 : n == kFloating ? 31 : 1});
  f.sprite.way = 1;
  f.sprite.x = ctx.stageData().worldFrame + entry.dx;
  if (light) {
    f.sprite.y = entry.floor - Scroll::Y();
    Enemy::SetDrawMode(f, 2, 1, 1.0f);
    f.sprite.notDrawWay = 1;
  } else if (entry.floor >= 0) {
    f.sprite.y = entry.floor - f.c_hit_d - Scroll::Y();
  }
  if (n == kFloating) {
    f.sprite.graphic = 2;
    f.sprite.anime = 0;
    f.c_vy = 0.25;
  }
  Enemy::SyncPosition(f);
  f.c_NotDeleteF = true;
}

void StepSequenceFigure(EnemyStatic& f, ICtxEnemy& ctx) {
  if (f.c_status == 4) {
    if (KitRandom(99) < 15)
      ctx.fireEffects(kSparkParticle, {f.sprite.x + f.sprite.sizeX / 2, f.sprite.y + f.sprite.sizeY / 2}, 1, 0, {});
    if (Lock() == 0) {
      f.c_vy = f.c_count % 60 >= 30 ? 0.125 : -0.125;
      const int period = System::BlinkPeriod();
      const bool second = f.c_count % (2 * period) >= period;
      f.sprite.picture = Picture(second ? "data/common/graphic/shot/weapon11_2.bmp"
                                        : "data/common/graphic/shot/weapon11.bmp");
      f.sprite.blend = second ? 1 : 2;
    } else {
      f.c_NotMoveF = true;
      f.sprite.picture = Picture("data/common/graphic/shot/weapon11.bmp");
      f.sprite.blend = 2;
      GoTo(f, 1);
      return;
    }
  } else if (f.c_status == 31) {
    Enemy::AnimatePingPong(f, 3, 4);
    if (Lock() != 0) {
      f.c_NotMoveF = true;
      GoTo(f, 1);
      return;
    }
  }
  ++f.c_count;
}

}  // namespace

KindResult BehaveCarryingFlyer(EnemyStatic& f, ICtxEnemy& ctx) {
  if (f.c_status == 0) {
    SetUpFigure(f, ctx,
                {.image = Picture("enemy/16030"),
                 .sizeX = 320,
                 .sizeY = 320,
                 .hitLeft = 128,
                 .hitRight = 188,
                 .hitTop = 126,
                 .hitBottom = 222,
                 .firstStep = 31});
    f.sprite.shiftX = 32;
    f.sprite.shiftY = -12;
    f.sprite.way = 0;
    f.c_NotDeleteF = true;
    Enemy::SetFrontVx(f, 20.0);
    f.sprite.x = Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX / 2 + 320;
    f.sprite.y = 240 - f.sprite.sizeY / 2 - Scroll::Y();
    Enemy::SyncPosition(f);
    CameraStep() = Numbers::Trunc(-f.c_vx);
    f.fields.revcnt = kCarried;
    f.c_NotMoveF = true;
    f.c_eventF = true;
    SpawnFigure(f, ctx, 2001, 0, 0, kBottomPriority);
    return KindResult::Served;
  }
  const int step = f.c_status;
  StepFlyer(f, ctx);
  if (f.c_status == step) ++f.c_count;
  Fly(f);
  return KindResult::Served;
}

KindResult BehaveSequenceFigure(EnemyStatic& f, ICtxEnemy& ctx) {
  if (f.c_status == 0) SetUpSequenceFigure(f, ctx);
  else StepSequenceFigure(f, ctx);
  return KindResult::Served;
}

}  // namespace YMB::Event
