// Weapon 11: the companion, shared with the other characters; character 2's
// wears its own light and leaves fading lights behind it.
#include "player/shot/builtin/BuiltinKinds.h"
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"

namespace YMB::ShotKinds::Character2 {

namespace {

constexpr int kCompanion = 11;
constexpr int kSequenceCompanion = 14;
constexpr int kLight = 228;
constexpr int kLightEvery = 4;

}  // namespace

int BehaveCompanion(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_num != kCompanion && shot.c_num != kSequenceCompanion) return kNotListed;
  const int answer = ShotKinds::BehaveCompanion(shot, face);
  if (answer != kActed || shot.isDead() || shot.c_status == 0) return answer;
  shot.sprite.picture = Picture(shot.c_num == kCompanion ? "golvand_light.bmp" : "weapon11.bmp");
  if (shot.c_num == kCompanion && shot.c_count % kLightEvery == 1)
    SpawnAtCentre(shot, face, kLight, Const::PRIORITY_NONE);
  return answer;
}

}  // namespace YMB::ShotKinds::Character2
