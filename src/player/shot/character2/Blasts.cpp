// The blast and its twin: two frost bursts that drift apart for 30 frames,
// stepping their picture every five, then fade.
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kBlast = 13;
constexpr int kTwin = 23;

constexpr int kDriftFrames = 30;
constexpr int kCellFrames = 5;
constexpr double kDrift = 2.0;  // pixels per frame; the twin drifts the other way
constexpr int kVoiceChance = 30;

// Both bursts share this set-up. The Step to 1 takes the shot out of status 0, so it is not set up
// again, and starts the drift count at 0.
void SetUpBlast(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.setUp(face, false, {16, 48, 16, 48}, 4, Picture("vd.bmp"), false, true, 0.0, 0.0, 96, 96);
  shot.sprite.alpha = 1.0f;
  shot.sprite.blend = 1;
  shot.sprite.drawType = static_cast<int>(DrawType::Stretch);
  Step(shot, 1);
}

// Counts 0 to 29 show cells 0 to 5 (29 / 5 = 5). From count 30 the burst stands still on cell 1
// and loses 0.1 alpha a call, so from 1.0 it lasts about ten calls more.
int ActBlast(PlayerShotStatic& shot, ICtxPlayerShot& face, double drift) {
  if (shot.c_count < kDriftFrames) {
    shot.c_vx = drift;
    shot.sprite.anime = shot.c_count / kCellFrames;
    return kActed;
  }
  shot.c_vx = 0.0;
  shot.sprite.anime = 1;
  return FadeOut(shot, 0.1f) ? shot.end(face) : kActed;
}

}  // namespace

int BehaveBlasts(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kBlast:
      if (shot.c_status == 0) {
        SetUpBlast(shot, face);
        PlaySound(shot, "power35.wav");
        // Chance stands first, so its random number is drawn in the weapon demo too.
        if (Chance(kVoiceChance) && !WeaponDemo()) PlayPlayerVoice(Voices::kBlast + KitRandom(1));
        // Made after the set-up, since the centre is worked out from the 96-pixel box. The twin's
        // own case spawns nothing, which stops the chain at two.
        SpawnAtCentre(shot, face, kTwin, Const::PRIORITY_NONE);
        return kActed;
      }
      return ActBlast(shot, face, -kDrift);
    case kTwin:
      if (shot.c_status == 0) {
        SetUpBlast(shot, face);
        return kActed;
      }
      return ActBlast(shot, face, kDrift);
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
