/*
 * Defines the storage and starting values behind the player, boss and stage variables, so readers
 * see stage 1, two spare lives and no boss until something writes to them.
 */
#include "app/GameStateStandIns.h"

namespace YMB {

namespace Player {
int kind = 0;
int currentWeapon = 0;
Record record;
std::array<Weapon, kWeaponCount> weapons;
GaugeFlags gaugeFlags;
int lives = 2;
int lifeTanks = 0;
EffectState effectState;
std::uint8_t roomTransitionLock = 0;
float sequenceDarkening = 0.0f;
int form = 0;

void LoadSpriteVariant(int) {}
}  // namespace Player

namespace Enemy {
BossView currentBoss;
int bossBattleStep = 0;
int bossFillCount = 0;
}  // namespace Enemy

namespace Stage {
int number = 1;
int gameMode = 0;
std::uint8_t timeStopped = 0;
DrawValues drawValues;
}  // namespace Stage

}  // namespace YMB
