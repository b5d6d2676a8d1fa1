#pragma once
// The enemy's own fields that its script reads and writes by name (c_ and the
// field name; setters set_c_ and the field name), with the defence tables the
// damage rule reads. The enemy task keeps one record. Bytes and ints as the
// scripts see them: a bool field is stored true only for true.

#include <array>
#include <cstdint>
#include <vector>

#include "world/WrappingInt.h"

namespace YMB::Enemy {

inline constexpr int kDefenceEntries = 200;
inline constexpr int kGuardColumns = 10;
// set_c_deffences' "keep this entry" and set_c_guards' "keep this factor".
inline constexpr int kKeepDefence = 99999999;
inline constexpr float kKeepGuard = 100000000.0f;

// Where an enemy is in its start: created, set up and waiting for the screen
// to stand still, or running.
enum class StartState : std::uint8_t { Running = 0, Created = 1, WaitingForScroll = 2 };

struct ScriptFields {
  StartState startState = StartState::Created;
  // c_NotAttackF and c_StrongF as they were when a freeze began.
  bool savedNotAttackF = false;
  bool savedStrongF = false;
  // Path points of the built-in kinds that follow a path (empty for a
  // scripted enemy).
  std::vector<std::int16_t> pathX;
  std::vector<std::int16_t> pathY;
  // Boss and battle state.
  bool bossF = false;
  bool cruel = false;
  bool cruelF = false;
  int cLife = 0;  // c_c_life
  bool win = false;
  bool lose = false;
  int noVoice = 0;
  // The world frame the cruel voice began in; its watch counts from there in
  // frames at 60 a second, never by the clock, so a replay reads the same.
  int cruelVoiceStartFrame = 0;
  int explosion = 0;
  int itemPer = 25;
  int noLifeActive = 0;
  bool damF = false;
  WrappingInt damageCount;
  int damageX = 0;
  int damageY = 0;
  int revival = 0;
  WrappingInt revcnt;
  bool sieldF = false;
  // Moving walls.
  bool moveWallF = false;
  bool moveWallThroughF = false;
  bool moveWallPlayerF = false;
  bool moveWallKillF = false;
  int moveWallDamage = 0;
  bool moveWallOutSideF = false;
  bool moveWallTargetF = false;
  bool moveWallWaterF = false;
  bool moveWallOilF = false;
  bool syncQuakeF = false;
  // Placement and movement.
  int id = -1;  // the map cell id; -1 when another task created the enemy
  bool roomF = false;
  int numArg = -1;  // the creation parameter; -1 when none
  int initScrollX = 0;
  int initScrollY = 0;
  int halfShift = 0;
  std::int16_t nextEnd = 0;
  bool ground = false;
  bool jumpEndVX = false;
  bool ladderF = false;
  bool ladderWallF = false;
  bool notInertiaF = false;
  bool notMoveOutSideF = false;
  bool scrollManageF = false;
  // Drawing, hits and counters.
  // Counters the game steps and scripts may set to any value.
  WrappingInt blink;
  WrappingInt count2;
  bool darkF = false;
  bool downHitF = false;
  bool effectF = false;
  bool notAttackF = false;
  bool notBlinkF = false;
  int hit2L = 0;
  int hit2R = 0;
  int hit2U = 0;
  int hit2D = 0;

  // The final boss's phase words, which the particles hanging on it follow:
  // the machine phase (the cracking glass), the attack phase (the energy
  // column) and the sub-phase (the floating pieces).
  std::int16_t machinePhase = 0;
  int attackPhase = 0;
  std::int16_t subPhase = 0;

  // The picture shown while the enemy blinks after a hit; none when null.
  const int* damagePicture = nullptr;

  // The damage rule's tables, by shot kind and by weapon column.
  std::array<std::int32_t, kDefenceEntries> defence{};
  std::array<std::int32_t, kDefenceEntries> defence2 = [] {
    std::array<std::int32_t, kDefenceEntries> t{};
    t.fill(-1000);
    return t;
  }();
  std::array<float, kGuardColumns> guards{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// Implemented by the enemy task: how the actions and the boss services reach
// the fields of a task they hold only as an ITask.
class IScriptFieldsHolder {
 public:
  virtual ~IScriptFieldsHolder() = default;
  virtual ScriptFields& enemyFields() = 0;
};

}  // namespace YMB::Enemy
