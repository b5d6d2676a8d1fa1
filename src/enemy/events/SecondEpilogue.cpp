// The second epilogue: director 13100 (character 2) and 13500 (characters
// 0 and 1) walk the player to the cliff, ask for talks 10100 and 10200,
// roll the closing lines while the camera follows the walk, and end the
// scene. Their puppet, lights and figures follow the directors' words.
#include <algorithm>
#include <span>

#include "app/sound/Music.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

constexpr int kLowPriority = 6;
constexpr int kBottomPriority = 1;
constexpr int kOverLayer = 62;
constexpr int kCliffFloor = 271;
constexpr int kWarpParticle = 7;
constexpr int kLightParticle = 630;
constexpr int kSparkParticle = 401;

// A closing line: the count of the rolling step on which it appears, and the figure kind that
// shows it.
struct TextAt {
  int frame;
  int kind;
};
constexpr TextAt kWideRoll[] = {{200, 13020}, {600, 13021}, {1000, 13031}, {1400, 13022}, {1800, 13030}};
constexpr TextAt kNarrowRoll[] = {{200, 13020}, {400, 13021}, {600, 13031}, {800, 13022}, {1000, 13030}};

PlayerRecord& Player() { return State().player.record; }
// World x plus the scroll is the place on the screen; the steps that wait for the player to leave
// or enter the view test this value.
double PlayerScreenX() { return Player().x + Scroll::X(); }

void ClearWhite(ICtxEnemy& ctx) {
  float& white = ctx.stageData().drawFields.allWhiteAlpha;
  // A full white of 1.0 takes about 200 frames to clear, which matches the wait in step 1, where
  // both directors call this.
  if (white > 0.0f) white -= 0.005f;
}

// Runs the walk under the closing lines. After 30 counts the player's speed and the camera step
// are the same, so the player keeps one place on the screen while the world passes. The values are
// written again in each frame, so a stop by the puppet's earlier word 1 does not last.
void Roll(EnemyTask& d, ICtxEnemy& ctx, int word, double speed, std::span<const TextAt> texts) {
  if (d.c_count >= 30) {
    PlayerFaces(0);
    d.fields.revcnt = word;
    Player().vx = -speed;
    // The camera step is a whole number, so a speed with a fraction would let the player drift
    // away from the camera.
    CameraStep() = static_cast<int>(-speed);
  }
  // A line appears on an exact count, so its frame has to lie below the count that ends the step:
  // 1800 against 2200 for the wide roll, 1000 against 2060 for the narrow one.
  for (const TextAt& text : texts)
    if (text.frame == d.c_count) SpawnFigure(d, ctx, text.kind, 0, 0, kBottomPriority);
}

void StepWide(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  PlayerRecord& player = Player();
  switch (d.c_status) {
    case 0:
      SetUpFigure(d, ctx, {});
      d.c_NotDeleteF = true;
      player.x = 280 - player.width / 2;
      player.y = kCliffFloor - player.height;
      for (int kind : {13110, 13111, 13112}) SpawnFigure(d, ctx, kind, 0, 0, kLowPriority);
      d.fields.revcnt = 1;
      d.c_org = -1;
      return;
    case 1:
      ClearWhite(ctx);
      if (count <= 200) return;
      AskTalk(10100);
      GoTo(d, 2);
      return;
    case 2:
      // The step lasts at least 100 frames, and longer if the talk does.
      if (count < 100 || !TalkOver()) return;
      GoTo(d, 31);
      SpawnFigure(d, ctx, 13113, 0, 0, kLowPriority);
      return;
    case 31:
      // This word turns figure 13112 to face the other way shortly before the second talk begins.
      if (count == 90) d.fields.count2 = 2;
      if (count <= 120) return;
      AskTalk(10200);
      GoTo(d, 11);
      return;
    case 11:
      if (count < 200 || !TalkOver()) return;
      Sound::SetBgmVolume(1.0f);
      Sound::ToggleBgm();
      GoTo(d, 5);
      return;
    case 5:
      Roll(d, ctx, 5, 2.0, kWideRoll);
      if (count == 2200) GoTo(d, 4);
      return;
    case 4:
      // The player first slows from -2.0 to about -0.8 and falls back on the screen, as the camera
      // still moves at 2. After count 120 the speed builds to about -4.0 and the player runs out
      // of the view on the left.
      if (count < 120) player.vx += 0.01;
      else if (count > 120 && player.vx > -4.0) player.vx -= 0.1;
      if (PlayerScreenX() >= -310) return;
      // The player now stands still under word 1 while the camera closes in at 3 pixels a frame:
      // from screen x -310 to 320 takes about 210 frames.
      CameraStep() = -3;
      d.fields.revcnt = 1;
      // The cliff places itself by the scroll of the moment, so it has to be spawned here, before
      // the camera starts to catch up.
      SpawnFigure(d, ctx, 13114, 0, 0, kLowPriority);
      SpawnFigure(d, ctx, 13115, 0, 0, kLowPriority);
      GoTo(d, 305);
      return;
    case 305:
      if (PlayerScreenX() <= 320) return;
      CameraStep() = 0;
      GoTo(d, 18);
      return;
    case 18:
      if (count <= 20) return;
      d.fields.revcnt = 2;
      player.pose = 3;
      player.frame = 0;
      // This only sets the speed; the puppet adds it to the player's place, and its word 2 leaves
      // the speed alone.
      player.vy = -State().player.tuning.jumpSpeed;
      GoTo(d, 19);
      return;
    case 19:
      player.vy += player.gravity;
      // The rise ends at the top of the jump. With the speed at zero and no fall to follow, the
      // player hangs there while the music fades.
      if (player.vy > 0.0) {
        player.vy = 0.0;
        GoTo(d, 13);
      }
      return;
    case 13:
      Sound::StartFadeOut(Sound::kMusicFadeKey, 0.01f);
      GoTo(d, 14);
      return;
    case 14:
      if (count == 90) ctx.requestNextScene();
      return;
    default:
      return;
  }
}

void StepNarrow(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  PlayerRecord& player = Player();
  switch (d.c_status) {
    case 0:
      SetUpFigure(d, ctx, {});
      d.c_NotDeleteF = true;
      player.x = 230 - player.width / 2;
      player.y = kCliffFloor - player.height;
      SpawnFigure(d, ctx, 13110, 0, 0, kLowPriority);
      SpawnFigure(d, ctx, 13520, 0, 0, kLowPriority);
      d.fields.revcnt = 1;
      d.c_org = -1;
      return;
    case 1:
      ClearWhite(ctx);
      // Figure 13510 drops in while the white is still clearing, so that it has landed and warped
      // before the first talk.
      if (count == 120) SpawnFigure(d, ctx, 13510, 0, 0, kLowPriority);
      if (count <= 200) return;
      AskTalk(10100);
      GoTo(d, 2);
      return;
    case 2:
      if (count < 100 || !TalkOver()) return;
      GoTo(d, 31);
      // Word 6 is what figures 13510 and 13520 both wait for; it sends them off together before
      // the second talk.
      d.fields.count2 = 6;
      return;
    case 31:
      if (count <= 90) return;
      AskTalk(10200);
      GoTo(d, 11);
      return;
    case 11:
      if (count < 90 || !TalkOver()) return;
      Sound::SetBgmVolume(1.0f);
      Sound::ToggleBgm();
      GoTo(d, 5);
      return;
    case 5:
      Roll(d, ctx, 4, 1.0, kNarrowRoll);
      if (count == 2060) GoTo(d, 4);
      return;
    case 4:
      if (count < 120) {
        // Word 1 makes the puppet zero the speed, so the player stands for these frames and slides
        // right on the screen as the camera goes on. Word 5 below lets the speed build up from
        // rest to about -4.0.
        d.fields.revcnt = 1;
        player.vx += 0.01;
      } else if (count > 120 && player.vx > -4.0) {
        d.fields.revcnt = 5;
        player.vx -= 0.1;
      }
      if (PlayerScreenX() >= -310) return;
      CameraStep() = -3;
      // Word 31 also stops the player, but with another standing frame; word 1 puts the first one
      // back when the camera arrives.
      d.fields.revcnt = 31;
      SpawnFigure(d, ctx, 13114, 0, 0, kLowPriority);
      GoTo(d, 305);
      return;
    case 305:
      if (PlayerScreenX() <= 320) return;
      d.fields.revcnt = 1;
      CameraStep() = 0;
      GoTo(d, 18);
      return;
    case 18:
      if (count > 60) GoTo(d, 13);
      return;
    case 13:
      Sound::StartFadeOut(Sound::kMusicFadeKey, 0.001f);
      GoTo(d, 14);
      return;
    case 14:
      if (count == 90) ctx.requestNextScene();
      return;
    default:
      return;
  }
}

// --- the puppet and the figures -------------------------------------------

void Pose(EnemyTask& figure, int row, int column) {
  figure.sprite.graphic = row;
  figure.sprite.anime = column;
}

FigureValues Figure(const char* image, int width, int height, int hitTop, int hitBottom) {
  return {.image = Picture(image),
          .sizeX = width,
          .sizeY = height,
          .hitLeft = width == 64 ? 1 : 32,
          .hitRight = width == 64 ? 31 : 64,
          .hitTop = hitTop,
          .hitBottom = hitBottom,
          .life = 28};
}

void Place(EnemyTask& figure, int x, int y) {
  figure.sprite.x = x;
  figure.sprite.y = y;
  Enemy::SyncPosition(figure);
}

int DirectorCount2(const EnemyTask& figure) {
  const EnemyTask* director = Director(figure);
  // Without a director the answer is -1, which matches neither 2 nor 6, so the figure keeps
  // waiting.
  return director == nullptr ? -1 : director->fields.count2;
}

void Hover(EnemyTask& light, int flag, double amplitude, int particle, ICtxEnemy& ctx) {
  // This is the light's own frame counter, not the director's word of the same name. It drives a
  // bob of 60 frames, half down and half up; an amplitude of 0.2 gives 6 pixels of travel.
  ++light.fields.count2;
  if (flag != 6) light.c_vy = light.fields.count2 % 60 >= 30 ? -amplitude : amplitude;
  if (KitRandom(99) < 10)
    ctx.fireEffects(particle, {light.sprite.x + light.sprite.sizeX / 2, light.sprite.y + light.sprite.sizeY / 2}, 1,
                    0, {});
}

void Warp(EnemyTask& figure, ICtxEnemy& ctx, bool sound) {
  // The effect is centred on the hit box and not on the picture: for a 96-pixel figure with a box
  // from 40 to 95 that is 48 across and 67 down.
  const int x = figure.sprite.x + (figure.c_hit_l + figure.c_hit_r) / 2;
  const int y = figure.sprite.y + (figure.c_hit_u + figure.c_hit_d) / 2;
  ctx.fireEffects(kWarpParticle, {x, y}, 1, 0, {});
  if (sound) Sound::PlayTaskEffect(figure, SoundVariable("data/common/sound/clear_warp.wav"), -1.0f);
}

// 13510 and 13520 leave the same way: a warp, three frames, up and away.
void StepLeaving(EnemyStatic& f, ICtxEnemy& ctx, bool sound) {
  const int count = f.c_count;
  if (f.c_status == 9) {
    if (count == 0) {
      Warp(f, ctx, sound);
      Pose(f, 6, 2);
    }
    if (count == 4) f.sprite.anime = 1;
    if (count == 8) {
      f.sprite.anime = 0;
      f.c_vy = -16.0;
      GoTo(f, 305);
    }
  } else if (f.c_status == 305 && f.sprite.y < 40 - f.sprite.sizeY - Scroll::Y()) {
    f.end(ctx);
  }
}

}  // namespace

KindResult BehaveSecondEpilogueDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  if (director.c_num == 13100) StepWide(director, ctx);
  else StepNarrow(director, ctx);
  if (director.c_status == step) ++director.c_count;
  ApplyCameraStep();
  return KindResult::Served;
}

KindResult BehaveSecondEpiloguePuppet(EnemyStatic& puppet, ICtxEnemy& ctx) {
  if (puppet.c_status == 0) {
    SetUpFigure(puppet, ctx, {});
    puppet.c_NotDeleteF = true;
    return KindResult::Served;
  }
  const EnemyTask* director = Director(puppet);
  if (director == nullptr) return KindResult::Served;
  const int word = director->fields.revcnt;
  // Word 0 is passed over so that it cannot send the puppet back to its set-up.
  if (word != 0 && puppet.c_status != word) GoTo(puppet, word);
  PlayerRecord& player = Player();
  const int count = puppet.c_count;
  switch (puppet.c_status) {
    case 1:
      player.pose = 0;
      player.frame = 0;
      player.vx = 0.0;
      break;
    case 2:
      player.pose = 3;
      player.frame = 0;
      break;
    case 4:
      player.pose = 1;
      player.frame = PingPongFrame(count, 3, 15);
      break;
    case 5:
      player.pose = 1;
      player.frame = PingPongFrame(count, 3, 12);
      break;
    case 31:
      player.pose = 0;
      player.frame = 1;
      player.vx = 0.0;
      break;
    default:
      break;
  }
  ++puppet.c_count;
  // The place is moved after the word has acted, so words 1 and 31 stop the player in the same
  // frame. The directors only change the speeds; this is where they are applied.
  player.x += player.vx;
  player.y += player.vy;
  return KindResult::Served;
}

// Serves the epilogue's figures by kind: the first frame sets up the picture and place, later
// frames run the kind's own steps. The walk is not announced by a word; the figures take it from
// the player's speed being other than zero.
KindResult BehaveSecondEpilogueFigure(EnemyStatic& f, ICtxEnemy& ctx) {
  const PlayerRecord& player = Player();
  const bool moving = player.vx != 0.0;
  if (f.c_status == 0) {
    switch (f.c_num) {
      case 13111:
        SetUpFigure(f, ctx, Figure("data/common/graphic/ed/ed_flight.bmp", 64, 64, 1, 31));
        Enemy::SetDrawMode(f, 1, 1, 0.9f);
        f.c_layer = kOverLayer;
        f.sprite.way = 1;
        Place(f, Numbers::Trunc(player.x) - 35, 266 - player.height);
        break;
      case 13112:
        SetUpFigure(f, ctx, Figure("data/common/graphic/enemy/boss_ysa.bmp", 96, 96, 40, 95));
        f.fields.damageX = 16;
        f.fields.damageY = 32;
        Place(f, 310 - Scroll::XInt(), kCliffFloor - f.sprite.sizeY - Scroll::Y());
        break;
      case 13113:
        SetUpFigure(f, ctx, Figure("data/common/graphic/ed/ed_flight.bmp", 64, 64, 1, 31));
        Enemy::SetDrawMode(f, 1, 1, 0.9f);
        f.c_layer = kOverLayer;
        f.sprite.way = 1;
        Pose(f, 0, 1);
        Place(f, -32 - Scroll::XInt(), 85 - Scroll::Y());
        f.c_vx = 6.0;
        f.c_vy = 1.5;
        break;
      case 13114:
        SetUpFigure(f, ctx,
                    Figure(State().player.kind == PlayerKind::Third ? "data/common/graphic/ed/cliff.bmp"
                                                                    : "data/common/graphic/ed/cliff_yvolde.bmp",
                           640, 480, 40, 95));
        // The cliff starts one picture width to the left of the view, and about 210 frames of
        // camera at 3 pixels bring it in by some 630.
        Place(f, -640 - Scroll::XInt(), -Scroll::Y());
        return KindResult::Served;
      case 13115:
        SetUpFigure(f, ctx, Figure("data/common/graphic/ed/cliff_pirwen.bmp", 96, 96, 40, 95));
        f.sprite.way = 1;
        Place(f, -540 - Scroll::XInt(), 30 - Scroll::Y());
        f.c_vy = 0.2;
        break;
      case 13510:
        SetUpFigure(f, ctx, Figure("data/common/graphic/enemy/boss_welmira_op.bmp", 96, 96, 40, 95));
        f.fields.damageX = 16;
        f.fields.damageY = 32;
        f.sprite.graphic = 6;
        Place(f, Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX / 2 + 440, 40 - f.sprite.sizeY - Scroll::Y());
        f.c_vy = 16.0;
        break;
      default:  // 13520
        SetUpFigure(f, ctx, Figure("data/common/graphic/enemy/boss_ysa.bmp", 96, 96, 40, 95));
        f.fields.damageX = 16;
        f.fields.damageY = 32;
        f.sprite.graphic = 4;
        Place(f, Numbers::Trunc(-Scroll::X()) - f.sprite.sizeX / 2 + 400, kCliffFloor - f.sprite.sizeY - Scroll::Y());
        break;
    }
    return KindResult::Served;
  }
  const int step = f.c_status;
  const int count = f.c_count;
  switch (f.c_num) {
    case 13111:
      if (step == 1) {
        f.sprite.way = player.way;
        if (moving) {
          // The clamp lands on exactly -2.0, so the test below is sure to succeed. From rest this
          // takes about ten frames, and the light then copies the player's speed.
          f.c_vx = std::max(f.c_vx - 0.2, -2.0);
          if (f.c_vx <= -2.0) GoTo(f, 5);
        }
      } else if (step == 5) {
        f.c_vx = player.vx;
      }
      Hover(f, DirectorCount2(f), 0.2, kLightParticle, ctx);
      break;
    case 13112:
      if (step == 1) {
        if (DirectorCount2(f) == 2) f.sprite.way = 1;
        if (moving) GoTo(f, 4);
      } else if (step == 4) {
        f.sprite.way = 0;
        f.c_vx = player.vx;
        Pose(f, 1, PingPongFrame(count, 3, 11));
        // The speed just copied is zero when the player has stopped, so step 5 needs no stop of
        // its own.
        if (!moving) GoTo(f, 5);
      } else if (step == 5) {
        f.sprite.way = 0;
        Pose(f, 0, 0);
      }
      break;
    case 13113:
      if (step == 1 && f.sprite.x > 300) {
        f.c_vy = 0.0;
        GoTo(f, 5);
      } else if (step == 5) {
        // Braking from 6.0 by 0.1 takes about 60 frames and carries the light some 180 pixels
        // further. It then drifts back at 1 pixel a frame for about 110 frames and waits for the
        // walk.
        if (f.c_vx > 0.0) {
          f.c_vx -= 0.1;
        } else {
          f.c_vx = -1.0;
          GoTo(f, 7);
        }
      } else if (step == 7) {
        if (count > 110) f.c_vx = 0.0;
        if (moving) GoTo(f, 4);
      } else if (step == 4) {
        f.c_vx = player.vx;
      }
      ++f.fields.count2;
      // This tests the present status and not the step read at the top, so the bob takes over in
      // the very frame the flight ends.
      if (f.c_status != 1) f.c_vy = f.fields.count2 % 60 >= 30 ? -0.4 : 0.4;
      if (KitRandom(99) < 10)
        ctx.fireEffects(kSparkParticle, {f.sprite.x + f.sprite.sizeX / 2, f.sprite.y + f.sprite.sizeY / 2}, 1, 0, {});
      break;
    case 13114:
      break;  // the cliff only stands there
    case 13115:
      f.sprite.anime = PingPongFrame(count, 3, 12);
      break;
    case 13510:
      if (step == 1 && f.sprite.y >= kCliffFloor - f.sprite.sizeY - Scroll::Y()) {
        f.c_vy = 0.0;
        // The fall goes 16 pixels at a time: from screen y -56 fifteen frames reach 184, past the
        // resting 175, so the figure is put back on the floor.
        Place(f, f.sprite.x, kCliffFloor - f.sprite.sizeY - Scroll::Y());
        GoTo(f, 4);
      } else if (step == 4) {
        if (count == 0) {
          Warp(f, ctx, true);
          f.sprite.anime = 1;
        }
        if (count == 4) f.sprite.anime = 2;
        if (count == 8) {
          Pose(f, 0, 0);
          GoTo(f, 5);
        }
      } else if (step == 5) {
        if (DirectorCount2(f) == 6) GoTo(f, 9);
      } else {
        // A figure still falling in step 1 comes here too, but StepLeaving acts only on steps 9
        // and 305, so nothing happens to it.
        StepLeaving(f, ctx, true);
      }
      break;
    default:  // 13520
      if (step == 1) {
        if (DirectorCount2(f) == 6) GoTo(f, 9);
      } else {
        StepLeaving(f, ctx, false);
      }
      break;
  }
  // StepLeaving may have ended the figure, and this must be reported before its counter is
  // touched.
  if (f.isDead()) return KindResult::Removed;
  // The counter stays put when the step has changed, so cues on count 0, such as the warp, get
  // their frame.
  if (f.c_status == step) ++f.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
