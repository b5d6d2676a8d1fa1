#pragma once
// Stand-ins for module-level game state that the drawing layer reads but that
// belongs to the game library (stage world, player, enemies). The
// application library cannot link the game library, so these live here until
// their owners take them over; each group names its owner. They hold only what
// the drawing layer reads.

#include <array>
#include <cstdint>

#include "app/PlayerDrawFields.h"
#include "app/StageDrawValues.h"

namespace YMB {

// Owned by the player subsystem.
namespace Player {

struct Record : DrawFields {
  int life = 28;  // 0..28
};

struct Weapon {
  int chargeThreshold = 0;
  int cost = 0;
  double energy = 28.0;  // 0..28.0, full at 28.0
  std::uint8_t owned = 0;
};

struct GaugeFlags {
  std::uint8_t extended = 0;        // doubled boss gauge and the maximum weapon gauge
  std::uint8_t showWhileReady = 0;  // gauges stay visible in the ready state
};

inline constexpr int kWeaponCount = 12;

extern int kind;           // 0, 1 or 2
extern int currentWeapon;  // 0..11, negative = none
extern Record record;
extern std::array<Weapon, kWeaponCount> weapons;
extern GaugeFlags gaugeFlags;
extern int lives;      // initial 2, at most 9
extern int lifeTanks;  // at most 9
extern EffectState effectState;
// Set while the player may not leave the room.
extern std::uint8_t roomTransitionLock;
// Set to 1 by a scripted sequence, lowered by 0.01 per frame.
extern float sequenceDarkening;
// Player kind 1's current form; chooses its sheet variant.
extern int form;

// Re-creates the player sheet buffer from the in-memory sheet of a colour
// variant 0..9. Does nothing until the player subsystem provides it.
void LoadSpriteVariant(int variant);

}  // namespace Player

// Owned by the enemy subsystem: what the gauges and the player sheet read of
// the current boss task.
namespace Enemy {

struct BossView {
  bool present = false;  // a current boss task exists
  bool dead = false;     // the task is in its dead slot
  std::uint8_t alive = 0;
  int kind = 0;  // c_num
  int form = 0;  // form number of kind 12600
  int life = 0;  // c_life
  int cruelLife = 0;  // c_c_life
  int cruelFlag = 0;  // c_cruelF
  int cruel = 0;      // c_cruel
};

extern BossView currentBoss;
extern int bossBattleStep;  // 40 = gauge filling, 50 = battle
extern int bossFillCount;

}  // namespace Enemy

// Owned by the stage world.
namespace Stage {

inline constexpr int kGameModeReady = 2;

extern int number;    // current stage number
extern int gameMode;  // 0 play, 2 ready, ...
extern std::uint8_t timeStopped;
extern DrawValues drawValues;

}  // namespace Stage

}  // namespace YMB
