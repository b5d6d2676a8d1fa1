#pragma once
// The player's values that the shell and the game share: the player record,
// the weapon records and the counters the gauges and the menus read. Held by
// the game state; the player subsystem fills the record.

#include <array>
#include <cstdint>

#include "app/PlayerDrawFields.h"
#include "app/PlayerKind.h"

namespace YMB {

// One weapon's record, in the order the table keeps its fields. The names
// maxblid, consum and charge_consum are also the keys a weapon script reports
// its parameters under.
struct WeaponRecord {
  std::int32_t maxblid = 0;    // most live shots of the weapon at once
  double consum = 0.0;         // energy a normal shot (c_num 0..11) spends
  double charge_consum = 0.0;  // energy a charged shot (c_num 100..111) spends
  std::int32_t chargeFrames = 0;  // charge mark; 0 = the weapon has no charged shot
  double energy = 28.0;        // 0..28.0, full at 28.0
  std::uint8_t owned = 0;      // 1 when the weapon can be selected
};

namespace Player {

struct Record : DrawFields {
  int life = 28;  // 0..28
  // What the stage world's room transitions and draw rule use of the record
  // besides its drawing fields.
  int modeCount = 0;
  int walkAnime = 0;
  bool walkAnimeSetF = false;
  int clearWalk = 0;            // frames of a shutter passage; positive while one is pending
  bool specialActionF = false;  // character 1's special action
  bool fallStartF = false;      // the fall began this frame
  int damageCount = 0;          // 1..90 after a hit; 0 = vulnerable
  bool movewallOnDamagedF = false;
  bool pushedThisFrameF = false;  // cleared by the player routine every frame
  // Read and written by the map test besides the drawing fields (position,
  // size, move state, facing, reversed gravity).
  double vx = 0.0;
  double vy = 0.0;
  int launchState = 0;  // 2: a launch starts this frame, 1: rising
  int hitLeft = 34;
  int hitRight = 62;
  int hitTop = 50;
  int hitBottom = 95;
  // Ice physics: the push and momentum the map test writes.
  double iceVx = 0.0;
  double iceMomentum = 0.0;
  int lastStepDirection = 0;  // the step being tried: 1 left, 2 right, 3 away from, 4 toward the floor
  bool onIceF = false;        // the last toward-the-floor test found ice
  int landingCount = 0;       // 1 on landing, counting to 3, then 0
  int knockbackCount = 0;     // frames since the last hit; knock-back while 1..30
  int noDamage = 0;           // 1 = takes no damage
  bool hazardImmuneF = false;
  bool stopControlF = false;
  bool previousStopControlF = false;  // stopControlF as the last world frame left it
  int deathCount = 0;
  // Written by the scripts' player functions and read by the player's frame.
  int freezeControlCount = 0;
  bool autoControlF = false;
  // The buttons the player takes while autoControlF is set, in button order.
  std::array<int, 12> autoKeys{};
  int timeState = 0;      // 0 normal, 1 slowly, 2 faster
  int stopTimeState = 0;  // 2 while a script holds time, 1 as it ends
  bool bootModeF = false;
  bool maxModeF = false;
  bool catchedF = false;
  bool flyF = false;
  // Terrain flags a script raises for one player frame.
  bool SnowF = false;
  bool BeltF = false;
  bool RiverF = false;
  bool suppressWalkSlidingF = false;
  int shotMotion = 0;
  // The boss room's entry and the stage-clear sequence.
  bool bossEntryF = false;
  int clearStep = 0;
  int blinkCount = 0;
  bool knockSlideF = false;
};

struct GaugeFlags {
  std::uint8_t extended = 0;        // doubled boss gauge and the maximum weapon gauge
  std::uint8_t showWhileReady = 0;  // gauges stay visible in the ready state
};

inline constexpr int kWeaponCount = 12;

// The player-kind tuning values the player and enemy code read; set per kind
// by Start::ChangePlayerKind (kind 0's are the initial ones).
struct Tuning {
  double floatA = 0.65;
  double floatB = 0.23;
  int tuning1 = 6;
  int tuning2 = 21;
  int tuning3 = 3;
  int tuning4 = 2;
  int tuning5 = 5;
  int tuning6 = 4;
  int tuning7 = 25;
  std::array<int, 4> itemDropThresholds{32, 10, 32, 20};  // cumulative percentages
  int speedStep = 6;
  int tuning8 = 12;
};

// Re-creates the player sheet buffer from the in-memory sheet of a colour
// variant 0..9 (the common resources keep the sheets).
void LoadSpriteVariant(int variant);

}  // namespace Player

struct PlayerState {
  PlayerKind kind = PlayerKind::First;
  int currentWeapon = 0;  // 0..11, negative = none
  Player::Record record;
  std::array<WeaponRecord, Player::kWeaponCount> weaponRecords{};
  Player::GaugeFlags gaugeFlags;
  int lives = 2;      // at most 9
  int lifeTanks = 0;  // at most 9
  // Set when a stage begins; consumed by the input layer's replay hook.
  bool stageStartMark = false;
  Player::EffectState effectState;
  // Set while the player may not leave the room.
  std::uint8_t roomTransitionLock = 0;
  // Set to 1 by a scripted sequence, lowered by 0.01 per frame.
  float sequenceDarkening = 0.0f;
  // Player kind 1's current form; chooses its sheet variant.
  int form = 0;
  Player::Tuning tuning;
};

}  // namespace YMB
