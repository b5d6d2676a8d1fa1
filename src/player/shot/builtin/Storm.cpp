// Weapon 7 of characters 0 and 1: the storm. A screen-wide veil that starts
// the stage rain, strikes everything on screen for eight frames and fades.
// While another storm already blows (an enemy's), the stage has no room for
// this one: the weapon gets its cost back and the shot ends unseen.
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"
#include "player/weapon/WeaponRecords.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"

namespace YMB::ShotKinds {

namespace {

constexpr float kFadeStep = 0.025f;
constexpr float kVeil = 0.5f;
constexpr float kRainStopsBelow = 0.4f;
constexpr int kWeapon = 7;
constexpr double kFullEnergy = 28.0;
// The step of a forbidden storm: it gives the cost back on its first acting
// frame, after the attach has spent it, so the refund is whole.
constexpr int kGiveBack = 2;

TaskSystem::Impl* World(ICtxPlayerShot& face) { return dynamic_cast<TaskSystem::Impl*>(&static_cast<ICtx&>(face)); }

bool StormForbidden(ICtxPlayerShot& face) { return static_cast<ICtx&>(face).stageData().gimmicks.storm.on; }

int GiveBack(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (const WeaponRecord* record = Weapons::Find(kWeapon)) {
    double energy = record->energy + record->consum;
    if (energy > kFullEnergy) energy = kFullEnergy;
    SetEnergy(kWeapon, energy);
  }
  return shot.end(face);
}

}  // namespace

void StormDisposed(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_org != 1) return;
  shot.c_org = 0;
  if (TaskSystem::Impl* world = World(face)) Stage::StopRain(*world);
}

int Storm(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    MoveToScreenOrigin(shot);
    PlaceCorner(shot, face, shot.sprite.x, shot.sprite.y, 16, 16, {0, 640, 0, 480}, 0, Picture("fade.bmp"), 0.0);
    shot.c_layer = 66;
    shot.sprite.backEffect = 1;
    shot.sprite.alpha = 0.0f;
    shot.c_NotDeleteF = true;
    shot.c_NoWayF = true;
    if (StormForbidden(face)) {
      shot.sprite.notDraw = 1;
      shot.c_status = kGiveBack;
      shot.c_count = 0;
      return kActed;
    }
    PlaySound(shot, Start::CommonSound::Storm);
    PlayPlayerVoice(23);
    if (TaskSystem::Impl* world = World(face)) Stage::StartRain(*world);
    shot.c_org = 1;  // the rain falls
    BeginActing(shot);
    return kActed;
  }
  if (shot.c_status == kGiveBack) return GiveBack(shot, face);
  MoveToScreenOrigin(shot);
  const int frame = shot.c_count;
  shot.c_attack = frame >= 24 && frame <= 31 ? 12 : 0;
  if (frame <= 50) {
    shot.sprite.alpha += kFadeStep;
    if (shot.sprite.alpha > kVeil) shot.sprite.alpha = kVeil;
  } else if (frame > 81) {
    shot.sprite.alpha -= kFadeStep;
    if (shot.c_org == 1 && shot.sprite.alpha < kRainStopsBelow) {
      shot.c_org = 0;
      if (TaskSystem::Impl* world = World(face)) Stage::StopRain(*world);
    }
    if (shot.sprite.alpha < 0.0f) return shot.end(face);
  }
  return kActed;
}

}  // namespace YMB::ShotKinds
