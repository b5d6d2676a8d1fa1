// Kinds 12060, 12070 and 12080: the flight scene's ship and its beams. The
// ship rises into view, then stands while its speed scrolls the sky, shows
// its beam, fades and tells the scene it is over through the stage counter.
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "player/Numbers.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

// The ship's steps.
enum ShipStep : int {
  // The numbers are not in running order. The ship goes 0 set-up, 3 sound, 1 rise, 5 drift, 18
  // ship shows, 19 beam rising, 20 beam lowering, 7 beam off, 4 fade and 9 over, so a new step has
  // to be placed by its GoTo calls and not by its value.
  kShipSetUp = 0,
  kRise = 1,
  kFade = 4,
  kDrift = 5,
  kBeamOff = 7,
  kOver = 9,
  kStartSound = 3,
  kShipShows = 18,
  kBeamRising = 19,
  kBeamLowering = 20,
};
// The ship's mode word, which its beams read.
enum BeamMode : int { kBeamFollows = 1, kBeamLowers = 2, kBeamRises = 5 };

constexpr int kShipLayer = 34;
constexpr int kLowerBeamLayer = 35;
constexpr int kShipStartScreenY = 560;
constexpr int kShipStopScreenY = 170;
constexpr double kRiseSpeed = 3.0;
// The ship's top edge plus 80 has risen past this screen line: it stops.
constexpr double kRiseLine = 250.0;
// The same height, 80 below the ship's top edge, is where both beams keep their fixed point when
// they grow.
constexpr int kRiseProbe = 80;
constexpr double kDriftStep = 0.2;
constexpr int kDriftAccelerating = 100;
constexpr int kDriftBraking = 200;
constexpr int kDriftEnd = 300;
constexpr int kShipShowsFrames = 20;
constexpr int kBeamRisingFrames = 200;
constexpr int kBeamLoweringFrames = 60;
constexpr int kBeamOffFrames = 40;
constexpr int kFadeInFrames = 60;
constexpr int kFadeOutFrom = 100;
constexpr float kFadeInStep = 0.01f;
constexpr float kFadeOutStep = 0.05f;
// The flight scene goes on to the map when the stage counter reads this.
constexpr int kSceneOverCount = 9;

constexpr int kStretchBlend = 1;
constexpr double kStill = 0.0;
constexpr double kBeamLowerSpeed = 1.5;
constexpr int kBeamLoweredBelowShip = 21;
constexpr int kBeamLoweredLeftOfShip = 16;
constexpr int kBeamRisenScreenY = 100;

// The ship starts hidden, centred on screen x 320 and below the visible screen. World position is
// screen position minus scroll, which is why the scroll is subtracted on both axes. It spawns its
// two beams here, and they read their orders from it later.
void SetUpShip(EnemyStatic& ship, ICtxEnemy& ctx) {
  SetUpFigure(ship, ctx,
              {.image = Picture("data/common/graphic/map/zerla_ufo.bmp"),
               .sizeX = 96,
               .sizeY = 96,
               .hitLeft = 32,
               .hitRight = 64,
               .hitTop = 49,
               .hitBottom = 95,
               .life = 28,
               .firstStep = kStartSound});
  ship.c_NotDeleteF = true;
  ship.c_layer = kShipLayer;
  ship.sprite.x = Numbers::Trunc(-Scroll::X()) - ship.sprite.sizeX / 2 + 320;
  ship.sprite.y = kShipStartScreenY - Scroll::Y();
  Enemy::SyncPosition(ship);
  SpawnFigure(ship, ctx, 12070, 0, 0);
  SpawnFigure(ship, ctx, 12080, 0, 0);
  // This word is the only order the beams get: the ship writes it and each beam reads it again
  // every frame through Director.
  ship.fields.revcnt = kBeamFollows;
  State().enemy.events.backgroundOffset = 0;
  ship.sprite.notDraw = 1;
  // Alpha also serves as the beams' scale, so it has to be 1.0 before they first follow the ship,
  // or they would be drawn at the wrong size.
  ship.sprite.alpha = 1.0f;
  ship.c_eventF = true;
}

void Rise(EnemyStatic& ship) {
  ship.c_vy = -kRiseSpeed;
  // The test looks one step of 3 ahead. At screen y 173 it reads 173 + 80 - 3 = 250 and the rise
  // goes on; at 170 it reads 247 and the ship stops.
  if (Scroll::Y() + ship.sprite.y + kRiseProbe - kRiseSpeed >= kRiseLine) return;
  ship.c_vy = 0.0;
  ship.sprite.y = kShipStopScreenY - Scroll::Y();
  // The exact position must follow the integer one, or the next movement would start from the old
  // height.
  ship.c_move_y = ship.sprite.y;
  GoTo(ship, kDrift);
}

// The ship stands; its speed moves the sky instead, in whole pixels a frame.
void Drift(EnemyStatic& ship, ICtxEnemy& ctx) {
  // From here on c_vx is only a number for the sky; without this flag the ship itself would fly
  // off sideways.
  if (ship.c_count == 0) ship.c_NotMoveF = true;
  // Speed grows by 0.2 over counts 0 to 99 to about 20 pixels a frame, holds until 199, then falls
  // back over 200 to 299.
  if (ship.c_count < kDriftAccelerating) ship.c_vx += kDriftStep;
  if (ship.c_count >= kDriftBraking && ship.c_count < kDriftEnd) ship.c_vx -= kDriftStep;
  if (ship.c_count == kDriftEnd) {
    // A hundred additions and subtractions of 0.2 need not cancel exactly in floating point, so
    // the speed is set to zero by hand.
    ship.c_vx = 0.0;
    GoTo(ship, kShipShows);
    return;
  }
  int& offset = State().enemy.events.backgroundOffset;
  // The offset is stored as an integer, so the fraction is dropped each frame and not carried
  // over. With speeds 0.2, 0.4, 0.6 and 0.8 the sky stays at 0, and it first moves when the speed
  // reaches 1.0.
  offset = Numbers::Trunc(offset + ship.c_vx);
  ctx.drawContext().backgroundLayers().flightWrapOffset = offset;
  ++ship.c_count;
}

// The ship is hidden during this step, so its alpha shows only through the beams, which follow and
// scale with it. It climbs from 1.0 to about 1.6 in 60 frames, holds until count 100, then drops
// by 0.05 a frame and reaches zero some 32 frames later.
void Fade(EnemyStatic& ship) {
  if (ship.c_count < kFadeInFrames) ship.sprite.alpha += kFadeInStep;
  if (ship.c_count >= kFadeOutFrom) ship.sprite.alpha -= kFadeOutStep;
  ++ship.c_count;
  if (ship.sprite.alpha <= 0.0f) GoTo(ship, kOver);
}

void StepShip(EnemyStatic& ship, ICtxEnemy& ctx) {
  switch (ship.c_status) {
    case kShipSetUp:
      SetUpShip(ship, ctx);
      break;
    case kStartSound:
      PlaySound("data/common/sound/ufo.wav");
      // The step is set directly here, while the later changes go through GoTo.
      ship.c_status = kRise;
      break;
    case kRise:
      Rise(ship);
      break;
    case kDrift:
      Drift(ship, ctx);
      break;
    case kShipShows:
      if (!WaitFrames(ship, kShipShowsFrames)) break;
      ship.sprite.notDraw = 0;
      // Showing the ship and sending the upper beam up happen in the same frame; the lower beam
      // stops following at this point and keeps its last size and place.
      ship.fields.revcnt = kBeamRises;
      GoTo(ship, kBeamRising);
      break;
    case kBeamRising:
      if (!WaitFrames(ship, kBeamRisingFrames)) break;
      ship.fields.revcnt = kBeamLowers;
      GoTo(ship, kBeamLowering);
      break;
    case kBeamLowering:
      if (!WaitFrames(ship, kBeamLoweringFrames)) break;
      ship.sprite.notDraw = 1;
      ship.fields.revcnt = kBeamFollows;
      GoTo(ship, kBeamOff);
      break;
    case kBeamOff:
      if (WaitFrames(ship, kBeamOffFrames)) GoTo(ship, kFade);
      break;
    case kFade:
      Fade(ship);
      break;
    case kOver:
      // No step leads out of this one, so the counter is written again each frame for as long as
      // the ship exists.
      ctx.stageData().worldFrame = kSceneOverCount;
      break;
    default:
      break;
  }
}

// A beam drawn stretched over its whole picture, grown by the ship's alpha.
void SetUpBeam(EnemyStatic& beam, ICtxEnemy& ctx, const char* picture, int width, int height) {
  SetUpFigure(beam, ctx, {.image = Picture(picture), .sizeX = width, .sizeY = height});
  Enemy::SetStretchDraw(beam, kStretchBlend, 1.0f, width, height);
  beam.c_NotDeleteF = true;
}

void StepUpperBeam(EnemyStatic& beam, const EnemyTask& ship) {
  const double grown = ship.sprite.alpha;
  switch (ship.fields.revcnt) {
    case kBeamFollows:
      beam.sprite.sizeX = Numbers::Trunc(grown * 128);
      beam.sprite.sizeY = Numbers::Trunc(grown * 64);
      // Scaling keeps one point fixed: 48 right of and 80 below the ship's corner. At alpha 1 the
      // beam is 128 by 64 and sits at ship x - 16 and y + 21. At 1.5 it is 192 wide and starts at
      // x - 48, so its middle is still at x + 48.
      beam.sprite.x = Numbers::Trunc(ship.sprite.x + 48 - grown * 64);
      beam.sprite.y = Numbers::Trunc(ship.sprite.y + 80 - grown * 59);
      Enemy::SyncPosition(beam);
      break;
    case kBeamLowers:
      beam.c_vy = kBeamLowerSpeed;
      // While the beam is above its resting place it only gets its speed. Once there it is pinned
      // 16 left of and 21 below the ship's corner, the same spot that following gives at alpha 1,
      // so the two modes agree on where it rests.
      if (beam.sprite.y < ship.sprite.y + kBeamLoweredBelowShip) break;
      beam.c_vy = kStill;
      beam.sprite.x = ship.sprite.x - kBeamLoweredLeftOfShip;
      beam.sprite.y = ship.sprite.y + kBeamLoweredBelowShip;
      Enemy::SyncPosition(beam);
      break;
    case kBeamRises:
      beam.c_vy = -kBeamLowerSpeed;
      if (beam.sprite.y + Scroll::Y() < kBeamRisenScreenY) beam.c_vy = kStill;
      break;
    default:
      break;
  }
}

void StepLowerBeam(EnemyStatic& beam, const EnemyTask& ship) {
  // In the other modes this beam is left untouched, which keeps it at its last size.
  if (ship.fields.revcnt != kBeamFollows) return;
  const double grown = ship.sprite.alpha;
  beam.sprite.sizeX = Numbers::Trunc(grown * 96);
  beam.sprite.sizeY = Numbers::Trunc(grown * 64);
  beam.sprite.x = Numbers::Trunc(ship.sprite.x + 48 - grown * 48);
  // The fixed point is the same as the upper beam's, but it lies 30 of 64 pixels down this
  // picture, so growth spreads both up and down from it.
  beam.sprite.y = Numbers::Trunc(ship.sprite.y + 80 - grown * 30);
  Enemy::SyncPosition(beam);
}

}  // namespace

KindResult BehaveUfo(EnemyStatic& ship, ICtxEnemy& ctx) {
  StepShip(ship, ctx);
  // The ship's lights blink while it shows.
  if (ship.sprite.notDraw == 0) {
    // The lights change cell every 16 frames. count2 is a counter of its own because c_count
    // belongs to the steps.
    ship.sprite.anime = ship.fields.count2 / 16 % 2;
    ++ship.fields.count2;
  }
  return KindResult::Served;
}

KindResult BehaveUfoUpperBeam(EnemyStatic& beam, ICtxEnemy& ctx) {
  if (beam.c_status == 0) {
    SetUpBeam(beam, ctx, "data/common/graphic/map/ufo_up.bmp", 128, 64);
    beam.c_eventF = true;
    return KindResult::Served;
  }
  // Without a director the beam does nothing and keeps its last state. The set-up frame returned
  // earlier, so the ship's mode is first read in a later frame.
  if (const EnemyTask* ship = Director(beam); ship != nullptr && beam.c_status == 1) StepUpperBeam(beam, *ship);
  return KindResult::Served;
}

KindResult BehaveUfoLowerBeam(EnemyStatic& beam, ICtxEnemy& ctx) {
  if (beam.c_status == 0) {
    SetUpBeam(beam, ctx, "data/common/graphic/map/ufo_down.bmp", 96, 64);
    beam.c_layer = kLowerBeamLayer;
    beam.c_eventF = true;
    return KindResult::Served;
  }
  const EnemyTask* ship = Director(beam);
  if (ship == nullptr) return KindResult::Served;
  if (beam.c_status == 1) StepLowerBeam(beam, *ship);
  // The beam's light runs while it follows the ship.
  if (ship->fields.revcnt == kBeamFollows) {
    // Four cells of 8 frames each, a loop of 32 frames that freezes while the ship is in another
    // mode.
    beam.sprite.anime = beam.fields.count2 / 8 % 4;
    ++beam.fields.count2;
  }
  return KindResult::Served;
}

}  // namespace YMB::Event
