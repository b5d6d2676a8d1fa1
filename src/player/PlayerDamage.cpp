// Hits, hazard damage and the 90-frame damage sequence: 30 frames of
// knock-back with the buttons disabled, then control while still invincible.
#include "app/sound/SoundVoice.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/effects/StageEffects.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

constexpr int kHazardDamage = 6;
constexpr int kKnockbackLast = 30;
constexpr int kSequenceEnd = 90;
constexpr int kLowLife = 15;
constexpr int kLowLifeVoice = 5;

// Second takes 2 more than the amount, but a flat 10 from 9 to 25: 8 gives 10, 20 gives 10, 26
// gives 28. Third takes a flat 8 from 9 to 27 and the plain amount elsewhere.
int LifeTaken(PlayerKind character, int amount) {
  switch (character) {
    case PlayerKind::Second:
      return amount >= 9 && amount <= 25 ? 10 : amount + 2;
    case PlayerKind::Third:
      return amount >= 9 && amount <= 27 ? 8 : amount;
    default:
      return amount;
  }
}

}  // namespace

// Returns the life taken, or -1 when the hit is refused. Setting both counts to 1 starts
// RunDamageSequence, and a nonzero damageCount refuses further hits until that sequence ends.
int TakeDamage(int amount) {
  PlayerRecord& record = Rec();
  if (record.damageCount != 0 || record.hazardImmuneF || record.noDamage != 0) return -1;
  record.damageCount = 1;
  record.knockbackCount = 1;
  const int taken = LifeTaken(CharacterOf(), amount);
  record.life -= taken;
  record.bootModeF = false;
  return taken;
}

// The result is 1 even when nothing was taken, so it does not tell whether life was lost. The
// amount is the same for all characters, without LifeTaken.
int TakeHazardDamage() {
  PlayerRecord& record = Rec();
  if (record.noDamage != 0 || CurrentGameMode() != GameMode::Play || record.damageCount != 0) return 1;
  record.life -= kHazardDamage;
  record.damageCount = 1;
  record.knockbackCount = 1;
  return 1;
}

void ClearDamageState() { ResetGroup<DamageState>(Rec()); }

// knockbackCount drives the sequence, and damageCount advances along with it when positive. A
// knock-back started with damageCount at 0 therefore pushes the player without the hurt voice and
// damage sound.
void RunDamageSequence(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  if (record.knockbackCount <= 0) return;
  const int count = record.knockbackCount;
  if (count == 1) {
    if (record.damageCount > 0) {
      Sound::StopVoiceGroup(0);
      task.playHurtVoice();
      PlaySound(ctx, Start::CommonSound::Damage);
    }
    record.frame = 0;
    if (record.moveState == MoveState::Slide) {
      record.slideCount = 30;
      // SlideState reads this flag and holds the player still until the knock-back is over.
      record.knockSlideF = true;
    } else if (record.moveState == MoveState::Ladder) {
      StartFall();
    } else if (record.moveState == MoveState::Rising || record.moveState == MoveState::Airborne) {
      record.vy = 0.0;
    }
    Stage::StartSweatEffect();
    record.blinkCount = record.damageCount;
    if (record.movewallOnDamagedF && record.airPushX == 0.0) {
      const double carry = record.carryVx;
      // Raises vx to the carried speed when both point the same way: a vx of 1 with a carry of 3
      // becomes 3.
      if ((carry > 0 && record.vx >= 0 && record.vx < carry) || (carry < 0 && record.vx <= 0 && record.vx > carry))
        record.vx = carry;
      record.carryVx = 0.0;
    }
  }
  if (count <= kKnockbackLast) {
    if (!record.movewallOnDamagedF) record.vx = record.knockSlideF ? 0.0 : (record.way == 1 ? -1.0 : 1.0);
    // Must be read before the loop below frees the shot button.
    record.shotHeldDuringHitF = Held(Input::kShot);
    for (int button = Input::kLeft; button <= Input::kShot; ++button) SetButton(button, Input::KEY_FREE);
    if (CharacterOf() == PlayerKind::Second) {
      SetButton(Input::kWeaponChangeL, Input::KEY_FREE);
      SetButton(Input::kWeaponChangeR, Input::KEY_FREE);
    }
    record.noShotF = true;
  } else if (count < kSequenceEnd) {
    // Spoken once after the knock-back; the flag stays set until life is back at 15 or more, so
    // later hits at low life do not repeat it.
    if (!record.lowLifeVoiceF && record.life < kLowLife) {
      task.playLowLifeVoice();
      State().sound.currentVoice = kLowLifeVoice;
      record.lowLifeVoiceF = true;
    }
    record.knockSlideF = false;
    record.shotHeldDuringHitF = false;
  }
  if (count < kSequenceEnd) {
    ++record.knockbackCount;
    if (record.damageCount > 0) ++record.damageCount;
  } else {
    // Ends the invincible time at count 90 by resetting the damage fields as a group.
    ClearDamageState();
    record.frame = 0;
  }
  if (record.life >= kLowLife) record.lowLifeVoiceF = false;
}

}  // namespace YMB::Player
