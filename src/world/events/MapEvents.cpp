// The map event cells: codes written into map layers 5 to 7 (value / 1000),
// handled every frame for the cells around the view.
#include <algorithm>

#include "app/state/GameState.h"
#include "app/draw/Graphic.h"
#include "app/sound/Sound.h"
#include "platform/Kit.h"
#include "world/Scroll.h"
#include "app/state/Square.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"
#include "world/effects/StageSounds.h"
#include "world/events/StageEvents.h"

namespace YMB::Stage {
namespace {

constexpr int kCell = 32;
constexpr int kFlipShift = 49;
constexpr int kTouchParticles = 10;
constexpr int kTouchKindNormal = 19;
constexpr int kTouchKindReversed = 53;
constexpr float kOverlayFadeCap = 0.999999f;
constexpr int kShortLockValue = 5;

// The sounds of these events are this game's own choice; the stage preload
// loads them when the map holds their events.
constexpr char kContactSound200[] = "data/common/sound/switch_on.wav";
constexpr char kContactSound201[] = "data/common/sound/switch_off.wav";
constexpr char kEventLoopSound[] = "data/common/sound/event_loop.wav";
constexpr char kFlipSound[] = "data/common/sound/gravity.wav";
constexpr char kIgnitionSound[] = "data/common/sound/ignition.wav";

// The player's hit box in world pixels. The record keeps the box of the
// upright pose; under reversed gravity its vertical pair is mirrored here,
// as every other reader of the player's box does.
Square PlayerHitBox() {
  const PlayerRecord& record = State().player.record;
  const int x = static_cast<int>(record.x);
  const int y = static_cast<int>(record.y);
  if (record.reversedGravityF)
    return {x + record.hitLeft, y + record.height - record.hitBottom, x + record.hitRight, y + record.height - record.hitTop};
  return {x + record.hitLeft, y + record.hitTop, x + record.hitRight, y + record.hitBottom};
}
Square CellPart(int column, int row, int from, int to) {
  return {column * kCell + from, row * kCell + from, column * kCell + to, row * kCell + to};
}
bool PlayerOverlaps(const Square& rect) { return Overlaps(PlayerHitBox(), rect); }

// The whole player box covers the cell's centre pixel pair.
bool OverlapsCellCentre(int column, int row) { return PlayerOverlaps(CellPart(column, row, 15, 17)); }

bool CellOnScreen(int column, int row) {
  const long long left = static_cast<long long>(column) * kCell + Scroll::XInt();
  const long long top = static_cast<long long>(row) * kCell + Scroll::Y();
  return left + kCell > 0 && left <= 640 && top + kCell > 0 && top <= 480;
}

void Flip(int column, int row, bool down) {
  PlayerRecord& record = State().player.record;
  if (record.life <= 0 || record.reversedGravityF != !down) return;
  if (!CellOnScreen(column, row) || !OverlapsCellCentre(column, row)) return;
  PlayOnce(kFlipSound);
  // The shift keeps the box where it was as the pose turns over: the box is
  // mirrored from the gravity flag, not stored mirrored (that would turn it
  // twice and stand the player inside the floor).
  record.y += down ? kFlipShift : -kFlipShift;
  record.reversedGravityF = down;
  if (record.moveState != Player::MoveState::Rising) {
    record.moveState = Player::MoveState::Airborne;
    record.fallStartF = true;
  }
}

void TouchParticles(TaskSystem::Impl& world, int column, int row) {
  StageEventState& events = world.stageData().events;
  if (events.touchFrame == world.stageData().worldFrame) return;
  if (!PlayerOverlaps(CellPart(column, row, 8, 24))) return;
  events.touchFrame = world.stageData().worldFrame;
  const PlayerRecord& record = State().player.record;
  const bool reversed = record.reversedGravityF;
  const int centre = static_cast<int>(record.x) + record.width / 2;
  const int feet = static_cast<int>(record.y) + (reversed ? record.height - record.hitBottom : record.hitBottom);
  for (int n = 0; n < kTouchParticles; ++n) {
    const int x = centre - 8 + KitRandom(15);
    world.fireEffects(reversed ? kTouchKindReversed : kTouchKindNormal, {x, feet}, 1, record.way + 10, {});
  }
}

void Ignition(TaskSystem::Impl& world, int column, int row) {
  if (!OverlapsCellCentre(column, row)) return;
  StageGimmicks& g = world.stageData().gimmicks;
  if (!g.lightning.ignitionOn) {
    g.fire.burning.here = true;
    g.fire.level = 0.0f;
    world.stageData().drawFields.whiteFlash = 1.0f;  // the map effects flash white
    if (State().stage.timeStopped == 0) {
      StartLoopedSound(kFireLoopSound, 0.4f, 0.02f);
      PlayOnce(kIgnitionSound);
    }
  }
  g.lightning.ignitionOn = true;
  g.fire.lit = true;
}

}  // namespace

void HandleEventCell(TaskSystem::Impl& world, int code, int column, int row) {
  StageGimmicks& g = world.stageData().gimmicks;
  StageEventState& events = world.stageData().events;
  switch (code) {
    case 101:
      if (g.rain.on) g.rain.here = true;
      break;
    case 102:
      g.rain.here = false;
      break;
    case 107:
    case 220: {
      if (world.isScrolling()) break;
      // The player's overlay fade: it only rises here, the player's own
      // fades (a death, a transition) take it down.
      PlayerRecord& player = State().player.record;
      const float screenX = static_cast<float>(player.x + Scroll::X());
      player.overlayFade = std::min(std::max(player.overlayFade, screenX / 500.0f), kOverlayFadeCap);
      break;
    }
    case 108: {
      if (world.isScrolling()) break;
      BackgroundLayer& shortLayer = world.backgroundLayers().shortLayer;
      if (shortLayer.id == 0) break;
      shortLayer.id = 0;
      shortLayer.incomingId.fill(0);
      g.mapSwitches.shortLock = kShortLockValue;
      break;
    }
    case 150:
      if (!g.rain.on) {
        StartRainField(world);
        g.rain.on = true;
        // Only the chip set that uses rain preloads its drop; another
        // stage's rain room loads it then.
        if (world.stagePictures().rainDrop == -1)
          Graphic::Load("data/common/graphic/effect/rain_blood.bmp", &world.stagePictures().rainDrop);
      }
      break;
    case 200:
    case 201:
      if (PlayerOverlaps(CellPart(column, row, 0, kCell))) {
        if (!g.mapSwitches.contact) PlayOnce(code == 200 ? kContactSound200 : kContactSound201);
        g.mapSwitches.contact = true;
      } else {
        g.mapSwitches.contact = false;
      }
      break;
    case 210:
      if (!events.eventSoundOn) {
        int& variable = Loaded(kEventLoopSound);
        Sound::PlayEffectLoop(-1, &variable, 0.5f);
        events.eventSoundOn = true;
      }
      break;
    case 211:
      if (events.eventSoundOn) {
        FadeOutSound(kEventLoopSound, 0.02f);
        events.eventSoundOn = false;
      }
      break;
    case 300:
    case 301:
      Flip(column, row, code == 300);
      TouchParticles(world, column, row);
      break;
    case 400:
    case 401:
      if (code == 400 && State().player.record.reversedGravityF) break;
      if (OverlapsCellCentre(column, row)) (code == 400 ? events.flag400 : events.flag401) = true;
      break;
    case 500:
      Ignition(world, column, row);
      break;
    case 1000:
      if (State().stage.gameMode == GameMode::Ready) StopMusic();
      break;
    case 1001:
      if (world.isScrolling()) Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.02f);
      break;
    case 1002:
      world.stageData().bossRoomF = true;
      if (!world.isScrolling() && std::all_of(g.mapSwitches.switches.begin(), g.mapSwitches.switches.end(), [](bool on) { return on; })) {
        State().stage.drawValues.scrollY -= 512;
        State().player.record.y += 512;
        world.refreshBackground(0, true);
      }
      break;
    case 1010:
      world.stageData().setVerticalSection(false);
      break;
    default:
      break;
  }
}

}  // namespace YMB::Stage
