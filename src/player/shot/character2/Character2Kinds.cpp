/*
 * Finds the code for a character-2 shot by offering it to one family after another until one
 * claims its kind number.
 */
#include "player/shot/character2/Character2Kinds.h"

#include "player/shot/PlayerShotStatic.h"
#include "player/shot/character2/Families.h"

namespace YMB::ShotKinds {

int BehaveCharacter2(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  using Family = int (*)(PlayerShotStatic&, ICtxPlayerShot&);
  // Each family answers kNotListed for the numbers it does not own.
  static constexpr Family kFamilies[] = {
      Character2::BehaveIceStream, Character2::BehaveThrownBlade, Character2::BehaveRollingFire,
      Character2::BehaveBlasts,    Character2::BehaveIceLances,   Character2::BehaveSwordWave,
      Character2::BehaveTimeStop,  Character2::BehaveCrystals,    Character2::BehaveCompanion,
      Character2::BehaveSpecialItems, Character2::BehaveClones,
  };
  // The first answer other than kNotListed wins and later families are not asked, so a family has
  // to refuse a foreign number before it changes the shot.
  for (Family family : kFamilies) {
    const int answer = family(shot, face);
    if (answer != kNotListed) return answer;
  }
  return kNotListed;
}

}  // namespace YMB::ShotKinds
