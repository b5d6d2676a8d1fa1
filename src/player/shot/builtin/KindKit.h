#pragma once
// What the built-in kinds share: their pictures and sounds by name, the
// player's voices, the weapon energies they drain, and the player and stage
// values they read.

#include "app/state/BossPhase.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "player/shot/PlayerShotStatic.h"
#include "world/ICtxShot.h"

namespace YMB::ShotKinds {

using Hit = PlayerShotTask::Box;

// A picture of the shot or effect graphic folders ("s200.bmp"), from the
// common set or the player kind's own; nullptr when neither has it (the shot
// then draws nothing).
const int* Picture(const char* name);
// The common sound effect, panned at the shot.
void PlaySound(const PlayerShotStatic& shot, Start::CommonSound sound);
// A sound of the player kind's own set by file name ("swing.wav"); nothing
// when the set has no such sound.
void PlayKindSound(const PlayerShotStatic& shot, const char* fileName);
// Voice-table entry `entry` of the player's character; nothing while a replay
// seeks (the draw that chose it has been made all the same).
void PlayPlayerVoice(int entry);

PlayerRecord& Player();
int CurrentWeapon();
// Weapon `weapon`'s energy (0.0 for a weapon outside 0..11).
double Energy(int weapon);
// Energy drops never go below 0.0.
void Drain(int weapon, double amount);
void SetEnergy(int weapon, double value);
// The weapon-get screen's demonstration runs.
bool WeaponDemo();
int ShotButton();
bool TalkPending();
GameMode CurrentGameMode();

// The player's frame centre, as the controllers and the companion use it.
int PlayerCentreX();
int PlayerCentreY();

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

// `count` effects of `kind` at the shot's box centre (parameter 0).
void EffectsAtCentre(PlayerShotStatic& shot, ICtxPlayerShot& face, int kind, int count);
// Ends the set-up step: acting from the next frame, counting from 0.
void BeginActing(PlayerShotStatic& shot);
// The shot's own placement at a corner point, with its box, hit box,
// attack, picture and flying speed; c_move follows.
void PlaceCorner(PlayerShotStatic& shot, ICtxPlayerShot& face, int x, int y, int sizeX, int sizeY, const Hit& hit,
                 int attack, const int* picture, double vx);
// Parks a controller at the screen's top-left corner.
void MoveToScreenOrigin(PlayerShotStatic& shot);
// The first live task of the priority other than the shot itself.
ITask* OtherByPriority(ICtx& ctx, const ITask& shot, int priority);

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

// Live tasks of the priority, the shot itself left out.
int LiveCount(ICtx& ctx, const ITask& shot, int priority);
// The side sign of a facing: +1 right (way 1), -1 left.
inline int Side(int way) { return way == 1 ? 1 : -1; }

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

void StopChargeSounds();
// Stops the player's voice-table entries first..last.
void StopPlayerVoices(int first, int last);

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

// The shot's hit box overlaps the player's.
bool TouchesPlayer(const PlayerShotStatic& shot);

}  // namespace YMB::ShotKinds
