// The player's main routine, once per frame before the update pass: the frame
// order, play, the end of life, the READY display and entry fall, the stage
// clear with its routing, and the room transitions.
#include <algorithm>
#include <array>
#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/sound/Music.h"
#include "app/state/GameState.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundVoice.h"
#include "platform/Kit.h"
#include "player/PlayerInternal.h"
#include "player/PlayerEntry.h"
#include "player/PlayerPassages.h"
#include "player/PlayerSequences.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTaskImpl.h"
#include "world/StageData.h"

namespace YMB {
namespace {

using namespace PlayerInternal;
using Player::MoveState;

// Runs the player for one frame and decides which routine owns it. PlayerTask::Impl::update
// settles timers and flags, hides the buttons while control is stopped, switches to life-out when
// life has gone, and then branches on the stage's game mode. Play, the shutter passages and the
// stage clear share PlayFrame, which turns the button array into actions and shots. Dying and
// clearing are counters in the player record, deathCount and clearStep, so they continue from
// frame to frame. Scripted movement writes into the same button array and so has to come before
// the controls.
constexpr int kDeathBurstFrame = 40;
constexpr int kFirstStageWithoutClearWalk = 10;
// The walk accepts 316 to 323 instead of one exact column, as a step of several pixels could jump
// over a single one.
constexpr int kClearCentreLeft = 316;
constexpr int kClearCentreRight = 323;
constexpr int kScreenMiddle = 320;
constexpr int kClearWalkLookAhead = 16;
constexpr int kDeathEndFrame = 240;
constexpr int kDeathEndFrame17 = 280;
// The stop covers button indices 0 to 9; an index from 10 up keeps its value.
constexpr int kControlledButtons = 10;

int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }

void StopMusic() {
  KitStopSound(State().sound.bgmHandle);
  State().sound.bgmPaused = 0;
}

void RestoreButtons(const std::array<int, kControlledButtons>& saved) {
  for (int button = 0; button < kControlledButtons; ++button) SetButton(button, saved[static_cast<std::size_t>(button)]);
}

// ---- mode 1: life ran out ---------------------------------------------------

// Stages 12, 16 and 17: the talk after a loss to the boss in its plain form,
// or the other one once it turned cruel (or is gone).
int PlainOrCruel(int plain) {
  const auto& boss = State().enemy.currentBoss;
  const bool plainForm = boss.present && !boss.dead && boss.life > 0 && boss.cruel == 0;
  // The second talk's number follows the plain one: PlainOrCruel(3120) gives 3120 or 3121.
  return plainForm ? plain : plain + 1;
}

// Picks the talk by stage; -1 means none, and LifeOut then leaves the talk state alone.
int LoseTalk(int stage) {
  const auto& weapons = State().player.weaponRecords;
  const bool notCharacterOne = CharacterOf() != PlayerKind::Second;
  switch (stage) {
    case 1: return 3010;
    case 2: return 3020;
    case 3: return weapons[3].owned ? 4030 : 3030;
    case 4: return weapons[2].owned ? 4040 : 3040;
    case 5: return 3050;
    // With weapon 6 owned, the talk remains only for PlayerKind::Second. Stage 7 does the same
    // with weapon 5.
    case 6: return weapons[6].owned && notCharacterOne ? -1 : 3060;
    case 7: return weapons[5].owned && notCharacterOne ? -1 : 3070;
    case 8: return 3080;
    case 9: return 3090;
    case 10: return 3100;
    case 11: return 3110;
    case 12: return PlainOrCruel(3120);
    case 13: return 3130;
    case 16: {
      const int kind = State().enemy.currentBoss.kind;
      return kind == 41600 || kind == 41601 ? PlainOrCruel(3160) : -1;
    }
    case 17: return PlainOrCruel(3170);
    default: return -1;
  }
}

// One of the character's three death voices.
void PlayDeathVoice() {
  const auto voices = Sound::VoiceGroup(1);
  // The death entries start at index 6 of the group; a shorter group plays nothing.
  const std::size_t entry = 6 + static_cast<std::size_t>(KitRandom(2));
  if (entry < voices.size()) Sound::PlayVoice(&voices[entry], 1, -1.0f);
}

// Runs the death with deathCount as its clock: voice at frame 0 or 1, burst and talk at 40, fade
// request at the end frame, restart one frame later. From the second frame on MoveStep returns
// early, because deathCount is above zero.
void LifeOut(ICtxPlayer& ctx, PlayerTask& task) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  record.chargeCount = 0;
  const int frame = record.deathCount;
  const StageData& data = ctx.stageData();
  const bool lateVoice = data.deathVoiceVariant == 1 && data.deathVoiceValue < 0;
  if (frame == 0) {
    record.overlayFadeInF = false;
    Player::ClearDamageState();
    if (!lateVoice) {
      Sound::StopAll(1);
      PlayDeathVoice();
    }
  }
  if (frame == 1 && lateVoice) PlayDeathVoice();
  if (frame == kDeathBurstFrame) {
    StopMusic();
    PlaySound(ctx, Start::CommonSound::Dead);
    // The first kind's colour follows the current weapon, held to 0 to 9, so weapon 11 gives 9.
    const int colour = CharacterOf() == PlayerKind::First ? std::clamp(state.player.currentWeapon, 0, 9) : CharacterOf() == PlayerKind::Second ? 2 : 1;
    ctx.firePlayerBurst(colour);
    // With lives at 0 this death is the last one, as the decrement below makes it -1 and ends the
    // game.
    if (state.shell.progressFlags.storyMode && CurrentBossPhase() == BossPhase::Battle && state.player.lives <= 0) {
      const int talk = LoseTalk(state.stage.number);
      if (talk >= 0) {
        state.talk.id = talk;
        state.talk.active = true;
      }
    }
  }
  const int end = state.stage.number == 17 && CurrentBossPhase() == BossPhase::Battle ? kDeathEndFrame17 : kDeathEndFrame;
  if (frame == end) {
    // deathCount is not advanced while a talk is set, so this frame repeats until the talk id is
    // -1 again.
    if (state.talk.id != -1) return;  // the lose talk holds the end
    // The scene fades out; the restart follows on the next frame.
    state.stage.loadState = StageLoadState::LeaveRequested;
    state.shell.frameSkipFlag = 0;
    ++record.deathCount;
    return;
  }
  if (frame > end) {
    record.deathCount = 0;
    ctx.requestStageRestart();
    task.kill(ctx);
    // A drawn battle returns before the decrement and costs no life. The flag is cleared so that
    // it does not apply to a later death.
    if (ctx.stageData().battleDraw != 0) {
      ctx.stageData().battleDraw = 0;
      Sound::StopAll(1);
      ctx.requestBattleDrawScene();
      return;
    }
    // 1 becomes 0 and play goes on; 0 becomes -1 and leads to the game over scene.
    --state.player.lives;
    if (state.player.lives < 0) {
      state.stage.gameMode = GameMode::FrozenAfterGameOver;
      Sound::StopAll(1);
      ctx.requestGameoverScene();
    }
    return;
  }
  ++record.deathCount;
}

// ---- mode 4: stage clear ----------------------------------------------------

void RouteAfterClear(ICtxPlayer& ctx) {
  GameState& state = State();
  StageState& stage = state.stage;
  auto& flags = state.shell.progressFlags;
  const int number = stage.number;
  // Tested first, because the opening battle decides the route whatever the stage number is.
  if (CurrentBossPhase() >= BossPhase::OpeningBattleEnded && CurrentBossPhase() <= BossPhase::OpeningBattleLast) {
    ctx.requestClearScene();
  } else if (number >= 1 && number <= 9) {
    ctx.requestGetScene();
  } else if (number >= 10 && number <= 13) {
    if (number == 10) flags.cleared10 = 1;
    if (number == 11) flags.cleared11 = 1;
    if (number == 12) flags.cleared12 = 1;
    if (number == 13) flags.cleared13 = 1;
    // Stages 10 to 13 can be cleared in any order; the one that completes the set leads to stage
    // 14.
    if (flags.cleared10 && flags.cleared11 && flags.cleared12 && flags.cleared13) {
      stage.number = 14;
      ++ctx.stageData().stageCounter;
      ctx.stageData().mapProgressF = true;
      ctx.requestZerlaStartScene();
    } else {
      ctx.requestClearScene();
    }
  } else if (number >= 14 && number <= 16) {
    // Stage 16 gives 17. Stage 17 has no branch here, since Clear sends it to the epilogue at step
    // 20.
    ++stage.number;
    ++ctx.stageData().stageCounter;
    ctx.stageData().mapProgressF = true;
    ctx.requestMapScene();
  }
}

// Below stage 10 the cleared player walks to the screen's middle (jumping
// where the way ahead is blocked), then jumps there and holds the jump.
void WalkToTheCentreAndJump(ICtx& ctx, int& step, bool grounded) {
  const PlayerRecord& record = Rec();
  // Jump is held for the 18 frames from step 2 to 19; reaching 20 hands over to the music part of
  // Clear.
  if (step >= 2) {
    SetButton(Input::kJump, Input::KEY_HOLD);
    ++step;
    return;
  }
  // The player's middle in screen pixels. With x 1270, width 96 and scrollX -1000 it is 1270 + 48
  // - 1000 = 318, which is inside the range, so the walk is over.
  const std::int64_t centre = std::int64_t{X()} + record.width / 2 + Numbers::Trunc(State().stage.drawValues.scrollX);
  if (centre < kClearCentreLeft || centre > kClearCentreRight) {
    SetButton(centre < kScreenMiddle ? Input::kRight : Input::kLeft, Input::KEY_HOLD);
    if (!grounded) SetButton(Input::kJump, Input::KEY_HOLD);
    else if (!Player::SlidePathFree(ctx, kClearWalkLookAhead)) SetButton(Input::kJump, Input::KEY_PUSH);
    return;
  }
  // Centred but still in the air: the last jump has to start from the ground, so wait for the
  // landing.
  if (!grounded) return;
  SetButton(Input::kJump, Input::KEY_PUSH);
  step = 2;
}

// Drives the clear by clearStep: walk and jump up to 19, music at 20, wait for the ground from 21,
// warp from 401. Until the warp it steers by writing buttons, which PlayFrame reads later in the
// same frame.
void Clear(ICtxPlayer& ctx, PlayerTask& task) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  Player::ClearDamageState();
  task.clearActionInputs();
  record.noShotF = true;
  if (record.moveState == MoveState::Slide) Player::ReturnToStanding(ctx);
  const bool grounded = !record.inJumpF;
  int& step = record.clearStep;
  if (step == 0) {
    StopMusic();
    step = 1;
  }
  // After an opening battle the walk and the music are skipped.
  if (CurrentBossPhase() >= BossPhase::OpeningBattleEnded && step < 401) step = 401;
  if (step >= 1 && step < 20) {
    if (state.stage.number >= kFirstStageWithoutClearWalk) {
      if (grounded) step = 20;
      return;
    }
    WalkToTheCentreAndJump(ctx, step, grounded);
    return;
  }
  if (step == 20) {
    // controlStop is both the lock on the buttons and the clock of this step. It goes from 0 to 2
    // in the first frame, so 221 is reached in frame 220.
    if (record.controlStop == 0) {
      Sound::PlayBgm("clear", 0, 1.0f);
      record.controlStop = 1;
      record.landSilentF = true;
    }
    ++record.controlStop;
    if (state.stage.number >= 17 && record.controlStop >= 31) {
      ctx.requestEpilogueScene();
      return;
    }
    if (record.controlStop >= 221) {
      record.controlStop = 0;
      step = 21;
    }
    return;
  }
  if (step >= 21 && step < 401) {
    if (grounded) {
      step = 401;
      ctx.fireEffects(7, {PlayerGeometry::CenterX(record), Y()}, 1, 0, ctx.playerWeak());
    }
    return;
  }
  ++step;
  // Steps 411 to 491 are skipped, so the warp sound comes on the tenth frame after step 401.
  if (step == 411) step = 492;
  if (step == 492) {
    PlaySound(ctx, Start::CommonSound::ClearWarp);
    record.modeCount2 = 8;
  }
  if (step == 496) record.modeCount2 = 4;
  if (step == 500) record.modeCount2 = 0;
  // MoveStep has stopped at step 500, so no map test holds the player back. By step 601 the rise
  // is 101 * 16 = 1616 pixels.
  if (step > 500) record.y -= 16;
  // Tested for equality because the step count runs on, and the route must be taken once.
  if (step == 601) RouteAfterClear(ctx);
}

// ---- mode 13: entry fall without control ------------------------------------

void EntryFall() {
  PlayerRecord& record = Rec();
  if (record.moveState != MoveState::Ground) {
    // PlayFrame does not run in this mode, so gravity is added here, up to 18 toward the floor:
    // 17.5 with gravity 0.75 becomes 18, not 18.25.
    record.vy = record.reversedGravityF ? std::max(record.vy - record.gravity, -18.0)
                                        : std::min(record.vy + record.gravity, 18.0);
  }
  ++record.walkAnime;
  for (int button : {Input::kLeft, Input::kRight, Input::kUp, Input::kDown}) SetButton(button, Input::KEY_FREE);
  Player::ClearDamageState();
  record.vx = 0.0;
  record.hazardImmuneF = true;
}

void PlayFrame(ICtxPlayer& ctx, PlayerTask& task) {
  PlayerRecord& record = Rec();
  if (record.life >= 15) record.lowLifeVoiceF = false;
  Player::FollowMapEventScroll(ctx);
  Player::PressBossPhaseButtons(task);
  // Automatic control replaces the whole array, including buttons the boss phase pressed just
  // before.
  if (record.autoControlF)
    for (int button = 0; button < Input::kButtonCount; ++button)
      SetButton(button, record.autoKeys[static_cast<std::size_t>(button)]);
  const bool sequenceBlocked = CurrentGameMode() == GameMode::StageClear || CurrentGameMode() == GameMode::ShutterPassage || (CurrentBossPhase() >= BossPhase::RunOut && CurrentBossPhase() <= BossPhase::OpeningBattleLast);
  if (!sequenceBlocked) Player::RunDamageSequence(ctx, task);
  // A local object, so it lives until the function returns: it spans the controls and the weapons,
  // but not the damage sequence above.
  const Player::ActionButtonMask mask;
  Player::RunControls(ctx, task);
  Player::FireWeapons(ctx);
}

}  // namespace

// The order is fixed: changes of the game mode come before the switch, so a death found here takes
// its first step in the same frame. A nonzero stopWord skips the middle part, while the timers,
// the frame flags and the freeze count still advance.
void PlayerTask::Impl::update(ICtxPlayer& ctx) {
  GameState& state = State();
  PlayerRecord& record = Rec();
  PlayerTask& self = *task;

  // 1: timers and the per-frame flags.
  self.tickActionTimer();
  // Copied before the frame flags are reset; StartFall reads it to learn whether the player stood
  // on a platform in the last frame.
  record.previousOnPlatformF = record.onPlatformF;
  ResetGroup<Player::FrameFlags>(record);

  // 2: the no-shot flag and the boss-intro flag.
  if (record.controlStop == 0) record.noShotF = ctx.stageData().noShot != 0;
  if (record.controlStop == -1) record.noShotF = true;
  record.bossIntroF = CurrentBossPhase() >= BossPhase::Declared && CurrentBossPhase() <= BossPhase::EntryLast;

  // 3: frozen control.
  if (record.freezeControlCount > 0) {
    // The releasing frame is part of the count: 3 gives controlStop 1, 1 and then 0.
    --record.freezeControlCount;
    if (record.knockbackCount > 0 && !record.stopControlF) record.freezeControlCount = 0;
    record.controlStop = record.freezeControlCount > 0 ? 1 : 0;
    record.noShotF = record.freezeControlCount > 0;
  }

  if (state.stage.drawValues.stopWord == 0) {
    // 5: an entering boss turns the player toward it.
    if (record.bossEntryF && CurrentBossPhase() > BossPhase::Declared && CurrentBossPhase() <= BossPhase::GaugeLast) ctx.updateBossEntry(1);

    // 6: a stopped control keeps the buttons out of this frame.
    std::array<int, kControlledButtons> saved{};
    // Read once, because the mode step can change controlStop, as Clear does when its music
    // starts. A second test at the end could restore buttons that were not saved.
    const bool stopped = record.controlStop != 0;
    if (stopped) {
      for (int button = 0; button < kControlledButtons; ++button) {
        saved[static_cast<std::size_t>(button)] = Button(button);
        SetButton(button, Input::KEY_FREE);
      }
      if (CharacterOf() == PlayerKind::Second) record.dashF = false;
    }

    // 7: time stop.
    if (record.stopTimeState == 1) {
      record.stopTimeState = 0;
      record.shotHoldSaveF = false;
      record.noShotF = false;
    } else if (record.stopTimeState == 2) {
      record.noShotF = true;
      for (int button : {Input::kLeft, Input::kRight, Input::kUp, Input::kDown, Input::kJump, Input::kShot,
                         Input::kWeaponChangeL, Input::kWeaponChangeR})
        SetButton(button, Input::KEY_FREE);
      if (record.knockbackCount > 0) record.stopTimeState = 1;
    }

    // 8, 9: the weapon, and life running out.
    self.cycleWeapon(ctx);
    // While noDamage is set, life at 0 does not start the death. The two mode tests keep a death
    // already under way from starting again.
    if (record.life < 1 && record.noDamage == 0 && state.stage.gameMode != GameMode::LifeOut &&
        state.stage.gameMode != GameMode::FrozenAfterGameOver) {
      state.stage.gameMode = GameMode::LifeOut;
      record.bossEntryF = false;
    } else if (state.stage.gameMode == GameMode::Play && CurrentBossPhase() == BossPhase::Declared) {
      record.bossEntryF = true;
    }

    // 10: the mode step.
    switch (state.stage.gameMode) {
      case GameMode::Play:
        if (!Player::PosedByDirector(ctx)) PlayFrame(ctx, self);
        break;
      case GameMode::ShutterPassage:
        Player::ShutterPassage(ctx, self);
        PlayFrame(ctx, self);
        break;
      case GameMode::ShutterUp:
        Player::UpwardPassage(ctx, self);
        PlayFrame(ctx, self);
        break;
      case GameMode::LifeOut:
        LifeOut(ctx, self);
        break;
      case GameMode::Ready:
        Player::Ready(ctx);
        break;
      case GameMode::IntroScroll:
        Player::IntroScroll(ctx);
        break;
      case GameMode::StageClear:
        Clear(ctx, self);
        PlayFrame(ctx, self);
        break;
      case GameMode::TransitionLeft:
      case GameMode::TransitionRight:
      case GameMode::TransitionUp:
      case GameMode::TransitionDown:
        ctx.stepScreenScroll();
        break;
      case GameMode::EntryFall:
        EntryFall();
        break;
      default:
        break;
    }

    // 11: the saved buttons come back; the boss entry runs its step.
    if (stopped) RestoreButtons(saved);
    if (record.bossEntryF) ctx.updateBossEntry(0);
  }

  // 12: the frame's script flag and pushed distance end.
  record.suppressWalkSlidingF = false;
  record.pushedDistance = 0;
  record.pushedDistanceExact = 0.0;
}

}  // namespace YMB
