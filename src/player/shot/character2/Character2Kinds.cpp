#include "player/shot/character2/Character2Kinds.h"

#include "player/shot/PlayerShotStatic.h"

namespace YMB::ShotKinds {

// Until character 2's kinds are written its shots stand idle at their set-up.
int BehaveCharacter2(PlayerShotStatic&, ICtxPlayerShot&) { return kActed; }

}  // namespace YMB::ShotKinds
