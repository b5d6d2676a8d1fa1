#include "player/shot/character2/Character2Kinds.h"

#include "player/shot/PlayerShotStatic.h"

namespace YMB::ShotKinds {

int BehaveCharacter2(PlayerShotStatic&, ICtxPlayerShot&) { return kNotListed; }

}  // namespace YMB::ShotKinds
