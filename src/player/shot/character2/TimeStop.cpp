// Weapon 6: time stop. The first shot is the screen form: a picture over the
// whole screen that stops time for everything but the player and its shots
// and drains the weapon a third every ninth frame; a shot fired while it runs
// is a small shot that flies straight. The room's fire loop is silent while
// the world stands still.
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"

namespace YMB::ShotKinds::Character2 {

namespace {

// BehaveTimeStop decides at set-up which form a shot takes and keeps the choice in c_kind for
// later frames. The screen form holds the world through stage.timeStopped and the player's
// stopTimeState; ActScreenForm drains, fades and checks ScreenFormEnding each frame, and
// EndScreenForm gives both values back. Small shots share the screen form's priority but leave the
// energy alone.
constexpr int kTimeStop = 6;
constexpr int kWeapon = 6;
constexpr int kScreenForm = 0;
constexpr int kSmallShot = 1;
constexpr int kOwnTimeStop = 4;  // stopTimeState: stopped by the player's own weapon
constexpr double kDrain = 0.333333;
constexpr int kDrainEvery = 9;
constexpr float kFade = 0.02f;
constexpr int kShotEffect = 22;
constexpr int kTrailEffect = 6;
constexpr int kScreenEffect = 70;
constexpr int kScreenLayer = 66;
// The world's transition counter holds this when every time stop must end.
constexpr int kEndAllTimeStops = 1000;

bool FireBurns(ICtx& ctx) { return Stage::FireAmbiencePlays(ctx.stageData().gimmicks.fire); }

void SetUpSmallShot(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.c_kind = kSmallShot;
  shot.setUpAtPlayer(face, true, Player().way, 26, 70, 32, 32, {6, 26, 12, 24}, 1, Picture("bavos_prasek_shot.bmp"),
                     false, true, 10.0, 0.0);
  shot.c_NoWayF = true;
  shot.fireEffectsAtCentre(face, KitRandom(2) + 1);
  PlaySound(shot, "metal00.wav");
  Step(shot, 1);
}

void SetUpScreenForm(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.c_kind = kScreenForm;
  // The scroll is taken off to get the map position of the screen's top left corner; the set-up
  // below is given no position of its own.
  shot.sprite.x = -Scroll::XInt();
  shot.sprite.y = -Scroll::Y();
  shot.setUp(face, false, {0, 0, 0, 0}, 0, Picture("bavos_prasek.bmp"), false, true, 0.0, 0.0, 256, 256);
  shot.c_NotDeleteF = true;
  shot.c_StrongF = true;
  shot.c_ScrollDrawF = true;
  shot.c_NoChangeF = true;
  State().stage.timeStopped = 1;
  if (WeaponDemo()) {
    shot.sprite.notDraw = 1;
  } else {
    shot.sprite.backEffect = 1;
    shot.sprite.alpha = 0.0f;
    shot.c_layer = kScreenLayer;
    shot.sprite.drawType = static_cast<int>(DrawType::Cursor);
    shot.sprite.blend = 2;
  }
  PlaySound(shot, "ken02.wav");
  if (FireBurns(face)) Stage::StopFireAmbience();
  if (!WeaponDemo()) {
    StopPlayerVoices(14, 16);
    PlayPlayerVoice(Voices::kTimeStop);
  }
  Step(shot, 1);
}

bool ScreenFormEnding() {
  const PlayerRecord& player = Player();
  const int bossPhase = State().enemy.bossBattleStep;
  // Less than one drain left counts as empty, because repeated drains of 0.333333 do not land
  // exactly on 0.
  return Energy(kWeapon) < kDrain || player.life <= 0 || player.bossEntryF || TalkPending() ||
         (bossPhase >= 1 && bossPhase <= 49);
}

int EndScreenForm(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  State().stage.timeStopped = 0;
  // Cleared only while it still holds this weapon's value, so a state set by something else is
  // kept.
  if (Player().stopTimeState == kOwnTimeStop) Player().stopTimeState = 0;
  if (FireBurns(face)) Stage::ResumeFireAmbience();
  return shot.end(face);
}

int ActScreenForm(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  MoveToScreenOrigin(shot);
  PlayerRecord& player = Player();
  // Drains at counts 8, 17, 26 and so on, so a unit of energy lasts about 27 frames. Scrolling or
  // a dead player pauses it.
  if (!face.isScrolling() && player.life > 0 && shot.c_count % kDrainEvery == kDrainEvery - 1) Drain(kWeapon, kDrain);
  if (ScreenFormEnding()) {
    // From full alpha the fade takes about 50 frames, and time stays stopped until it is over.
    // Nothing latches the ending: if its cause goes away first, the picture fades in again.
    shot.sprite.alpha -= kFade;
    if (shot.sprite.alpha >= 0.0f) return kActed;
    // Clears the crumb that the drains leave, for instance 0.000001 out of 1, because a new shot
    // is refused only at exactly 0. When something else ended the form, the energy is kept.
    if (Energy(kWeapon) < kDrain) State().player.weaponRecords[kWeapon].energy = 0.0;
    return EndScreenForm(shot, face);
  }
  shot.sprite.alpha += kFade;
  if (shot.sprite.alpha > 1.0f) shot.sprite.alpha = 1.0f;
  if (Chance(10)) {
    const int x = KitRandom(639) - Scroll::XInt();
    const int y = KitRandom(479) - Scroll::Y();
    face.fireEffects(kScreenEffect, {x, y}, 1, KitRandom(1) * 64 + 32, shot.self());
  }
  // Runs only on the frame where the state changes to this weapon's, so the two shot locks are
  // released once and can be set again while time stands still.
  if (player.stopTimeState != kOwnTimeStop) {
    player.shotHoldSaveF = false;
    player.noShotF = false;
  }
  player.stopTimeState = kOwnTimeStop;
  return kActed;
}

}  // namespace

int BehaveTimeStop(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_num != kTimeStop) return kNotListed;
  if (shot.c_status == 0) {
    if (Energy(kWeapon) == 0.0) return shot.end(face);
    // Looked up before this shot takes the same priority, so that it cannot find itself.
    const bool formRuns = face.firstTaskByPriority(Const::PRIORITY_UNIQUE_VESRAMOR) != nullptr;
    shot.c_priority = Const::PRIORITY_UNIQUE_VESRAMOR;
    if (formRuns) {
      SetUpSmallShot(shot, face);
    } else {
      SetUpScreenForm(shot, face);
    }
    return kActed;
  }
  // Checked ahead of both forms: the screen form ends at once without its fade, and a small shot
  // also lets time run again.
  if (State().stage.transition.frame == kEndAllTimeStops) {
    if (shot.c_kind == kScreenForm) return EndScreenForm(shot, face);
    State().stage.timeStopped = 0;
    return shot.end(face);
  }
  if (shot.c_kind == kSmallShot) {
    if (Chance(20)) face.fireEffects(kTrailEffect, {CentreX(shot), CentreY(shot)}, 1, shot.sprite.way, shot.self());
    return kActed;
  }
  return ActScreenForm(shot, face);
}

}  // namespace YMB::ShotKinds::Character2
