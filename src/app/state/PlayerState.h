#pragma once
// The player's values that the shell and the game share: the player record,
// the weapon records and the counters the gauges and the menus read. Held by
// the game state; the player subsystem fills the record.

#include <array>
#include <cstdint>

#include "app/state/PlayerKind.h"
#include "app/state/PlayerRecord.h"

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

struct GaugeFlags {
  std::uint8_t extended = 0;        // doubled boss gauge and the maximum weapon gauge
  std::uint8_t showWhileReady = 0;  // gauges stay visible in the ready state
};

inline constexpr int kWeaponCount = 12;

// The character constants the player and enemy code read; set per kind by
// Start::ChangePlayerKind (kind 0's are the initial ones). Not touched by the
// per-stage reset.
struct Tuning {
  double normalGravity = 0.65;
  double waterGravity = 0.23;
  int slideSpeed = 6;
  int slideFrames = 21;
  // The slide counter restarts at slideFrames minus these when a slide is
  // continued under a ceiling.
  int slideRestartA = 3;
  int slideRestartB = 2;
  int slideEdgeMargin = 5;  // near a ledge the slide ends this many frames early
  // Drawing offsets, read only by the player drawing routine.
  int drawOffset1 = 4;
  int drawOffset2 = 25;
  std::array<int, 4> itemDropThresholds{32, 10, 32, 20};  // cumulative percentages
  int speedStep = 6;
  int jumpSpeed = 12;  // take-off speed
};

// Re-creates the player sheet buffer from the in-memory sheet of a colour
// variant 0..9 (the common resources keep the sheets).
void LoadSpriteVariant(int variant);

}  // namespace Player

struct PlayerState {
  PlayerKind kind = PlayerKind::First;
  int currentWeapon = 0;  // 0..11, negative = none
  PlayerRecord record;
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
  Player::Tuning tuning;
};

}  // namespace YMB
