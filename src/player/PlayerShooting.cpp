// Firing: the SHOT button turned into player shots in the play frame. A press
// fires the current weapon's normal shot, a release after holding fires its
// charged form, and character 1 slashes by its movement state instead.
#include "app/sound/SoundVoice.h"
#include "platform/Kit.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "player/weapon/WeaponRecords.h"
#include "world/StageData.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

// Passed along with each shot or slash that Fire creates.
constexpr int kShotPriority = 22;
constexpr int kHalfCharge = 20;
constexpr int kFullCharge = 81;
// Added to the weapon number to form the charged kind: weapon 3 at full charge fires kind 103.
constexpr int kChargedOffset = 100;
constexpr int kHalfChargedShot = 99;
constexpr int kWeapon8Parent = 13;  // the task priority of weapon 8's charged parent
constexpr int kWeapon8 = 8;
constexpr int kKnockBackFrames = 30;

// Character 1's slash kinds.
constexpr int kSlashGround = 20;
constexpr int kSlashSecond = 30;
constexpr int kSlashThird = 40;
constexpr int kSlashAir = 50;
constexpr int kSlashDash = 60;
constexpr int kSlashWalking = 70;
constexpr int kSlashLadder = 80;
constexpr int kSlashCharged = 90;
constexpr int kSlashThirdCompanion = 120;
constexpr int kComboWindowStart = -15;
constexpr int kSlashTime = 20;
constexpr int kThirdSlashTime = 24;

constexpr int kVoiceChance = 40;  // in 100

int Weapon() { return State().player.currentWeapon; }
bool Sliding() { return Is(MoveState::Slide); }
bool InKnockBack() { return Rec().knockbackCount >= 1 && Rec().knockbackCount <= kKnockBackFrames; }

// An entry outside the voice group plays nothing, so callers need not know how many voices are
// loaded.
void PlayVoice(int entry) {
  const auto voices = Sound::VoiceGroup(1);
  if (entry < 0 || static_cast<std::size_t>(entry) >= voices.size()) return;
  Sound::PlayVoice(&voices[static_cast<std::size_t>(entry)], 1, -1.0f);
}

// One of `count` voices from `first`.
void PlayOneOf(int first, int count) { PlayVoice(first + KitRandom(count - 1)); }

void MaybePlayOneOf(int first, int count) {
  if (KitRandom(99) < kVoiceChance) PlayOneOf(first, count);
}

// Both ends are included, so 14 to 16 covers three entries. Negative handles are skipped, and the
// loop stops where the group ends.
void StopVoices(int first, int last) {
  const auto voices = Sound::VoiceGroup(1);
  for (int entry = first; entry <= last; ++entry) {
    if (static_cast<std::size_t>(entry) >= voices.size()) return;
    const int handle = voices[static_cast<std::size_t>(entry)];
    if (handle >= 0) KitStopSound(handle);
  }
}

void StopChargeSounds() {
  for (Start::CommonSound sound : {Start::CommonSound::Charge, Start::CommonSound::ChargeMax}) {
    const int* handle = Start::CommonSoundVariable(sound);
    if (handle != nullptr && *handle >= 0) KitStopSound(*handle);
  }
}

void Fire(ICtxPlayer& ctx, int kind) {
  PlayerRecord& record = Rec();
  ctx.createPlayerShot(kind, {Numbers::Trunc(record.x), Numbers::Trunc(record.y)}, FacingOf(record.way), kShotPriority,
                       {});
  // Raised for slashes and shots alike, since both go through here.
  record.shotMotion = 1;
}

bool WeaponCanCharge(ICtxPlayer& ctx) {
  // While a task of priority 13 exists, weapon 8 counts as chargeable whatever the weapon rules
  // answer.
  if (Weapon() == kWeapon8 && ctx.firstTaskByPriority(kWeapon8Parent) != nullptr) return true;
  return Weapons::CanFireChargedShot(Weapon());
}

// On the ground or a ladder the action timer becomes positive, which makes ActionButtonMask hide
// the movement buttons. In the air it becomes -20, which masks nothing, and during a wall cling it
// is left alone.
void FireChargedSlash(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  MaybePlayOneOf(21, 3);
  const bool onLadder = Is(MoveState::Ladder);
  if (Is(MoveState::Ground) || onLadder) {
    record.actionTimer = kSlashTime;
  } else if (!record.wallClingF) {
    record.actionTimer = -kSlashTime;
  }
  // A positive timer makes Slash refuse presses, so the normal slash step later in the same frame
  // cannot add a second slash.
  record.slashTimer = kSlashTime;
  record.lastSlash = kSlashCharged;
  record.actionStarted = false;
  if (onLadder) record.vy = 0.0;
  if (Sliding()) ReturnToStanding(ctx);
  Fire(ctx, kSlashCharged);
}

// The release of a held charge; answers whether weapon 11 asks for a normal
// shot instead.
bool Release(ICtxPlayer& ctx) {
  const int count = Rec().chargeCount;
  StopChargeSounds();
  // A count of 19 or less ends here, so even weapon 11 gets no extra normal shot from a short
  // hold.
  if (count < kHalfCharge) return false;
  bool fired = false;
  if (WeaponCanCharge(ctx)) {
    if (count >= kFullCharge) {
      // If a special shot is still alive nothing is fired, and the half charge is not tried
      // instead. Charge clears the count all the same, so the charge is lost.
      if (ctx.noSpecialShotAlive()) {
        if (CharacterOf() == PlayerKind::Second) {
          FireChargedSlash(ctx);
        } else {
          StopVoices(14, 16);
          Fire(ctx, Weapon() + kChargedOffset);
        }
        fired = true;
      }
    } else if (CharacterOf() == PlayerKind::First && Weapon() == 0 && ctx.noSpecialShotAlive()) {
      // Reached with counts 20 to 80, for character kind First with weapon 0 only; other weapons
      // get nothing from a partial charge.
      Fire(ctx, kHalfChargedShot);
      fired = true;
    }
  }
  return !fired && Weapon() == Weapons::kCompanionWeapon;
}

// Advances the hold count by one per call and, on release, passes it to Release and clears it. The
// answer is true only when FireWeapons should add a normal shot.
bool Charge(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const PlayerKind character = CharacterOf();
  if (character == PlayerKind::Third && Weapon() != 4 && Weapon() != 5) {
    record.noChargeF = true;
    record.chargeCount = 0;
    return false;
  }
  // A carried bomb raised it after the last firing step: no charging and no
  // charged release in this frame either.
  if (record.noChargeF) return false;
  // A push frame counts as a release: only a held button charges.
  const bool shotHeld = Button(Input::kShot) == Input::KEY_HOLD || record.shotHeldDuringHitF;
  // Outside kind Second a charge cannot begin during a slide, but one already running goes on
  // counting.
  const bool mayStart = character == PlayerKind::Second || record.chargeCount != 0 || !Sliding();
  // A count of -1 blocks charging until a release sets it back to 0. slideChargeF lets the count
  // grow even without the button held.
  if (record.chargeCount != -1 && !record.shotHoldSaveF && !record.noShotF && IsPlayMode() &&
      (shotHeld || record.slideChargeF) && mayStart) {
    ++record.chargeCount;
  }
  const bool released = !shotHeld && !record.shotHoldSaveF;
  // Here the release is put off and the count kept, so the charge survives until the slide
  // condition ends.
  const bool slideKeeps = character != PlayerKind::Second && (record.slideChargeF || ctx.stageData().events.slideHold != 0);
  if (!released || record.noShotF || slideKeeps) return false;
  const bool wantsNormal = Release(ctx);
  record.chargeCount = 0;
  return wantsNormal;
}

// Chooses the slash from the movement state. Slash has already limited slashTimer to -15..0, so on
// the ground 0 means a fresh slash and a negative value a combo step.
int SlashKind() {
  const PlayerRecord& record = Rec();
  switch (record.moveState) {
    case MoveState::Ground:
      // Tested before the combo, so a press with left or right held gives the walking slash even
      // inside the combo window.
      if (Held(Input::kLeft) || Held(Input::kRight)) return kSlashWalking;
      if (record.slashTimer >= 0) return kSlashGround;
      // Kind 20 is followed by 30, and 30 by 40. Any other last slash also leads to 40.
      return record.lastSlash == kSlashGround ? kSlashSecond : kSlashThird;
    case MoveState::Slide:
      return kSlashDash;
    case MoveState::Rising:
    case MoveState::Airborne:
      return record.dashF && !record.wallClingF ? kSlashDash : kSlashAir;
    case MoveState::Ladder:
      return kSlashLadder;
  }
  return kSlashGround;
}

void Slash(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  // With slashTimer at -20 a press is refused, from -15 to 0 it is accepted, and above 0 it is
  // refused again.
  if (!Pushed(Input::kShot) || record.slashTimer < kComboWindowStart || record.slashTimer > 0) return;
  const int kind = SlashKind();
  switch (kind) {
    case kSlashGround:
    case kSlashSecond:
      PlayVoice(kind == kSlashGround ? 9 : 10);
      record.actionTimer = kSlashTime;
      // The negative sign opens the combo: once the timer stands between -15 and -1, the next
      // press continues it. The other slashes store a positive time and so allow no follow-up.
      record.slashTimer = -kSlashTime;
      break;
    case kSlashThird:
      PlayOneOf(11, 3);
      record.slashTimer = kThirdSlashTime;
      record.actionTimer = kThirdSlashTime;
      break;
    case kSlashDash:
      MaybePlayOneOf(17, 4);
      record.slashTimer = kSlashTime;
      break;
    case kSlashLadder:
      MaybePlayOneOf(14, 3);
      record.vy = 0.0;
      record.slashTimer = kSlashTime;
      record.actionTimer = kSlashTime;
      break;
    // These leave actionTimer untouched, so the slash itself does not start masking the movement
    // buttons.
    default:  // 50, 70
      MaybePlayOneOf(14, 3);
      record.slashTimer = kSlashTime;
      break;
  }
  Fire(ctx, kind);
  // The third slash is made of two shots, kinds 40 and 120, but only 40 is remembered as
  // lastSlash.
  if (kind == kSlashThird) Fire(ctx, kSlashThirdCompanion);
  record.lastSlash = kind;
  // The drawing starts the new slash's pose afresh.
  record.actionStarted = false;
}

// The shot button is left out, so firing and combo presses still work while an action masks the
// rest.
constexpr int kMaskedButtons[] = {Input::kLeft, Input::kRight, Input::kUp, Input::kDown, Input::kJump,
                                  Input::kWeaponChangeL, Input::kWeaponChangeR};

}  // namespace

// Hides buttons for the lifetime of this object by saving their states and setting them free. With
// actionTimer at 0 or below it masks nothing.
ActionButtonMask::ActionButtonMask() {
  PlayerRecord& record = Rec();
  if (record.actionTimer <= 0) return;
  // A jump press outside a slash cancels the action and stays visible to the code that follows.
  // During a slash it is masked like the others.
  if (Pushed(Input::kJump) && record.slashTimer == 0) {
    record.actionTimer = 0;
    return;
  }
  // Weapon changes are blocked only for kind Second in the middle of a slash; otherwise those two
  // buttons pass through.
  const bool weaponButtons = CharacterOf() == PlayerKind::Second && record.slashTimer != 0;
  for (int button : kMaskedButtons) {
    if (!weaponButtons && (button == Input::kWeaponChangeL || button == Input::kWeaponChangeR)) continue;
    saved_[static_cast<std::size_t>(button)] = Button(button);
    masked_[static_cast<std::size_t>(button)] = true;
    SetButton(button, Input::KEY_FREE);
  }
}

// Restores only the buttons marked as masked, so changes made to the others in the meantime
// survive.
ActionButtonMask::~ActionButtonMask() {
  for (std::size_t button = 0; button < saved_.size(); ++button)
    if (masked_[button]) SetButton(static_cast<int>(button), saved_[button]);
}

// Charge must run first: it clears the count on a push frame, and the normal shot below requires a
// count of 0.
void FireWeapons(ICtxPlayer& ctx) {
  PlayerRecord& record = Rec();
  const bool wantsNormal = Charge(ctx);
  // Guards normal shots and slashes only; a charged release has already happened in Charge.
  if (!record.bombTouchF && Weapons::CanFireNormalShot(State().player.kind, Weapon())) {
    if (CharacterOf() == PlayerKind::Second) {
      Slash(ctx);
    } else {
      // A push is a release frame, so the count is 0 unless a charge goes on
      // through the hit or slide-charge flags.
      bool requested = wantsNormal || (Pushed(Input::kShot) && record.chargeCount == 0 && !Sliding());
      // Weapon 7 of kind Third stays silent while the knock-back count is between 1 and 30.
      if (CharacterOf() == PlayerKind::Third && Weapon() == 7 && InKnockBack()) requested = false;
      if (requested && ctx.canFireWeaponShot()) Fire(ctx, Weapon());
    }
  }
  // Cleared last, after their readers, so a flag raised after this step still holds for the next
  // one.
  record.bombTouchF = false;
  record.noChargeF = false;
  record.bombLiftedF = false;
}

}  // namespace YMB::Player
