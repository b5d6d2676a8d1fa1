/*
 * Lets scripts reach an enemy's script fields through a table of names and member pointers, and
 * advances the enemy's win and cruel flags. A caller takes an entry from EnemyFields and passes it
 * with a fields object to ReadEnemyField or WriteEnemyField, where std::visit picks the code for
 * that member's type. StepBattleState works on the same fields directly, so a win or lose value
 * stored by a script steers its next step.
 */
#include "binding/actions/EnemyFieldTable.h"

namespace YMB::Action {

namespace {
using F = Enemy::ScriptFields;
}  // namespace

const std::array<EnemyField, kEnemyFieldCount>& EnemyFields() {
  // Static storage keeps the entries at fixed addresses, which the registered natives rely on:
  // their payload is a pointer to an entry. The prefix is put before the name as it stands, so
  // "c_life" becomes c_c_life and set_c_c_life.
  static const std::array<EnemyField, kEnemyFieldCount> table{{
      {"blink", &F::blink},
      {"bossF", &F::bossF},
      {"count2", &F::count2},
      {"cruel", &F::cruel},
      {"cruelF", &F::cruelF},
      {"c_life", &F::cLife},
      {"damage_count", &F::damageCount},
      {"damage_x", &F::damageX},
      {"damage_y", &F::damageY},
      {"damF", &F::damF},
      {"darkF", &F::darkF},
      {"DownHitF", &F::downHitF},
      {"EffectF", &F::effectF},
      {"explosion", &F::explosion},
      {"ground", &F::ground},
      {"half_shift", &F::halfShift},
      {"hit2_d", &F::hit2D},
      {"hit2_l", &F::hit2L},
      {"hit2_r", &F::hit2R},
      {"hit2_u", &F::hit2U},
      {"id", &F::id},
      {"init_scroll_x", &F::initScrollX},
      {"init_scroll_y", &F::initScrollY},
      {"item_per", &F::itemPer},
      {"JumpEndVX", &F::jumpEndVX},
      {"LadderF", &F::ladderF},
      {"LadderWallF", &F::ladderWallF},
      {"MoveWallF", &F::moveWallF},
      {"MoveWallKillF", &F::moveWallKillF},
      {"MoveWallDamage", &F::moveWallDamage},
      {"MoveWallOutSideF", &F::moveWallOutSideF},
      {"MoveWallPlayerF", &F::moveWallPlayerF},
      {"MoveWallThroughF", &F::moveWallThroughF},
      {"MoveWallTargetF", &F::moveWallTargetF},
      {"MoveWallWaterF", &F::moveWallWaterF},
      {"MoveWallOilF", &F::moveWallOilF},
      {"SyncQuakeF", &F::syncQuakeF},
      {"next_end", &F::nextEnd},
      {"NoLifeActive", &F::noLifeActive},
      {"NotAttackF", &F::notAttackF},
      {"NotBlinkF", &F::notBlinkF},
      {"NotInertiaF", &F::notInertiaF},
      {"NotMoveOutSideF", &F::notMoveOutSideF},
      {"no_voice", &F::noVoice},
      {"revcnt", &F::revcnt},
      {"revival", &F::revival},
      {"roomF", &F::roomF},
      {"ScrollManageF", &F::scrollManageF},
      {"sieldF", &F::sieldF},
      {"win", &F::win},
      {"lose", &F::lose},
      {"num_arg", &F::numArg},
  }};
  return table;
}

int ReadEnemyField(const Enemy::ScriptFields& fields, const EnemyField& field) {
  return std::visit(
      [&](auto member) -> int {
        using T = std::remove_reference_t<decltype(fields.*member)>;
        if constexpr (std::is_same_v<T, const bool>) return (fields.*member) ? 1 : 0;
        else return static_cast<int>(fields.*member);
      },
      field.field);
}

void WriteEnemyField(Enemy::ScriptFields& fields, const EnemyField& field, int value, bool isTrue) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(fields.*member)>;
        // The detour through uint16_t cuts the value to 16 bits before the sign is applied: 40000
        // is stored as -25536.
        if constexpr (std::is_same_v<T, bool>) fields.*member = isTrue;
        else if constexpr (std::is_same_v<T, std::int16_t>)
          fields.*member = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        else fields.*member = value;
      },
      field.field);
}

BattleEvents StepBattleState(Enemy::ScriptFields& fields, int life, int count, int playerLife, bool& cruelSent) {
  BattleEvents events;
  // Setting win here also closes this branch for later calls. The early return means a cruel event
  // due in the same call waits for a later one.
  if (!fields.win && !fields.lose && playerLife <= 0) {
    fields.win = true;
    events.sendWin = true;
    return events;
  }
  // The flag can rise here just at count 0, while the event below has no count condition and may
  // follow on a later call.
  if (!fields.cruel && fields.cruelF && count == 0 && fields.cLife >= life) fields.cruel = true;
  if (!cruelSent && fields.cruelF && fields.cLife >= life) {
    cruelSent = true;
    events.sendCruel = true;
  }
  return events;
}

}  // namespace YMB::Action
