// The final part's opening: director 16600 (character 2) with its light,
// the boss who is thrown, the vision's shot, the ship and the messenger;
// director 16900 (characters 0 and 1) with the portrait and the ship.
#include <algorithm>

#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "enemy/events/OpeningPuppet.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

constexpr int kBottomPriority = 1;
constexpr int kLowPriority = 6;
constexpr int kOverLayer = 62;
constexpr int kRoomFloor = 401;
constexpr int kChipWidth = 32;
constexpr int kWarpParticle = 7;
constexpr int kLightParticle = 630;

// True when the scroll, less one camera step, is a multiple of 32. With Scroll::X() at -157 and a
// step of 3, -160 passes; at -156, -159 does not.
bool OnChipGrid() {
  const int grid = Numbers::Trunc(Scroll::X() - CameraStep());
  return (grid < 0 ? -grid : grid) % kChipWidth == 0;
}

void Spawn(EnemyTask& director, ICtxEnemy& ctx, int kind, int priority = kBottomPriority) {
  SpawnFigure(director, ctx, kind, 0, 0, priority);
}

// The run to the exit both directors end with: true once the player passed
// the screen's middle.
bool RunOff(EnemyTask& d, int runFrom) {
  if (d.c_count < runFrom) return false;
  d.fields.revcnt = 31;
  if (PlayerScreenCentre() <= 320) return false;
  State().player.record.vx = 0.0;
  d.fields.revcnt = 1;
  return true;
}

// Runs 16600 through steps 0 to 7, 9, 10, 17, 406, 407, 501, 411, 412 and 305. The steps pace the
// talks, spawn each figure in its turn and cue the figures through count2: 2 throws the boss, 5
// sends off the portrait and the ship, 6 calls in the light. The figures test for equality, so a
// value has to stand until its figure has reached the waiting step.
void StepWideDirector(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  switch (d.c_status) {
    case 0: {
      SetUpFigure(d, ctx, {});
      d.c_NotDeleteF = true;
      PlayerRecord& player = State().player.record;
      // The player is placed before the spawns because the light's set-up reads the player's x and
      // height.
      player.x = 700.0;
      player.y = kRoomFloor - player.height;
      Spawn(d, ctx, 16610, kLowPriority);
      Spawn(d, ctx, 16617, kLowPriority);
      d.fields.revcnt = 31;
      d.c_org = -1;
      return;
    }
    case 1:
      // The fade's result is not used: the step ends when the player's centre falls left of 320,
      // faded in or not.
      OpeningFade(d, ctx, 0, 0.01f);
      CameraStep() = 5;
      if (PlayerScreenCentre() >= 320) return;
      CameraStep() = 3;
      GoTo(d, 2);
      AskTalk(10016);
      return;
    case 2:
      // A refused talk leaves TalkOver true at once, so the count guarantees at least 100 frames.
      // The camera step stays at 3 during the wait, which lets the scroll come round to a chip
      // boundary.
      if (count >= 100 && TalkOver() && OnChipGrid()) {
        GoTo(d, 3);
        CameraStep() = 3;
      }
      return;
    case 3:
      d.fields.revcnt = 1;
      // Stops the camera with the player about a third across the screen, which leaves room for
      // the figures placed at columns 420 to 520.
      if (PlayerScreenCentre() >= 213) return;
      CameraStep() = 0;
      Spawn(d, ctx, 16612);
      GoTo(d, 4);
      return;
    case 4:
      if (count < 60) return;
      AskTalk(10017);
      GoTo(d, 5);
      return;
    case 5:
      if (count < 60 || !TalkOver()) return;
      FadeOutMusic();
      // The boss needs about 23 frames to fall and 12 to settle; steps 4 and 5 last at least 120
      // together, so it is already waiting for this cue.
      d.fields.count2 = 2;
      Spawn(d, ctx, 16614);
      GoTo(d, 6);
      return;
    case 6:
      // The shot spawned just before this step rises for about 17 frames and fades for about 45,
      // so it is gone before the portrait appears.
      if (count == 100) {
        Spawn(d, ctx, 16613);
        StartMusic("talk_zerla");
      }
      if (count == 180) {
        AskTalk(10018);
        GoTo(d, 7);
      }
      return;
    case 7:
      if (TalkOver()) GoTo(d, 9);
      return;
    case 9:
      if (count == 0) Spawn(d, ctx, 16615);
      // The ship sinks 291 rows at 2 a frame, about 146 frames, so it is in place when the talk is
      // asked for.
      if (count == 160) {
        AskTalk(10019);
        GoTo(d, 10);
      }
      return;
    case 10:
      if (count < 60 || !TalkOver()) return;
      d.fields.count2 = 5;
      GoTo(d, 17);
      return;
    case 17:
      if (count == 10) FadeOutMusic();
      if (count == 100) {
        PlayerFaces(0);
        d.fields.revcnt = 5;
      }
      if (count == 130) d.fields.revcnt = 1;
      if (count == 140) {
        AskTalk(10020);
        GoTo(d, 406);
      }
      return;
    case 406:
      if (count < 30 || !TalkOver()) return;
      Spawn(d, ctx, 16616);
      GoTo(d, 407);
      return;
    case 407:
      if (count == 60) {
        PlayerFaces(1);
        d.fields.revcnt = 5;
      }
      if (count == 75) d.fields.revcnt = 1;
      if (count == 90) {
        AskTalk(10021);
        GoTo(d, 501);
      }
      return;
    case 501:
      if (count >= 30 && TalkOver()) GoTo(d, 411);
      return;
    case 411:
      if (count == 20) {
        // A light already waiting in step 6 needs about 20 frames to fade into the player, so it
        // is gone before the run starts at 60.
        d.fields.count2 = 6;
        FadeOutMusic();
      }
      if (RunOff(d, 60)) GoTo(d, 412);
      return;
    case 412:
      if (count < 30) return;
      d.fields.revcnt = 11;
      GoTo(d, 305);
      return;
    // Step 305 has no case of its own and lands here, so CloseScene runs on every frame from then
    // on.
    default:
      CloseScene(d, ctx, 90);
      return;
  }
}

// The shorter chain for 16900: 0, 1, 3, 6, 7, 9, 10, 17, 406, 411, 412 and 305. It spawns the
// portrait and the ship but no thrown boss and no light, so 5 is the one count2 cue it gives.
void StepNarrowDirector(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  switch (d.c_status) {
    case 0: {
      SetUpFigure(d, ctx, {});
      PlayerRecord& player = State().player.record;
      player.x = 600.0;
      player.y = kRoomFloor - player.height;
      Spawn(d, ctx, 16910, kLowPriority);
      d.fields.revcnt = 5;
      d.c_org = -1;
      return;
    }
    case 1:
      OpeningFade(d, ctx, 0, 0.01f);
      CameraStep() = 3;
      if (PlayerScreenCentre() < 320) GoTo(d, 3);
      return;
    case 3:
      if (PlayerScreenCentre() >= 213) return;
      d.fields.revcnt = 1;
      CameraStep() = 0;
      GoTo(d, 6);
      return;
    case 6:
      if (count == 10) Spawn(d, ctx, 16613);
      if (count == 80) {
        AskTalk(10016);
        GoTo(d, 7);
      }
      return;
    case 7:
      if (count < 60 || !TalkOver()) return;
      FadeOutMusic();
      GoTo(d, 9);
      return;
    case 9:
      if (count == 60) {
        Spawn(d, ctx, 16615);
        StartMusic("talk_zerla");
      }
      if (count == 160) {
        AskTalk(10017);
        GoTo(d, 10);
      }
      return;
    case 10:
      // The ship came at 60 of step 9, so it has had 100 frames there and gets at least 120 here,
      // enough for its descent of about 146 before the cue.
      if (count < 120 || !TalkOver()) return;
      d.fields.count2 = 5;
      GoTo(d, 17);
      return;
    case 17:
      if (count == 10) FadeOutMusic();
      if (count == 140) {
        AskTalk(10018);
        GoTo(d, 406);
      }
      return;
    case 406:
      if (count >= 10 && TalkOver()) GoTo(d, 411);
      return;
    case 411:
      if (count == 20) FadeOutMusic();
      if (RunOff(d, 30)) GoTo(d, 412);
      return;
    case 412:
      if (count < 30) return;
      d.fields.revcnt = 11;
      GoTo(d, 305);
      return;
    default:
      CloseScene(d, ctx, 90);
      return;
  }
}

// --- the figures ---------------------------------------------------------

FigureValues Boss(const char* image, int width, int height, int hitRight, int hitTop, int hitBottom) {
  return {.image = Picture(image),
          .sizeX = width,
          .sizeY = height,
          .hitLeft = 32,
          .hitRight = hitRight,
          .hitTop = hitTop,
          .hitBottom = hitBottom,
          .life = 28};
}

// Centres a figure on a screen column by turning the column into a world x. With a scroll of -640,
// a width of 128 and column 440, x is 640 - 64 + 440 = 1016.
void Place(EnemyTask& figure, int screenX, int y) {
  figure.sprite.x = Numbers::Trunc(-Scroll::X()) - figure.sprite.sizeX / 2 + screenX;
  figure.sprite.y = y;
  Enemy::SyncPosition(figure);
}

void Pose(EnemyTask& figure, int row, int column) {
  figure.sprite.graphic = row;
  figure.sprite.anime = column;
}

// Place centres by sizeX, so SetUpFigure has to come first. Kinds whose y depends on their height
// pass 0 and set it afterwards.
void SetUpBoss(EnemyStatic& figure, ICtxEnemy& ctx, const FigureValues& values, int screenX, int y) {
  SetUpFigure(figure, ctx, values);
  figure.fields.damageX = 16;
  figure.fields.damageY = 32;
  figure.sprite.way = 0;
  Place(figure, screenX, y);
}

// The top y that puts the bottom edge on a screen row: for row 401, a height of 128 and no scroll
// it is 273.
int Floor(const EnemyTask& figure, int line) { return line - figure.sprite.sizeY - Scroll::Y(); }

// The effect starts at the middle of the hit box: for a box of 32 to 98 by 60 to 127 that is 65
// and 93 from the sprite's corner, halves dropped.
void Warp(EnemyTask& figure, ICtxEnemy& ctx) {
  const int x = figure.sprite.x + (figure.c_hit_l + figure.c_hit_r) / 2;
  const int y = figure.sprite.y + (figure.c_hit_u + figure.c_hit_d) / 2;
  ctx.fireEffects(kWarpParticle, {x, y}, 1, 0, {});
  Sound::PlayTaskEffect(figure, SoundVariable("data/common/sound/clear_warp.wav"), -1.0f);
}

// Falls in at 16 a frame and stands on the room's floor.
bool Land(EnemyTask& figure) {
  if (figure.sprite.y < Floor(figure, kRoomFloor)) return false;
  figure.c_vy = 0.0;
  // Steps of 16 from row 40 reach 408 after 23 frames, 7 below the floor, so the feet are set back
  // to 401.
  figure.sprite.y = Floor(figure, kRoomFloor);
  Enemy::SyncPosition(figure);
  return true;
}

int DirectorCount2(const EnemyTask& figure) {
  const EnemyTask* director = Director(figure);
  // No step waits for -1, so a figure whose director is gone stays where it is.
  return director == nullptr ? -1 : director->fields.count2;
}

// Lands, settles, waits for cue 2, is flung up and to the left, then slides to a halt. Step 10 has
// no case, so it keeps its last pose from there on.
void StepThrownBoss(EnemyStatic& f, ICtxEnemy& ctx) {
  const int count = f.c_count;
  switch (f.c_status) {
    case 1:
      if (Land(f)) GoTo(f, 4);
      return;
    case 4:
      if (count == 0) {
        Warp(f, ctx);
        f.sprite.anime = 1;
      }
      if (count == 4) f.sprite.anime = 2;
      if (count == 8) Pose(f, 3, 0);
      if (count == 12) {
        Pose(f, 0, 2);
        GoTo(f, 5);
      }
      return;
    case 5:
      if (DirectorCount2(f) == 2) GoTo(f, 6);
      return;
    case 6:
      if (count == 0) f.sprite.way = 1;
      if (count == 20) {
        Pose(f, 4, 0);
        f.c_flyF = false;
        f.c_vy = -17.0;
        f.c_vx = -4.5;
        Sound::PlayTaskEffect(f, SoundVariable("data/common/sound/damage.wav"), -1.0f);
      }
      // The launch at 20 starts from row 401, already past the 389 tested here, so without the
      // wait until 31 the flight would end at once. On the way down it is caught at 389 and set on
      // 401.
      if (count >= 31 && f.sprite.y >= Floor(f, 389)) {
        f.sprite.anime = 1;
        f.c_flyF = true;
        f.c_vy = 0.0;
        f.sprite.y = Floor(f, kRoomFloor);
        Enemy::SyncPosition(f);
        GoTo(f, 7);
      }
      return;
    case 7:
      // From -4.5 at 0.1 a frame the slide takes about 45 frames and covers roughly 100 pixels.
      // The player is kept facing 0 meanwhile and turned to 1 when it stops.
      if (f.c_vx < 0.0) {
        f.c_vx += 0.1;
        PlayerFaces(0);
        return;
      }
      f.c_vx = 0.0;
      PlayerFaces(1);
      GoTo(f, 10);
      return;
    default:
      return;
  }
}

// Step 1 goes through poses of rows 4, 3 and 1, step 5 hovers until cue 5, and step 6 plays row 4
// from column 0 to 2, the reverse of how it came, before it ends.
void StepBowingPortrait(EnemyStatic& f, ICtxEnemy& ctx) {
  const int count = f.c_count;
  switch (f.c_status) {
    case 1:
      if (count == 0) f.sprite.anime = 2;
      if (count == 5) f.sprite.anime = 1;
      if (count == 10) f.sprite.anime = 0;
      if (count == 15) Pose(f, 3, 4);
      if (count == 20) Pose(f, 3, 3);
      if (count == 25) Pose(f, 1, 3);
      if (count == 30) {
        f.sprite.anime = PingPongFrame(30, 2, 10);
        GoTo(f, 5);
      }
      return;
    case 5:
      f.sprite.anime = PingPongFrame(count, 2, 10);
      // 20 frames down and 20 up at 0.1: a swing of 2 pixels that is back at its start every 40
      // frames.
      f.c_vy = count % 40 >= 20 ? -0.1 : 0.1;
      if (DirectorCount2(f) == 5) GoTo(f, 6);
      return;
    case 6:
      if (count == 5) Pose(f, 4, 0);
      if (count == 10) f.sprite.anime = 1;
      if (count == 15) f.sprite.anime = 2;
      if (count == 20) f.end(ctx);
      return;
    default:
      return;
  }
}

void StepVisionShot(EnemyStatic& f, ICtxEnemy& ctx) {
  if (f.c_status == 1) {
    // No upper limit is needed: the climb of 250 rows at 15 a frame takes about 17 frames, so
    // alpha stays near 0.9 at most before step 5 lowers it.
    f.sprite.alpha += 0.05f;
    if (f.sprite.y <= 230 - Scroll::Y()) {
      Sound::PlayTaskEffect(f, SoundVariable("data/sound/enemy/ostrik_scup.wav"), -1.0f);
      f.c_vy = 0.0;
      Enemy::SyncPosition(f);
      GoTo(f, 5);
    }
  } else if (f.c_status == 5) {
    if (f.sprite.alpha > 0.0f) f.sprite.alpha -= 0.02f;
    else f.end(ctx);
  }
}

void StepShip(EnemyStatic& f, ICtxEnemy& ctx) {
  switch (f.c_status) {
    case 1:
      if (f.sprite.y >= Floor(f, 291)) {
        f.c_vy = 0.0;
        f.sprite.y = Floor(f, 291);
        Enemy::SyncPosition(f);
        GoTo(f, 5);
      }
      f.sprite.alpha = std::min(f.sprite.alpha + 0.01f, 1.0f);
      break;
    case 5:
      if (DirectorCount2(f) == 5) GoTo(f, 6);
      break;
    case 6:
      // The climb gathers speed while alpha runs out: about 50 frames from full alpha, reaching
      // some 10 pixels a frame.
      f.c_vy -= 0.2;
      if (f.sprite.alpha > 0.0f) {
        f.sprite.alpha -= 0.02f;
      } else {
        f.end(ctx);
        return;
      }
      break;
    default:
      break;
  }
  // Driven by the ship's own count2, which no step change resets, so the 32 frame loop runs on
  // without a jump. The cues come from the director's count2, a separate field.
  f.sprite.anime = f.fields.count2 / 8 % 4;
  ++f.fields.count2;
}

// Lands as the thrown boss does, shows columns 1 to 3 and then rests in step 5, where no cue moves
// it on.
void StepMessenger(EnemyStatic& f, ICtxEnemy& ctx) {
  const int count = f.c_count;
  if (f.c_status == 1) {
    if (Land(f)) GoTo(f, 4);
  } else if (f.c_status == 4) {
    if (count == 0) {
      Warp(f, ctx);
      f.sprite.anime = 1;
    }
    if (count == 4) f.sprite.anime = 2;
    if (count == 8) {
      f.sprite.anime = 3;
      GoTo(f, 5);
    }
  }
}

// Goes through steps 1, 5, 7, 4, 6 and 9 in that order: trails the moving player, falls behind and
// brakes, waits until the player's way is 0, drifts, waits for cue 6 and flies into the player.
void StepLight(EnemyStatic& f, ICtxEnemy& ctx) {
  const PlayerRecord& player = State().player.record;
  const int count = f.c_count;
  const int playerX = Numbers::Trunc(player.x);
  switch (f.c_status) {
    case 1:
      f.sprite.way = player.way;
      if (player.vx == 0.0) {
        f.c_vx = std::max(f.c_vx - 0.05, -1.0);
        if (f.c_vx <= -1.0 && f.sprite.x <= playerX - 15) GoTo(f, 5);
      } else if (player.vx > f.c_vx) {
        f.c_vx += 0.1;
      } else {
        f.c_vx = player.vx;
      }
      break;
    case 5:
      if (f.c_vx < 0.0) {
        f.c_vx += 0.1;
      } else {
        f.c_vx = 0.0;
        GoTo(f, 7);
      }
      break;
    case 7:
      if (player.way == 0) {
        f.c_vx = -0.3;
        GoTo(f, 4);
      }
      break;
    case 4:
      // After 150 frames 0.05 a frame turns -0.3 into about 0.3 within some 12 frames. The arrival
      // test below runs from the first frame, so the step can also end sooner.
      if (count >= 150 && f.c_vx < 0.3) f.c_vx += 0.05;
      if (f.sprite.x >= playerX - 25) {
        f.c_vx = 0.0;
        GoTo(f, 6);
      }
      break;
    case 6:
      if (DirectorCount2(f) == 6) GoTo(f, 9);
      break;
    case 9: {
      const double x = playerX + (player.hitLeft + player.hitRight) / 2;
      const double y = Numbers::Trunc(player.y) + (player.hitTop + player.hitBottom) / 2;
      // Aimed anew each frame, so it stays on the middle of the player's hit box even if the
      // player moves. From full alpha it has about 20 frames, some 40 pixels at speed 2.
      Enemy::AimAtPoint(f, 2.0, x, y);
      if (f.sprite.alpha > 0.0f) {
        f.sprite.alpha -= 0.05f;
      } else {
        f.end(ctx);
        return;
      }
      break;
    }
    default:
      break;
  }
  ++f.fields.count2;
  // Bobs 6 pixels down and up every 60 frames. It has to stop on cue 6, or it would overwrite the
  // vertical speed that AimAtPoint gives in step 9.
  if (DirectorCount2(f) != 6) f.c_vy = f.fields.count2 % 60 >= 30 ? -0.2 : 0.2;
  if (KitRandom(99) < 10)
    ctx.fireEffects(kLightParticle, {f.sprite.x + f.sprite.sizeX / 2, f.sprite.y + f.sprite.sizeY / 2}, 1, 0, {});
}

}  // namespace

KindResult BehaveFinalOpeningDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  if (director.c_num == 16600) StepWideDirector(director, ctx);
  else StepNarrowDirector(director, ctx);
  // A step just entered keeps its count of 0; without this test it would start at 1 and miss
  // branches such as count == 0.
  if (director.c_status == step) ++director.c_count;
  ApplyCameraSteps();
  return KindResult::Served;
}

KindResult BehaveFinalOpeningPuppet(EnemyStatic& puppet, ICtxEnemy& ctx) {
  return BehavePlayerPuppet(puppet, ctx,
                            puppet.c_num == 16610 ? PuppetPoses::FinalOpening : PuppetPoses::FinalOpeningShort);
}

// Step 0 sets the kind up and returns; later frames run its step function. A kind without a case,
// 16617 among them, is handled as the light.
KindResult BehaveFinalOpeningFigure(EnemyStatic& f, ICtxEnemy& ctx) {
  if (f.c_status == 0) {
    switch (f.c_num) {
      case 16612:
        SetUpBoss(f, ctx, Boss("data/common/graphic/enemy/boss_yvorde.bmp", 128, 128, 98, 60, 127), 440, 0);
        // Replaces the 0 passed above: the feet start at row 40, 361 above the floor. The position
        // is synced again because sprite.y changed after Place.
        f.sprite.y = 40 - f.sprite.sizeY - Scroll::Y();
        f.sprite.graphic = 5;
        f.c_vy = 16.0;
        Enemy::SyncPosition(f);
        break;
      case 16613:
        SetUpBoss(f, ctx, Boss("data/common/graphic/enemy/boss_ostrik.bmp", 96, 96, 64, 49, 127), 520, 0);
        Pose(f, 4, 2);
        // Feet at 381, 20 above the room's floor: it appears hovering and does not fall in.
        f.sprite.y = 381 - f.sprite.sizeY - Scroll::Y();
        Enemy::SyncPosition(f);
        f.c_layer = kOverLayer;
        break;
      case 16614:
        SetUpBoss(f, ctx, Boss("data/common/graphic/op/event_ostrik_shot.bmp", 128, 256, 64, 49, 127), 440,
                  480 - Scroll::Y());
        f.c_layer = kOverLayer;
        f.sprite.alpha = 0.0f;
        f.c_vy = -15.0;
        break;
      case 16615:
        SetUpBoss(f, ctx, Boss("data/common/graphic/enemy/event_zerla_ufo.bmp", 96, 96, 64, 48, 96), 420, 0);
        f.sprite.y = -Scroll::Y() - f.sprite.sizeY;
        Enemy::SyncPosition(f);
        f.c_layer = kOverLayer;
        f.sprite.alpha = 0.0f;
        f.c_vy = 2.0;
        break;
      case 16616:
        SetUpBoss(f, ctx, Boss("data/common/graphic/enemy/demo_yeldra.bmp", 96, 96, 64, 40, 95), 440, 0);
        f.sprite.graphic = 0;
        f.sprite.y = 40 - f.sprite.sizeY - Scroll::Y();
        Enemy::SyncPosition(f);
        f.c_vy = 16.0;
        break;
      default: {
        SetUpFigure(f, ctx,
                    {.image = Picture("data/common/graphic/weapon/golvand_light.bmp"),
                     .sizeX = 32,
                     .sizeY = 32,
                     .hitLeft = 1,
                     .hitRight = 31,
                     .hitTop = 1,
                     .hitBottom = 31,
                     .life = 28});
        Enemy::SetDrawMode(f, 2, 1, 1.0f);
        f.c_layer = kOverLayer;
        f.sprite.way = 1;
        const PlayerRecord& player = State().player.record;
        f.sprite.x = Numbers::Trunc(player.x) + 20;
        // 20 below the player's top edge, as the director stands the player at 401 less the
        // height.
        f.sprite.y = 421 - player.height;
        Enemy::SyncPosition(f);
        break;
      }
    }
    return KindResult::Served;
  }
  const int step = f.c_status;
  switch (f.c_num) {
    case 16612: StepThrownBoss(f, ctx); break;
    case 16613: StepBowingPortrait(f, ctx); break;
    case 16614: StepVisionShot(f, ctx); break;
    case 16615: StepShip(f, ctx); break;
    case 16616: StepMessenger(f, ctx); break;
    default: StepLight(f, ctx); break;
  }
  // Tested before the count is touched, so a figure that ended in its step is reported and
  // otherwise left alone.
  if (f.isDead()) return KindResult::Removed;
  if (f.c_status == step) ++f.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
