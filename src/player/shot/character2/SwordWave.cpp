// The ice sword wave: a wide wave that glides forward leaving after-images;
// it fades from its 20th frame (its life is this game's own choice).
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kWave = 15;
constexpr int kAfterImage = 25;

constexpr PlayerShotTask::Box kWaveHit{32, 64, 8, 92};
constexpr int kAfterImageEvery = 3;
constexpr int kFadeFrame = 20;

}  // namespace

int BehaveSwordWave(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kWave:
      if (shot.c_status == 0) {
        shot.setUpAtPlayer(face, true, Player().way, 26, 64, 96, 96, kWaveHit, 8, Picture("uba_dm.bmp"), false, true,
                           5.0, 0.0);
        shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
        shot.sprite.blend = 2;
        PlaySound(shot, "dalmuth.wav");
        if (!WeaponDemo()) PlayPlayerVoice(Voices::kWave);
        Step(shot, 1);
        return kActed;
      }
      if (shot.c_count % kAfterImageEvery == 1) SpawnAtCentre(shot, face, kAfterImage, Const::PRIORITY_LOW);
      if (shot.c_count >= kFadeFrame && FadeOut(shot, 0.1f)) return shot.end(face);
      return kActed;
    case kAfterImage:
      if (shot.c_status == 0) {
        // Its drift follows the player's facing: 1 pixel forward or none.
        shot.setUp(face, true, kWaveHit, 0, Picture("uba_dm.bmp"), false, true, Player().way == 1 ? 1.0 : 0.0, 0.0,
                   96, 96);
        shot.sprite.drawType = static_cast<int>(DrawType::Rotate);
        shot.sprite.blend = 2;
        shot.sprite.alpha = 0.5f;
        Step(shot, 1);
        return kActed;
      }
      return FadeOut(shot, 0.05f) ? shot.end(face) : kActed;
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
