#pragma once
// Character 2's built-in kinds by family; each answers kKilled, kActed or
// kNotListed (see PlayerShotStatic.h) for the kind numbers it owns.

namespace YMB {
class ICtxPlayerShot;
class PlayerShotStatic;
}  // namespace YMB

namespace YMB::ShotKinds::Character2 {

int BehaveIceStream(PlayerShotStatic& shot, ICtxPlayerShot& face);     // 0, 20, 30
int BehaveThrownBlade(PlayerShotStatic& shot, ICtxPlayerShot& face);   // 1, 21, 31
int BehaveRollingFire(PlayerShotStatic& shot, ICtxPlayerShot& face);   // 2, 22, 32
int BehaveBlasts(PlayerShotStatic& shot, ICtxPlayerShot& face);        // 13, 23
int BehaveIceLances(PlayerShotStatic& shot, ICtxPlayerShot& face);     // 4, 104, 24, 34, 44, 114-154
int BehaveSwordWave(PlayerShotStatic& shot, ICtxPlayerShot& face);     // 15, 25
int BehaveTimeStop(PlayerShotStatic& shot, ICtxPlayerShot& face);      // 6
int BehaveCrystals(PlayerShotStatic& shot, ICtxPlayerShot& face);      // 8, 38, 48, 58-108, 208, 218, 228
int BehaveCompanion(PlayerShotStatic& shot, ICtxPlayerShot& face);     // 11, 14
int BehaveSpecialItems(PlayerShotStatic& shot, ICtxPlayerShot& face);  // 19, 110
int BehaveClones(PlayerShotStatic& shot, ICtxPlayerShot& face);        // 7, 17, 27, 37

}  // namespace YMB::ShotKinds::Character2
