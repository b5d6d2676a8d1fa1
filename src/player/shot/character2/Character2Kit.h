#pragma once
// What character 2's built-in kinds share beyond the kit of every built-in
// kind (KindKit.h: the player, the energies, the voices): their pictures and
// sounds by file name, found in the character's own set first, and the small
// step, fade and spawn routines every kind repeats.

#include "app/state/GameState.h"
#include "player/shot/PlayerShotStatic.h"
#include "player/shot/builtin/KindKit.h"
#include "world/ICtxShot.h"

namespace YMB::ShotKinds::Character2 {

using Hit = PlayerShotTask::Box;

// A picture of the character's own set ("pym_treven.bmp") or of the common
// shot and effect folders ("s200.bmp"); nullptr when neither has it (the shot
// then draws nothing).
const int* Picture(const char* fileName);
// A sound of the character's own set ("welm_laser.wav") or a common sound
// ("icicle.wav"), played panned at the shot; nothing when neither has it.
void PlaySound(const PlayerShotTask& shot, const char* fileName);
// KitRandom(99) < percent: the draw is made whether or not it is used.
bool Chance(int percent);

// The player's frame centre as the crystals and the clone attack use it.
int PlayerFrameCentreX();
int PlayerFrameCentreY();

// A new step: c_status = step, c_count = 0.
void Step(PlayerShotTask& shot, int step);
// c_alpha falls by `amount`; true once it is at or below 0.0.
bool FadeOut(PlayerShotTask& shot, float amount);
// The box's centre.
int CentreX(const PlayerShotTask& shot);
int CentreY(const PlayerShotTask& shot);
// Moves the box so that its centre is (x, y), with the exact position following.
void CentreAt(PlayerShotTask& shot, int x, int y);
// A child created at the point (x, y) with this shot as parent; null when
// the world refused it.
PlayerShotTask* SpawnAt(PlayerShotTask& shot, ICtxPlayerShot& face, int kind, Point at, int priority);
PlayerShotTask* SpawnAtCentre(PlayerShotTask& shot, ICtxPlayerShot& face, int kind, int priority);
// A child at a random point within `radius` pixels (each axis) of the centre.
PlayerShotTask* SpawnNearCentre(PlayerShotTask& shot, ICtxPlayerShot& face, int kind, int radius, int priority);

}  // namespace YMB::ShotKinds::Character2

namespace YMB::ShotKinds::Character2::Voices {

// Voice-table entries of the character's shots (two in a row where one of
// two is drawn).
inline constexpr int kBlade = 9;
inline constexpr int kFire = 11;
inline constexpr int kWave = 13;
inline constexpr int kTimeStop = 14;
inline constexpr int kStream = 17;
inline constexpr int kLance = 22;
inline constexpr int kCrystals = 24;
inline constexpr int kClones = 25;
inline constexpr int kBlast = 28;

}  // namespace YMB::ShotKinds::Character2::Voices
