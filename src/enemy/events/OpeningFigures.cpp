// The opening scene's other figures: the crane that rises from the player
// (16045), the full-screen name pictures (16020, 16021) and the flyer that
// crosses the top of the screen (16030).
#include <algorithm>
#include <span>

#include "app/sound/SoundVoice.h"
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

namespace YMB::Event {
namespace {

// Animates the side figures of the scene, each as its own small state machine. A figure's first
// call, at c_status 0, only sets it up; later calls move it by velocity and frame number and end
// it when it has left the screen or its cue has come. The crane and the winged figure talk with
// their director: they put 5 in their own revcnt when ready and leave when its revival reads 9.
// Positions are in world units, so a place on the screen is set by subtracting the scroll and
// tested by adding it.
constexpr int kTopLayer = 67;
constexpr int kUnderChipLayer = 18;
constexpr int kUnderMiddleLayer = 8;
// The director's revival word sends the crane away.
constexpr int kCraneGoes = 9;
constexpr int kCraneReady = 5;

void PlayAt(const EnemyTask& figure, const char* path) {
  Sound::PlayTaskEffect(figure, SoundVariable(path), -1.0f);
}

void SetUpCrane(EnemyStatic& crane, ICtxEnemy& ctx) {
  SetUpFigure(crane, ctx,
              {.image = Picture("data/common/graphic/enemy/crane.bmp"), .sizeX = 96, .sizeY = 96, .firstStep = 10});
  crane.sprite.way = 1;
  crane.c_NotDeleteF = true;
  crane.c_layer = kTopLayer;
  const PlayerRecord& player = State().player.record;
  // The crane takes the player's place once, at set-up, and does not follow the player afterwards.
  crane.sprite.x = Numbers::Trunc(player.x) - 1;
  crane.sprite.y = Numbers::Trunc(player.y) - 3;
  Enemy::SyncPosition(crane);
}

// Unfolds over six columns, flies up with a cry, then hovers until sent off.
void StepCrane(EnemyStatic& crane, ICtxEnemy& ctx) {
  const int count = crane.c_count;
  switch (crane.c_status) {
    case 10:
      // Counts 0, 4, 8 and so on to 20 give columns 0 to 5; at 12 the crane shows column 3.
      // Between these counts the last column stays.
      if (count <= 20 && count % 4 == 0) crane.sprite.anime = count / 4;
      if (count == 25) crane.sprite.graphic = 1;
      if (count >= 25) crane.sprite.anime = PingPongFrame(count, 2, 10);
      if (count == 40) {
        // Holds for counts 40 to 49, so at 12 pixels a frame the crane climbs about 120 pixels
        // before step 1 takes over.
        crane.c_vy = -12.0;
        PlayAt(crane, "data/common/sound/damage.wav");
        Sound::PlayVoice(SoundVariable("data/voice/ysa/05.wav"), -1, -1.0f);
      }
      if (count >= 50) {
        crane.c_vy = 0.0;
        // The director's step 7 and the Gundhalm portrait both wait for this word.
        crane.fields.revcnt = kCraneReady;
        GoTo(crane, 1);
      }
      break;
    case 1: {
      // Twenty frames down at half a pixel and twenty up make a swing of 10 pixels that returns to
      // its start.
      crane.c_vy = count % 40 < 20 ? 0.5 : -0.5;
      crane.sprite.anime = PingPongFrame(count, 2, 10);
      const EnemyTask* director = Director(crane);
      // Without a director the crane goes on hovering, as nothing else here ends step 1.
      if (director != nullptr && director->fields.revival == kCraneGoes) GoTo(crane, 9);
      break;
    }
    case 9:
      if (count == 10) PlayAt(crane, "data/common/sound/xanthel_charge.wav");
      // The speed grows without a limit: half a pixel a frame at first, 5 pixels by the tenth
      // frame.
      crane.c_vx += 0.5;
      crane.c_vy = 0.0;
      // For a width of 96 this means a left edge beyond screen column 736, a full width past the
      // right border.
      if (crane.sprite.x > 640 - Scroll::X() + crane.sprite.sizeX) {
        crane.end(ctx);
        return;
      }
      break;
    default:
      break;
  }
}

}  // namespace

KindResult BehaveCrane(EnemyStatic& crane, ICtxEnemy& ctx) {
  if (crane.c_status == 0) {
    SetUpCrane(crane, ctx);
    return KindResult::Served;
  }
  const int step = crane.c_status;
  StepCrane(crane, ctx);
  // StepCrane may have ended the crane, so this is checked before the counter is touched and the
  // caller hears of the removal.
  if (crane.isDead()) return KindResult::Removed;
  if (crane.c_status == step) ++crane.c_count;
  return KindResult::Served;
}

KindResult BehaveNamePicture(EnemyStatic& picture, ICtxEnemy& ctx) {
  if (picture.c_status == 0) {
    const bool sound = picture.c_num == 16020;
    SetUpFigure(picture, ctx, {.image = Picture(sound ? "name_sound" : "name_music"), .sizeX = 640, .sizeY = 480});
    picture.c_layer = sound ? kUnderChipLayer : kTopLayer;
    picture.c_eventF = true;
    picture.c_NotDeleteF = true;
    // The left edge starts at screen column 643, just past the right border. Nothing here moves
    // the picture later, so only a change of scroll brings it into view.
    picture.sprite.x = 643 - Scroll::XInt();
    picture.sprite.y = -Scroll::Y();
    Enemy::SyncPosition(picture);
    return KindResult::Served;
  }
  // It goes as the director fades into the room.
  const ITask* parent = ITask::getParent(picture);
  // 22 is the step EnterRoom gives the director, so the two must be renumbered together. A picture
  // without a parent stays.
  if (parent != nullptr && parent->c_status == 22) return picture.end(ctx);
  return KindResult::Served;
}

KindResult BehaveTopFlyer(EnemyStatic& flyer, ICtxEnemy& ctx) {
  if (flyer.c_status == 0) {
    SetUpFigure(flyer, ctx, {.image = Picture("enemy/16030"), .sizeX = 24, .sizeY = 24});
    // The picture is 24 by 24 but drawn at 320 by 320; the start and end tests below still use the
    // small size or the left edge.
    Enemy::SetStretchDraw(flyer, 1, 1.0f, 320, 320);
    flyer.sprite.way = 1;
    flyer.c_NotDeleteF = true;
    flyer.sprite.x = Numbers::Trunc(-Scroll::X()) - flyer.sprite.sizeX;
    flyer.sprite.y = 30 - Scroll::Y();
    Enemy::SyncPosition(flyer);
    Enemy::SetFrontVx(flyer, 3.0);
    flyer.c_layer = kUnderMiddleLayer;
    return KindResult::Served;
  }
  // One counter drives both the bob and the wing frames. The bob is 0.1 pixel a frame for 20
  // frames each way, so 2 pixels in all.
  WrappingInt& wings = flyer.fields.count2;
  flyer.c_vy = wings % 40 < 20 ? 0.1 : -0.1;
  flyer.sprite.graphic = PingPongFrame(wings, 3, 8);
  ++wings;
  if (flyer.sprite.x + Scroll::X() > 640) return flyer.end(ctx);
  return KindResult::Served;
}

namespace {

constexpr int kWingParticle = 403;
constexpr int kSparkParticle = 502;
constexpr int kBottomPriority = 1;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kBounceFloor = 400;

// The lower edge of the whole picture, not of the hit box, as a screen row.
int ScreenBottom(const EnemyTask& figure) { return figure.sprite.y + figure.sprite.sizeY + Scroll::Y(); }

// Falls in step 10, climbs in step 2, hovers in step 1 and flies off in step 9. The velocity set
// at set-up drifts it left until the climb ends.
void StepWinged(EnemyStatic& figure, ICtxEnemy& ctx) {
  const int count = figure.c_count;
  switch (figure.c_status) {
    case 10:
      // From rest the fall gains half a pixel a frame and reaches its limit of 10 after 20 frames.
      figure.c_vy = std::min(figure.c_vy + 0.5, 10.0);
      if (ScreenBottom(figure) > 480) {
        figure.c_vy = 0.0;
        GoTo(figure, 2);
        figure.fields.revcnt = 5;
        std::span<int> voices = Sound::VoiceGroup(11);
        // The first voice of an empty group must not be touched, so the group is tested first.
        if (!voices.empty()) Sound::PlayVoice(&voices[0], -1, -1.0f);
      }
      break;
    case 2:
      // From a lower edge just under row 480 to above row 380 this takes about 17 frames.
      figure.c_vy = -6.0;
      if (ScreenBottom(figure) < 380) {
        figure.c_vx = 0.0;
        GoTo(figure, 1);
      }
      break;
    case 1: {
      figure.c_vy = count % 40 < 20 ? 1.0 : -1.0;
      const EnemyTask* director = Director(figure);
      if (director != nullptr && director->fields.revival == kCraneGoes) {
        GoTo(figure, 9);
        SpawnFigure(figure, ctx, 16051, 102, 188, kBottomPriority);
      }
      break;
    }
    case 9:
      Enemy::SetFrontVx(figure, 6.0);
      figure.c_vy -= 0.2;
      // The caller tests isDead after this, so the figure is not animated once it has ended.
      if (ScreenBottom(figure) < -128) figure.end(ctx);
      break;
    default:
      break;
  }
}

// Here c_count counts landings, not frames, and count2 is 1 from a landing until the next call,
// which launches the shot again.
void Bounce(EnemyStatic& shot) {
  shot.sprite.angle += shot.c_count == 0 ? 1.0f : -0.2f;
  while (shot.sprite.angle < 0.0f) shot.sprite.angle += static_cast<float>(kTwoPi);
  while (shot.sprite.angle > static_cast<float>(kTwoPi)) shot.sprite.angle -= static_cast<float>(kTwoPi);
  if (shot.fields.count2 == 1) {
    shot.fields.count2 = 0;
    double factor = 1.0;
    // The launch shrinks to three quarters with each landing: -3.75 after the first, -2.81 after
    // the second. After the sixth it is about -0.89, weaker than -1, so the shot comes to rest in
    // step 9.
    for (int bounce = 0; bounce < shot.c_count; ++bounce) factor *= 0.75;
    shot.c_vx = -1.0 * factor;
    shot.c_vy = -5.0 * factor;
    if (shot.c_vy > -1.0) {
      shot.c_vx = shot.c_vy = 0.0;
      shot.c_status = 9;
      return;
    }
  }
  shot.c_vy = std::min(shot.c_vy + 0.23, 10.0);
  // Looks one frame ahead with the new speed, so the shot is set on the floor before it can sink
  // below row 400.
  if (shot.sprite.y + shot.c_hit_d + shot.c_vy + Scroll::Y() <= kBounceFloor) return;
  shot.c_vx = shot.c_vy = 0.0;
  shot.setPosition(shot.c_move_x, kBounceFloor - Scroll::Y() - shot.c_hit_d);
  ++shot.c_count;
  shot.fields.count2 = 1;
  PlayAt(shot, "data/sound/enemy/ostrik_scup.wav");
}

}  // namespace

KindResult BehaveWingedFigure(EnemyStatic& figure, ICtxEnemy& ctx) {
  if (figure.c_status == 0) {
    SetUpFigure(figure, ctx,
                {.image = Picture("enemy/16030"),
                 .sizeX = 320,
                 .sizeY = 320,
                 .hitLeft = 128,
                 .hitRight = 188,
                 .hitTop = 126,
                 .hitBottom = 222,
                 .firstStep = 10});
    figure.sprite.way = 0;
    figure.c_NotDeleteF = true;
    // Puts the picture's centre at screen column 552: half of 320 is 160, so the left edge is at
    // 392. The row below sets its lower edge on the top border of the screen.
    figure.sprite.x = Numbers::Trunc(-Scroll::X()) - figure.sprite.sizeX / 2 + 552;
    figure.sprite.y = -(figure.sprite.sizeY + Scroll::Y());
    Enemy::SyncPosition(figure);
    figure.c_vx = -1.5;
    figure.c_vy = 0.0;
    return KindResult::Served;
  }
  const int step = figure.c_status;
  StepWinged(figure, ctx);
  if (figure.isDead()) return KindResult::Removed;
  if (figure.c_status == step) ++figure.c_count;
  // Kept apart from c_count, which starts anew with a step, so the wings beat on evenly through
  // the changes.
  WrappingInt& wings = figure.fields.count2;
  const bool hovering = figure.c_status == 1;
  // Gives a particle every frame while the figure travels, but only every fifth frame while it
  // hovers.
  if (!hovering || wings % 5 == 0)
    ctx.fireEffects(kWingParticle, {figure.sprite.x + 51, figure.sprite.y + 95}, 1, 0, {});
  // Sounds at 8, 40, 72 and so on, once in 32 frames.
  if (wings % 32 == 8) PlayAt(figure, "data/common/sound/wing.wav");
  figure.sprite.graphic = PingPongFrame(wings, 3, 8);
  ++wings;
  return KindResult::Served;
}

KindResult BehaveBouncingShot(EnemyStatic& shot, ICtxEnemy& ctx) {
  if (shot.c_status == 0) {
    SetUpFigure(shot, ctx,
                {.image = Picture("data/common/graphic/enemy/e10700.bmp"),
                 .sizeX = 16,
                 .sizeY = 16,
                 .hitLeft = 5,
                 .hitRight = 11,
                 .hitTop = 5,
                 .hitBottom = 11});
    Enemy::SetDrawMode(shot, 1, static_cast<int>(DrawType::Rotate), 1.0f);
    shot.c_NotDeleteF = true;
    shot.sprite.way = 0;
    shot.c_layer = kTopLayer;
    shot.c_vx = -1.0;
    return KindResult::Served;
  }
  if (shot.c_status == 1) {
    Bounce(shot);
  } else if (shot.c_status == 9) {
    const PlayerRecord& player = State().player.record;
    // At rest the shot waits until the player's middle comes within 16 pixels of its hit box from
    // the left, or is already past it.
    if (player.x + player.width / 2 + 16 >= shot.hitLeft()) {
      PlayAt(shot, "data/sound/enemy/ostrik_scup.wav");
      return shot.end(ctx);
    }
  }
  // The revival field serves as the sparkle's clock. Every 30 frames, in flight or at rest, a
  // random draw decides whether a spark appears.
  int& sparkle = shot.fields.revival;
  if (sparkle % 30 == 0 && KitRandom(99) < 50) {
    const int dx = KitRandom(7);
    const int dy = KitRandom(7);
    ctx.fireEffects(kSparkParticle, {shot.sprite.x + 4 + dx, shot.sprite.y + 4 + dy}, 1, 0, {});
  }
  ++sparkle;
  return KindResult::Served;
}

}  // namespace YMB::Event
