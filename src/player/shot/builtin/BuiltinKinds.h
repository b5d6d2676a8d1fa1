#pragma once
// The built-in shot kinds of player kinds 0 and 1, and the special kinds
// (the special items 9 and 10, the weapon-11 companion 11 and its variants
// 13 and 14) that every character shares. Each answers kKilled, kActed or
// kNotListed (see PlayerShotStatic.h).

namespace YMB {
class ICtxPlayerShot;
class PlayerShotStatic;
}  // namespace YMB

namespace YMB::ShotKinds {

int BehaveKinds(PlayerShotStatic& shot, ICtxPlayerShot& face);
int BehaveSpecialKinds(PlayerShotStatic& shot, ICtxPlayerShot& face);
// The companion kinds 11, 13 and 14 alone (character 2 reuses them).
int BehaveCompanion(PlayerShotStatic& shot, ICtxPlayerShot& face);
// A kind's last word when its shot leaves the world, however it ends (a
// room transition kills shots that cannot scroll along).
void KindDisposed(PlayerShotStatic& shot, ICtxPlayerShot& face);

}  // namespace YMB::ShotKinds
