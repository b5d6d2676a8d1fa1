#include "player/shot/builtin/BuiltinKinds.h"

#include "player/shot/PlayerShotStatic.h"

namespace YMB::ShotKinds {

int BehaveKinds(PlayerShotStatic&, ICtxPlayerShot&) { return kNotListed; }

int BehaveSpecialKinds(PlayerShotStatic&, ICtxPlayerShot&) { return kNotListed; }

int BehaveCompanion(PlayerShotStatic&, ICtxPlayerShot&) { return kNotListed; }

}  // namespace YMB::ShotKinds
