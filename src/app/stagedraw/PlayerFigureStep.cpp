/*
 * Advances the counters that the player's drawing only reads. AdvancePlayerFigure moves the damage
 * blink and settles the action timer; AdvanceChargeGlow turns the charge count into a glow level,
 * plays the charge sounds and keeps a long charge looping. The two steps share the player record
 * but not each other's results.
 */
#include "app/stagedraw/PlayerFigureStep.h"

#include "app/resources/CommonResources.h"
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

constexpr int kLifeLostHidden = 39;
constexpr int kLandingActionTimer = 18;
constexpr int kChargeStart = 15;
constexpr int kChargeGlow = 21;
constexpr int kChargeFull = 81;
constexpr int kChargeLoopBack = 505;
constexpr int kChargeLoopLength = 200;
constexpr int kWeaponWithChargeFlag = 8;

// Leaves the blink out of the test on purpose: if a blinked-out figure counted as hidden,
// blinkCount would stop at 3 and the figure would never come back.
bool FigureShown(const PlayerRecord& record) {
  if (record.hidden) return false;
  return State().stage.gameMode != GameMode::LifeOut || record.deathCount <= kLifeLostHidden;
}

// A landing sets the timer even during a freeze, but the freeze keeps it from being cleared. A
// slide of kinds 0 and 2 clears it, even one just set.
void AdvanceActionTimer(PlayerRecord& record) {
  if (record.landingTrigger > 0) record.actionTimer = kLandingActionTimer;
  if (record.freezeCounter > 0) return;
  const bool slide = State().player.kind != PlayerKind::Second && record.moveState == Player::MoveState::Slide;
  if (record.actionTimer < 1 || slide) record.actionTimer = 0;
}

// While this holds, the charge count is left as it is; only the glow and sounds are dropped.
bool ChargeGlowStopped() {
  const auto& record = State().player.record;
  const GameMode mode = State().stage.gameMode;
  if (mode == GameMode::StageClear || mode == GameMode::ShutterPassage || mode == GameMode::ShutterUp ||
      mode == GameMode::EntryFall) {
    return true;
  }
  const auto& values = State().stage.drawValues;
  return record.bossIntroF || values.stopWord != 0 || record.noShotF || record.controlStop || record.shotHoldSaveF ||
         State().stage.timeStopped != 0;
}

// The bonus levels of a full charge: the weapon's charged shot is ready (3)
// or the weapon has none to give (6).
int ChargeBonus(int counter) {
  if (State().player.kind == PlayerKind::Second) return 3;
  const int weapon = State().player.currentWeapon;
  const bool known = weapon >= 0 && weapon < Player::kWeaponCount;
  const WeaponRecord none{};
  const WeaponRecord& record = known ? State().player.weaponRecords[static_cast<std::size_t>(weapon)] : none;
  const bool affordable = record.charge_consum <= record.energy;
  int bonus = 0;
  // The counter must have passed chargeFrames: a weapon needing 100 gets no bonus at 100 and 3 at
  // 101.
  if (known && record.chargeFrames >= 1 && record.chargeFrames <= counter - 1 && affordable) {
    bonus = 3;
  } else if (!known || record.chargeFrames == 0 || !affordable) {
    bonus = 6;
  }
  // Overrides either bonus, so this weapon stays on the plain full-charge levels while its flag is
  // set.
  if (weapon == kWeaponWithChargeFlag && State().player.record.weapon8Charge) bonus = 0;
  return bonus;
}

void PlayChargeSounds(const PlayerRecord& record, int counter) {
  if (counter == kChargeStart) Sound::PlayEffect(-1, Start::CommonSoundVariable(Start::CommonSound::Charge), -1.0f);
  // From 81 on this passes counts 82, 90, 98 and so on, restarting the sound every 8 counts.
  if (counter < kChargeFull || counter % 8 != 2) return;
  int* loop = Start::CommonSoundVariable(Start::CommonSound::ChargeMax);
  if (record.shotHeldDuringHitF) {
    if (*loop >= 0) KitStopSound(*loop);
  } else {
    Sound::PlayEffect(-1, loop, -1.0f);
  }
}

// Counts 21 to 80 cycle levels 0 to 2, six counts each. From 81 the cycle is 3 to 5, four counts
// each, plus the bonus: count 85 gives 4, or 7 with a bonus of 3.
int GlowLevel(int counter) {
  if (counter >= kChargeFull) return (counter - kChargeFull) / 4 % 3 + 3 + ChargeBonus(counter);
  if (counter >= kChargeGlow) return (counter - kChargeGlow) / 6 % 3;
  return -1;
}

}  // namespace

void AdvancePlayerFigure() {
  auto& record = State().player.record;
  if (!FigureShown(record)) return;
  if (record.damageCount > 0) ++record.blinkCount;
  // Kinds 0 and 2 stop at the damage blink before anything else moves.
  if (State().player.kind != PlayerKind::Second && record.blinkCount % 6 > 2) return;
  AdvanceActionTimer(record);
}

void AdvanceChargeGlow() {
  auto& record = State().player.record;
  // Reset first, so a stopped glow leaves level -1 for the drawing rather than last frame's cell.
  record.chargeGlow = {};
  if (ChargeGlowStopped()) return;
  const int counter = record.chargeCount;
  PlayChargeSounds(record, counter);
  record.chargeGlow = {.level = GlowLevel(counter), .counter = counter};
  // Count 505 goes back to 305. The 200 is a multiple of 8, so the full-charge sound keeps its
  // rhythm across the jump.
  if (counter >= kChargeLoopBack) record.chargeCount -= kChargeLoopLength;
}

}  // namespace YMB::Draw
