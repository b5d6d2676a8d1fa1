// Weapon 6 of characters 0 and 1. The first shot is the screen form: it
// stops time for the world around the player (stopTimeState 4, the player
// and its shots go on) and drains a third of an energy unit every ninth
// frame until the energy or the occasion runs out, then fades. While it
// runs, the weapon fires small shots instead. The room's fire loop is
// silent while the world stands still.
#include "platform/Kit.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"

namespace YMB::ShotKinds {

namespace {

using Start::CommonSound;

constexpr int kWeapon = 6;
constexpr int kTimeStopPriority = Const::PRIORITY_UNIQUE_VESRAMOR;
constexpr int kOwnTimeStop = 4;
constexpr double kDrain = 0.333333;
constexpr float kFadeStep = 0.02f;
constexpr int kSmallForm = 1;
constexpr int kScreenForm = 0;
// The world's transition counter holds this when every time stop must end.
constexpr int kEndAllTimeStops = 1000;

void RaiseTimeStop() { State().stage.timeStopped = 1; }

bool FireBurns(ICtx& ctx) { return Stage::FireAmbiencePlays(ctx.stageData().gimmicks.fire); }

// The screen form's end: the world moves again, and its fire with it.
int EndScreenForm(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  State().stage.timeStopped = 0;
  if (Player().stopTimeState == kOwnTimeStop) Player().stopTimeState = 0;
  if (FireBurns(face)) Stage::ResumeFireAmbience();
  return shot.end(face);
}

bool ScreenFormEnds() {
  const PlayerRecord& player = Player();
  const int phase = BossPhase();
  return Energy(kWeapon) < kDrain || player.life <= 0 || player.bossEntryF || State().talk.id != -1 ||
         (phase >= 1 && phase <= 49);
}

void SetUpSmall(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.c_kind = kSmallForm;
  shot.setUpAtPlayer(face, true, Player().way, 26, 68, 16, 16, {6, 10, 6, 10}, 1, Picture("s700.bmp"), false, true,
                     10.0, 0.0);
  shot.c_NoWayF = true;
  EffectsAtCentre(shot, face, 22, KitRandom(2) + 1);
  PlaySound(shot, CommonSound::Metal00);
}

void SetUpScreen(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  shot.c_kind = kScreenForm;
  MoveToScreenOrigin(shot);
  PlaceCorner(shot, face, shot.sprite.x, shot.sprite.y, 16, 16, {0, 16, 0, 16}, 0, Picture("weapon06.bmp"), 0.0);
  shot.c_NotDeleteF = true;
  shot.c_StrongF = true;
  shot.c_ScrollDrawF = true;
  shot.c_NoChangeF = true;
  RaiseTimeStop();
  if (WeaponDemo()) {
    shot.sprite.notDraw = 1;
  } else {
    shot.sprite.backEffect = 1;
    shot.sprite.alpha = 0.0f;
    shot.c_layer = 66;
    shot.sprite.drawType = 32;
    shot.sprite.blend = 2;
  }
  PlaySound(shot, CommonSound::Ken02);
  if (FireBurns(face)) Stage::StopFireAmbience();
  if (!WeaponDemo()) {
    StopPlayerVoices(14, 16);
    PlayPlayerVoice(22);
  }
}

int ScreenForm(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  ICtx& ctx = face;
  MoveToScreenOrigin(shot);
  PlayerRecord& player = Player();
  const bool transition = ctx.isScrolling() || State().stage.transition.frame != 0;
  if (!transition && player.life > 0 && shot.c_count % 9 == 8) Drain(kWeapon, kDrain);
  if (ScreenFormEnds()) {
    shot.sprite.alpha -= kFadeStep;
    if (shot.sprite.alpha < 0.0f) {
      if (Energy(kWeapon) < kDrain) SetEnergy(kWeapon, 0.0);
      return EndScreenForm(shot, face);
    }
    return kActed;
  }
  shot.sprite.alpha += kFadeStep;
  if (shot.sprite.alpha > 1.0f) shot.sprite.alpha = 1.0f;
  if (KitRandom(99) < 10) {
    const int x = KitRandom(639) - Scroll::XInt();
    const int y = KitRandom(479) - Scroll::Y();
    face.fireEffects(70, {x, y}, 1, KitRandom(1) * 64 + 32, shot.self());
  }
  if (player.stopTimeState != kOwnTimeStop) {
    player.shotHoldSaveF = false;
    player.noShotF = false;
  }
  player.stopTimeState = kOwnTimeStop;
  RaiseTimeStop();
  return kActed;
}

}  // namespace

int TimeStop(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    if (Energy(kWeapon) <= 0.0) return shot.end(face);
    const bool running = OtherByPriority(face, shot, kTimeStopPriority) != nullptr;
    shot.c_priority = kTimeStopPriority;
    if (running) {
      SetUpSmall(shot, face);
    } else {
      SetUpScreen(shot, face);
    }
    BeginActing(shot);
    return kActed;
  }
  if (State().stage.transition.frame == kEndAllTimeStops) {
    if (shot.c_kind == kScreenForm) return EndScreenForm(shot, face);
    State().stage.timeStopped = 0;
    return shot.end(face);
  }
  if (shot.c_kind == kScreenForm) return ScreenForm(shot, face);
  if (KitRandom(99) < 20) EffectsAtCentre(shot, face, 6, 1);
  return kActed;
}

}  // namespace YMB::ShotKinds
