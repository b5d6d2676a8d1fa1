// The two special items the character's item weapons drop: the coil, which
// bounces on the floor, and the jet, which hops forward. Both are this game's
// own design within their set-up values: they live 180 frames, then fade.
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kCoil = 19;
constexpr int kJet = 110;

constexpr int kLifeFrames = 180;
constexpr double kCoilBounce = -6.0;
constexpr double kJetSpeed = 3.0;
constexpr double kJetHop = -4.0;

int Act(PlayerShotStatic& shot, ICtxPlayerShot& face, double bounce) {
  if (shot.c_NotDeleteF && shot.isFarOffScreen()) return shot.end(face);
  if (!shot.c_jump) shot.c_vy = bounce;  // landed last step
  if (shot.c_num == kJet) shot.setFrontVx(kJetSpeed);
  if (shot.c_count >= kLifeFrames && FadeOut(shot, 0.05f)) return shot.end(face);
  return kActed;
}

}  // namespace

int BehaveSpecialItems(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kCoil:
      if (shot.c_status == 0) {
        shot.setUp(face, true, {16, 48, 16, 63}, 4, Picture("golvands_coil.bmp"), true, false, 0.0, 0.0, 64, 64);
        Step(shot, 1);
        return kActed;
      }
      return Act(shot, face, kCoilBounce);
    case kJet:
      if (shot.c_status == 0) {
        shot.setUp(face, true, {16, 48, 16, 64}, 4, Picture("golvands_jet.bmp"), true, false, kJetSpeed, 0.0, 64, 64);
        shot.sprite.anime = 3;
        shot.sprite.blend = 1;
        shot.c_NotDeleteF = true;
        Step(shot, 1);
        return kActed;
      }
      return Act(shot, face, kJetHop);
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
