#pragma once
// The families of built-in kinds, one file each; BuiltinKinds.cpp sends each
// kind number to its family. Every function answers kKilled or kActed.

namespace YMB {
class ICtxPlayerShot;
class PlayerShotStatic;
}  // namespace YMB

namespace YMB::ShotKinds {

int NormalShot(PlayerShotStatic& shot, ICtxPlayerShot& face);      // 0, 99, 100, 120, 130
int IceStream(PlayerShotStatic& shot, ICtxPlayerShot& face);       // 1, 31
int Bomb(PlayerShotStatic& shot, ICtxPlayerShot& face);            // 2, 32, 42, 102, 132, 142
int Fountain(PlayerShotStatic& shot, ICtxPlayerShot& face);        // 3, 33..73, 103
int EightWay(PlayerShotStatic& shot, ICtxPlayerShot& face);        // 4, 104, 134
int SwordWave(PlayerShotStatic& shot, ICtxPlayerShot& face);       // 5, 35, 45, 105
int TimeStop(PlayerShotStatic& shot, ICtxPlayerShot& face);        // 6
int Storm(PlayerShotStatic& shot, ICtxPlayerShot& face);           // 7
// A storm that ends while its rain falls takes the rain with it.
void StormDisposed(PlayerShotStatic& shot, ICtxPlayerShot& face);
int Orbit(PlayerShotStatic& shot, ICtxPlayerShot& face);           // 8, 38, 48, 108, 138
int Slash(PlayerShotStatic& shot, ICtxPlayerShot& face);           // 20, 30, ..., 90
int AfterImage(PlayerShotStatic& shot, ICtxPlayerShot& face);      // 195..198
int SpecialItem(PlayerShotStatic& shot, ICtxPlayerShot& face);     // 9, 10
int Companion(PlayerShotStatic& shot, ICtxPlayerShot& face);       // 11, 13, 14

}  // namespace YMB::ShotKinds
