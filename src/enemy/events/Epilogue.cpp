// The epilogue: director 15000 lets the castle (16 strips, 15020 to 15035)
// flash, sink and vanish, shows the ruin, and ends the scene through the
// event lock. Its flying figure (15010), the changing figure (15050) and the
// picture band (15060) are run here for whoever creates them.
#include <algorithm>

#include "app/FrameTiming.h"
#include "app/Random.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "enemy/events/Parallax.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

constexpr int kFirstStrip = 15020;
constexpr int kStripCount = 16;
constexpr int kRuin = 15040;
// The director, the strips and the ruin are all placed from this one corner, less the scroll, so
// they share the same spot. The 16 strips of 16 pixels span the same 256 pixels as the ruin.
constexpr int kCastleX = 335;
constexpr int kCastleY = 110;
constexpr int kLowPriority = 6;
constexpr int kBottomPriority = 1;
constexpr int kUnderLayer = 35;
constexpr int kDebrisParticle = 503;
// The director's revival word: the castle is gone.
constexpr int kCastleGone = 9;
// Strips flash while their count is below this. It also goes into their count2, which holds them
// in step 1 up to and including count 200.
constexpr int kFlashFrames = 200;

struct TextAt {
  int frame;
  int kind;
};
// The frames are counts within director step 14 and are matched by equality, so a text appears
// only when the count passes through its exact value. The step ends at 5601, so an entry beyond
// that would not be reached.
constexpr TextAt kRollTexts[] = {{400, 13020},  {800, 13030},  {1200, 13021}, {1600, 13031}, {2000, 13022},
                                 {2400, 13030}, {2800, 13023}, {3200, 13031}, {3600, 13024}, {4000, 13030}};

void PlayAt(const EnemyTask& task, const char* path, float volume = -1.0f) {
  Sound::PlayTaskEffect(task, SoundVariable(path), volume);
}

// Runs one step on the count read at entry; the caller raises the count afterwards. The timed path
// is 1, 2, 9, 13, then 14, 15, 305. Step 13 has no exit in this function, and 305 has no case, so
// the director rests there.
void StepDirector(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  int& lock = State().player.record.controlStop;
  switch (d.c_status) {
    case 0:
      SetUpFigure(d, ctx, {.sizeX = 256, .sizeY = 160});
      d.c_NotDeleteF = true;
      d.sprite.notDraw = 1;
      d.fields.revcnt = 0;
      // The strips compare this field with kCastleGone, so it has to be cleared before they are
      // spawned.
      d.fields.revival = 0;
      d.sprite.x = kCastleX - Scroll::XInt();
      d.sprite.y = kCastleY - Scroll::Y();
      Enemy::SyncPosition(d);
      for (int i = 0; i < kStripCount; ++i) SpawnFigure(d, ctx, kFirstStrip + i, 0, 0, kLowPriority);
      return;
    case 1:
      if (count > 200) GoTo(d, 2);
      return;
    case 2:
      // Counts 0 to 200 give eleven sounds, 20 frames apart; the step is left at 201.
      if (count % 20 == 0) PlayAt(d, "data/common/sound/block_fall.wav", 0.5f);
      if (count > 200) GoTo(d, 9);
      return;
    case 9:
      if (count == 0) {
        PlayAt(d, "data/common/sound/burn.wav");
        // Each strip polls for this value in its own step 2 and ends itself on seeing it.
        d.fields.revival = kCastleGone;
      }
      if (count > 150) GoTo(d, 13);
      return;
    case 13:
      // The lock is a reference into the player record, so controlStop grows by one on each frame
      // spent here.
      ++lock;
      return;
    case 14: {
      for (const TextAt& text : kRollTexts)
        if (text.frame == count) SpawnFigure(d, ctx, text.kind, 0, 0, kBottomPriority);
      float& roll = ctx.stageData().particleValues.rollSpeed;
      if (count >= 401) {
        // The cap is 2 up to count 800, 3 up to 2800 and 4 after that. At 0.002 a frame a gain of
        // 1.0 takes 500 frames, so the speed climbs gently, while a value above the cap is cut to
        // it at once.
        const float cap = count < 801 ? 2.0f : count < 2801 ? 3.0f : 4.0f;
        roll = std::min(roll + 0.002f, cap);
      }
      if (count > 5600) GoTo(d, 15);
      return;
    }
    case 15:
      GoTo(d, 305);
      // Assigns instead of adding, so whatever step 13 added up is replaced by exactly 1.
      lock = 1;
      return;
    default:
      return;
  }
}

// Two pieces of debris from the strip's foot (`lift` pixels higher).
void Crumble(EnemyTask& strip, ICtxEnemy& ctx, int lift) {
  for (int offset : {0, 8}) {
    // The two draws are separate statements because C++ leaves the order of call arguments
    // unspecified. With y 110, height 160, lift 10, offset 8 and rise 5, the piece starts at y
    // 247.
    const int rise = KitRandom(31);
    const int parameter = KitRandom(2);
    ctx.fireEffects(kDebrisParticle,
                    {strip.sprite.x + 8, strip.sprite.y + strip.sprite.sizeY - offset - rise - lift}, 1, parameter,
                    {});
  }
}

// Unlike the director, a strip raises its own count inside each step. It passes from 3 to 1,
// flashes, then sinks in 2 until the director's signal ends it.
void StepStrip(EnemyStatic& strip, ICtxEnemy& ctx) {
  const int count = strip.c_count;
  switch (strip.c_status) {
    case 3:
      GoTo(strip, 1);
      return;
    case 1: {
      const int period = System::BlinkPeriod();
      // Blend 2 covers the first part of each 30 counts: a period of 10 gives 2 on counts 0 to 9
      // and 1 on 10 to 29. Count 200 then forces 1, so the strip does not start sinking in the
      // flashing blend.
      if (count < kFlashFrames) strip.sprite.blend = count % 30 < period ? 2 : 1;
      if (count == kFlashFrames) strip.sprite.blend = 1;
      if (count <= strip.fields.count2) {
        ++strip.c_count;
        return;
      }
      GoTo(strip, 2);
      Crumble(strip, ctx, 10);
      return;
    }
    case 2: {
      const EnemyTask* director = Director(strip);
      // Tested before the sinking, so the strip ends at whatever height is left. The director's
      // step 2 lasts about 200 frames, so roughly 100 of the 160 rows have sunk by then.
      if (director != nullptr && director->fields.revival == kCastleGone) {
        Crumble(strip, ctx, 0);
        strip.end(ctx);
        return;
      }
      // The random number is drawn only on every fifth count and with a director present, because
      // && stops early.
      if (director != nullptr && count % 5 == 0 && System::RandomInt(100) < 20)
        ctx.fireEffects(kDebrisParticle, {strip.sprite.x + 8, strip.sprite.y + strip.sprite.sizeY}, 1,
                        System::RandomInt(2), {});
      if (strip.sprite.sizeY >= 1) {
        // Shakes the strip between -1 on even counts and 2 on odd ones.
        strip.sprite.shiftX = count % 2 * 3 - 1;
        // One row goes every second frame while c_move_y grows by one; all 160 rows would take
        // counts 0 to 318.
        if (count % 2 == 0) {
          strip.c_move_y += 1;
          --strip.sprite.sizeY;
        }
        if (strip.sprite.sizeY == 0) strip.sprite.notDraw = 1;
      }
      ++strip.c_count;
      return;
    }
    default:
      return;
  }
}

}  // namespace

KindResult BehaveEpilogueDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  StepDirector(director, ctx);
  // On a step change the count is left as GoTo set it. Steps 2 and 9 need to see count 0 for their
  // first sound.
  if (director.c_status == step) ++director.c_count;
  ApplyCameraStep();
  return KindResult::Served;
}

KindResult BehaveCastleStrip(EnemyStatic& strip, ICtxEnemy& ctx) {
  // The column selects both the slice of the sheet and its place: number 15023 is column 3, at 335
  // + 48 = 383 before the scroll.
  const int column = strip.c_num - kFirstStrip;
  if (strip.c_status == 0) {
    SetUpFigure(strip, ctx,
                {.image = Picture("data/common/graphic/ed/castle.bmp"),
                 .sizeX = 16,
                 .sizeY = 160,
                 .column = column,
                 .firstStep = 3});
    Enemy::SetDrawMode(strip, 1, 1, 1.0f);
    strip.c_NotDeleteF = true;
    strip.sprite.x = kCastleX + 16 * column - Scroll::XInt();
    strip.sprite.y = kCastleY - Scroll::Y();
    Enemy::SyncPosition(strip);
    strip.c_layer = kUnderLayer;
    strip.fields.count2 = kFlashFrames;
    // Only the first strip does this, so the castle gets a single ruin, which watches that strip
    // as its parent.
    if (strip.c_num == kFirstStrip) SpawnFigure(strip, ctx, kRuin, 0, 0, kBottomPriority);
    StartParallax(strip);
    // A column the castle sheet does not have is not drawn.
    if ((column + 1) * strip.sprite.sizeX > SizeOf(strip.sprite.picture).width) strip.sprite.notDraw = 1;
    return KindResult::Served;
  }
  StepStrip(strip, ctx);
  // A strip that ended itself must be reported as removed and must not go on to the parallax step.
  if (strip.isDead()) return KindResult::Removed;
  StepParallax(strip);
  return KindResult::Served;
}

KindResult BehaveRuin(EnemyStatic& ruin, ICtxEnemy& ctx) {
  if (ruin.c_status == 0) {
    SetUpFigure(ruin, ctx, {.image = Picture("data/common/graphic/ed/ruin.bmp"), .sizeX = 256, .sizeY = 160});
    Enemy::SetDrawMode(ruin, 1, 1, 0.0f);
    ruin.c_NotDeleteF = true;
    ruin.sprite.x = kCastleX - Scroll::XInt();
    ruin.sprite.y = kCastleY - Scroll::Y();
    Enemy::SyncPosition(ruin);
    StartParallax(ruin);
    return KindResult::Served;
  }
  if (ruin.c_status == 1) {
    // A null or dead parent keeps the ruin waiting in step 1. Once the fade has begun, the strip
    // is no longer consulted.
    const ITask* strip = ITask::getParent(ruin);
    if (strip != nullptr && !strip->isDead() && strip->c_status == 2) GoTo(ruin, 2);
  } else if (ruin.c_status == 2) {
    // From an alpha of 0 this takes about 20 frames; the clamp absorbs the rounding of repeated
    // float additions.
    ruin.sprite.alpha += 0.05f;
    if (ruin.sprite.alpha >= 1.0f) {
      ruin.sprite.alpha = 1.0f;
      GoTo(ruin, 9);
    }
  }
  StepParallax(ruin);
  return KindResult::Served;
}

KindResult BehaveEpilogueFlyer(EnemyStatic& flyer, ICtxEnemy& ctx) {
  if (flyer.c_status == 0) {
    SetUpFigure(flyer, ctx,
                {.image = Picture("data/common/graphic/enemy/e12500.bmp"), .sizeX = 4, .sizeY = 4, .firstStep = 18});
    Enemy::SetStretchDraw(flyer, 1, 1.0f, 96, 96);
    flyer.c_NotDeleteF = true;
    flyer.sprite.x = Numbers::Trunc(-Scroll::X()) - flyer.sprite.sizeX / 2 + 464;
    flyer.sprite.y = 164 - flyer.sprite.sizeY / 2 - Scroll::Y();
    Enemy::SyncPosition(flyer);
    StartParallax(flyer);
    return KindResult::Served;
  }
  const int count = flyer.c_count;
  const int step = flyer.c_status;
  if (step == 18) {
    flyer.c_vy = -0.6;
    flyer.c_vx = count % 40 < 20 ? 0.6 : -0.6;
    if (count > 200) GoTo(flyer, 19);
  } else if (step == 19) {
    flyer.c_vx = 0.6;
    // Twenty frames at 0.3 and twenty at -0.9 average -0.3, so the figure still climbs in waves
    // while drifting right. In step 18 the sideways speeds cancel out over 40 frames instead.
    flyer.c_vy = count % 40 < 20 ? 0.3 : -0.9;
    if (count > 200) GoTo(flyer, 18);
  }
  if (flyer.c_status == step) ++flyer.c_count;
  StepParallax(flyer);
  // Adding the scroll back gives screen coordinates. The figure ends only when its whole box is
  // outside 640 by 480.
  const int screenX = flyer.sprite.x + Numbers::Trunc(Scroll::X());
  const int screenY = flyer.sprite.y + Scroll::Y();
  if (screenX + flyer.sprite.sizeX <= 0 || screenX >= 640 || screenY + flyer.sprite.sizeY <= 0 || screenY >= 480)
    return flyer.end(ctx);
  return KindResult::Served;
}

// Only steps 6 and 28 raise the count; the others wait on a position or on the director.
KindResult BehaveChangingFigure(EnemyStatic& figure, ICtxEnemy& ctx) {
  const int count = figure.c_count;
  switch (figure.c_status) {
    case 0:
      SetUpFigure(figure, ctx,
                  {.image = Picture("data/common/graphic/player/ombrea.bmp"),
                   .sizeX = 96,
                   .sizeY = 96,
                   .hitLeft = 32,
                   .hitRight = 64,
                   .hitTop = 49,
                   .hitBottom = 95,
                   .life = 28,
                   .row = 7});
      figure.c_NotDeleteF = true;
      figure.sprite.x = -150 - figure.sprite.sizeX;
      figure.sprite.y = -figure.sprite.sizeY;
      Enemy::SyncPosition(figure);
      return KindResult::Served;
    case 1:
      // The start x is -150 - 96 = -246, so the wait ends once the scroll reaches 230.
      if (figure.sprite.x + 16 + Scroll::X() >= 0) {
        figure.c_vy = 16.0;
        GoTo(figure, 2);
      }
      return KindResult::Served;
    case 2:
      // Looks one frame of fall ahead so the figure cannot pass the ground, then snaps to it. With
      // height 96 and c_hit_d 95 it lands at y 155, and the test already holds from y 139.
      if (figure.sprite.y + figure.c_hit_d + figure.c_vy >= 346 - figure.sprite.sizeY) {
        figure.c_vy = 0.0;
        figure.sprite.y = 346 - figure.sprite.sizeY - figure.c_hit_d;
        Enemy::SyncPosition(figure);
        GoTo(figure, 6);
      }
      return KindResult::Served;
    case 6:
      if (count == 0) {
        ctx.fireHitSpark(figure);
        PlaySound("data/common/sound/clear_warp.wav");
      }
      // Integer division shows 1 on counts 0 to 3 and 2 on counts 4 to 7, before the picture is
      // swapped at 8.
      if (count < 8) figure.sprite.anime = count / 4 + 1;
      if (count == 8) {
        figure.sprite.graphic = 0;
        figure.sprite.anime = 0;
        figure.sprite.picture = Picture("data/common/graphic/enemy/boss_ysa.bmp");
        figure.sprite.shiftY = 4;
        GoTo(figure, 22);
        return KindResult::Served;
      }
      ++figure.c_count;
      return KindResult::Served;
    case 22: {
      const EnemyTask* director = Director(figure);
      // Without a director the figure stays in this step.
      if (director != nullptr && director->c_status == 14) GoTo(figure, 28);
      return KindResult::Served;
    }
    case 28:
      figure.sprite.anime = count / 8 % 2;
      ++figure.c_count;
      return KindResult::Served;
    default:
      return KindResult::Served;
  }
}

KindResult BehavePictureBand(EnemyStatic& band, ICtxEnemy& ctx) {
  // The band is set up once and then left alone, which relies on SetUpFigure leaving a status
  // other than 0.
  if (band.c_status != 0) return KindResult::Served;
  SetUpFigure(band, ctx,
              {.image = Picture("long_background"),
               .sizeX = 384,
               .sizeY = 160,
               .hitRight = 384,
               .hitTop = 25,
               .hitBottom = 160,
               .life = 28});
  band.c_NotDeleteF = true;
  // The right edge starts at x 0 and the bottom edge at 480, so y is 320; the scroll is not taken
  // off.
  band.sprite.x = -band.sprite.sizeX;
  band.sprite.y = 480 - band.sprite.sizeY;
  Enemy::SyncPosition(band);
  band.c_layer = kUnderLayer;
  return KindResult::Served;
}

}  // namespace YMB::Event
