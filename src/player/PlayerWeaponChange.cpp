// Weapon cycling by the weapon-change buttons and the weapon-change step that
// follows every cycle.
#include <algorithm>

#include "app/input/InputButtons.h"
#include "app/state/GameState.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "world/ICtxPlayer.h"
#include "world/ICtxShot.h"

namespace YMB {
namespace {

constexpr int kWeaponChangeEffect = 5;
constexpr int kShotPriority = 22;
// Weapons 10 and 11 share variant 9 through the min in ChangeWeapon.
constexpr int kLastSpriteVariant = 9;

// A weapon outside the table (none selected, or a bad value) counts as 0.
int ValidWeapon(int weapon) { return weapon >= 0 && weapon < Player::kWeaponCount ? weapon : 0; }

// Indexes without a range check, so callers pass a number already wrapped or validated.
bool Owned(int weapon) { return State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned != 0; }

// Walks the table in one direction with wrap-around. Adding the count keeps the remainder from
// going negative: from 0 with step -1 it lands on the last weapon. The final try is the starting
// weapon itself, so a sole owned weapon is returned again; 0 is the answer when none is owned.
int NextOwned(int from, int step) {
  int weapon = from;
  for (int tries = 0; tries < Player::kWeaponCount; ++tries) {
    weapon = (weapon + step + Player::kWeaponCount) % Player::kWeaponCount;
    if (Owned(weapon)) return weapon;
  }
  return 0;
}

bool IsModeWithoutCycling(GameMode mode) { return mode == GameMode::LifeOut || mode == GameMode::Ready || mode == GameMode::StageClear; }

}  // namespace

void PlayerTask::cycleWeapon(ICtxPlayer& ctx) {
  GameState& state = State();
  // An exclusive shot in flight or one of these modes ends the call before onWeaponChanged too.
  if (!ctx.noExclusiveShotAlive() || IsModeWithoutCycling(state.stage.gameMode)) return;
  const auto& buttons = state.input.buttons;
  const int before = ValidWeapon(state.player.currentWeapon);
  int after = before;
  bool towardRight = false;
  // Both buttons down select weapon 0 without an ownership test. This comes first, so a push of
  // one while the other is held does not cycle.
  if (buttons[Input::kWeaponChangeL] != Input::KEY_FREE && buttons[Input::kWeaponChangeR] != Input::KEY_FREE) {
    after = 0;
  } else if (buttons[Input::kWeaponChangeL] == Input::KEY_PUSH) {
    after = NextOwned(before, -1);
  } else if (buttons[Input::kWeaponChangeR] == Input::KEY_PUSH) {
    after = NextOwned(before, 1);
    towardRight = true;
  }
  // Compared with the raw value, so an invalid -1 is rewritten as 0 even with no button pressed.
  // The inner test uses the validated number and therefore shows no effect for that repair.
  if (after != state.player.currentWeapon) {
    state.player.currentWeapon = after;
    if (after != before) {
      const PlayerRecord& record = state.player.record;
      ctx.fireEffects(kWeaponChangeEffect, {PlayerGeometry::CenterX(record), PlayerGeometry::HitCenterY(record)}, 1,
                      towardRight ? 1 : 0, self());
    }
  }
  // Called even if the weapon stayed the same; ChangeWeapon itself returns early when there is
  // nothing new.
  ctx.onWeaponChanged();
}

void Player::ChangeWeapon(ICtxPlayer& ctx) {
  GameState& state = State();
  PlayerState& player = state.player;
  if (player.currentWeapon == player.record.previousWeapon) return;
  const int weapon = ValidWeapon(player.currentWeapon);
  LoadSpriteVariant(std::min(weapon, kLastSpriteVariant));
  const PlayerRecord& record = player.record;
  const TaskParent owner = ctx.playerWeak();
  if (player.kind == PlayerKind::Third) {
    if (weapon == 0) ctx.createPlayerShot(0, {0, 0}, FacingOf(record.way), kShotPriority, owner);
    // These weapons are also fired once at the moment of selection, with a map entry marking the
    // call as a weapon change.
    if (weapon == 3 || weapon == 5 || weapon == 9 || weapon == 10) {
      moss::AnyRef argument = moss::make_map();
      moss::as_map(argument)->insert(moss::make_interned("on_weapon_changed"), moss::Any(true));
      ctx.fireWeapon(weapon, {PlayerGeometry::CenterX(record), PlayerGeometry::CenterY(record)}, FacingOf(record.way),
                     owner, argument);
    }
  } else {
    if (weapon == 1) ctx.createPlayerShot(1, {0, 0}, FacingOf(record.way), kShotPriority, owner);
    ctx.playerShotContext().clearShotClearTasks();
    auto& records = player.weaponRecords;
    // Needs at least 2 energy. If weapon 0 has a maxblid of 3, weapon 11 gets 4.
    if (weapon == 11 && records[11].energy >= 2.0) records[11].maxblid = records[0].maxblid + 1;
  }
  // Stores the raw number, matching the comparison at the top; a validated one would make an
  // out-of-range weapon repeat this step on every call.
  player.record.previousWeapon = player.currentWeapon;
}

}  // namespace YMB
