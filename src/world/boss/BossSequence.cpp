/*
 * Steps a boss fight from the player's entry through music, gauge fill and defeat to the run-out
 * and stage clear, and separately turns the boss cruel once its life is low enough. updateEntry
 * treats the global bossBattleStep as the phase: a switch handles the phase it finds, then the
 * run-out and voice checks use the phase that results. updateCruelTransition acts once for each
 * time cruelWatch is armed. Both look the boss up again on each call, because it can be gone from
 * one frame to the next.
 */
#include "world/boss/BossSequence.h"

#include <algorithm>
#include <span>

#include "app/state/BossPhase.h"
#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "app/sound/Sound.h"
#include "enemy/BossState.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/TaskVoice.h"
#include "enemy/EnemyScriptFields.h"
#include "platform/Kit.h"
#include "player/ITaskNPC.h"
#include "player/PlayerRoutines.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"
#include "world/effects/StageEffects.h"
#include "world/effects/StageSounds.h"
#include "world/resources/EnemyResourceTables.h"

namespace YMB::Stage {
namespace {

constexpr int kMusicCountFrames = 50;
constexpr int kSlideHold = 30;
constexpr char kBossRoomSound[] = "data/common/sound/boss_room.wav";

// The current boss through the weak reference: a swept boss reads as none.
ITaskDrawable* LiveBoss() {
  // The lock ends with this function, so the returned pointer does not keep the boss alive: use it
  // within the same update and do not store it. The drawable test has to precede the cast.
  auto boss = State().enemy.bossTask.lock();
  if (!boss || boss->isDead() || !boss->isDrawable()) return nullptr;
  return static_cast<ITaskDrawable*>(boss.get());
}
int LiveBossKind() {
  const ITaskDrawable* boss = LiveBoss();
  return boss != nullptr ? boss->c_num : -1;
}

void ChooseEntryMusic() {
  const int stage = State().stage.number;
  const PlayerKind kind = State().player.kind;
  if (kind == PlayerKind::Second || kind == PlayerKind::Third) {
    Sound::CancelFade(Sound::kMusicFadeKey);
    // For these player kinds stages 10 to 13 share one piece, and from stage 14 on no new music is
    // started.
    if (stage < 10) Sound::PlayBgm("boss_normal", -1, -1.0f);
    else if (stage <= 13) Sound::PlayBgm("boss_kolve_n", -1, -1.0f);
  } else if (stage == 10 || stage == 11) {
    Sound::CancelFade(Sound::kMusicFadeKey);
    Sound::PlayBgm("boss_kolve_n", -1, -1.0f);
  } else if (stage == 12) {
    Sound::SetBgmVolume(-1.0f);
    Sound::ToggleBgm();
  }
}

void FightMusic(const StageData& data) {
  const int stage = State().stage.number;
  const PlayerKind kind = State().player.kind;
  // The third player kind keeps the piece chosen at entry. For the others, stage 13 changes piece
  // at this point.
  if (kind != PlayerKind::Third) {
    if (stage == 13) Sound::PlayBgm("boss_kolvenar", -1, -1.0f);
    else if (!data.bossRoomF && LiveBossKind() == 12600) Sound::PlayBgm("boss_halvorna", -1, -1.0f);
  }
  if (data.bossRoomF || (stage == 2 && kind != PlayerKind::Third)) Sound::SetBgmVolume(-1.0f);
}

void TurnTowardBoss(TaskSystem::Impl& world) {
  PlayerRecord& record = State().player.record;
  StageEventState& events = world.stageData().events;
  const ITaskDrawable* boss = LiveBoss();
  if (CurrentBossPhase() < BossPhase::Landed && boss != nullptr) {
    // A boss wholly past the left screen edge makes the player face right, whatever their
    // positions: a right edge of 600 with a scroll of -640 gives -40. The sum is widened so it
    // cannot overflow.
    if (static_cast<long long>(boss->right()) + Scroll::XInt() <= 0) {
      record.way = 1;
    } else {
      const int centre = static_cast<int>(record.x + record.width / 2.0);
      // Way 0 is left and 1 is right; equal centres count as left. With x 100 and width 33 the
      // centre is 116.5, cut to 116.
      record.way = centre >= boss->centerX() ? 0 : 1;
    }
  }
  // A player in the air is not stopped; a later call does it once they stand on the ground.
  if (record.moveState == Player::MoveState::Ground) {
    record.controlStop = 1;
    events.eventControlF = true;
    record.noShotF = true;
  }
}

void RunOut(TaskSystem::Impl& world, int& state) {
  // The run-out counts the phase on, one a frame.
  StageDrawFields& fields = world.stageData().drawFields;
  StageGimmicks& g = world.stageData().gimmicks;
  // The two white covers fade one after the other: allWhiteAlpha starts down only when whiteAlpha
  // has reached 0. From 1.0, each takes about 100 calls.
  if (fields.whiteAlpha > 0.0f) fields.whiteAlpha = std::max(fields.whiteAlpha - 0.01f, 0.0f);
  else fields.allWhiteAlpha = std::max(fields.allWhiteAlpha - 0.01f, 0.0f);
  if (LiveBossKind() == 11100) {
    g.bossRoomFall.offset += 0.3f;
    // The sound plays once, as the offset rises past -18. At 0.3 a call the remaining 18 take
    // about 60 calls, after which the offset is held at 0.
    if (!g.bossRoomFall.soundPlayed && g.bossRoomFall.offset > -18.0f) {
      g.bossRoomFall.soundPlayed = true;
      PlayOnce(kBossRoomSound);
    }
    g.bossRoomFall.offset = std::min(g.bossRoomFall.offset, 0.0f);
    world.stageData().quake = false;
  }
  // state refers to bossBattleStep itself, so this moves the global phase on. Stage 17 skips the
  // count and goes straight to the ground test.
  if (AsBossPhase(state) != BossPhase::RunOutEnd && State().stage.number != 17) {
    ++state;
    return;
  }
  // An airborne player delays the clear: the phase stays put and the test repeats on each call
  // until they land.
  if (State().player.record.moveState == Player::MoveState::Ground) {
    State().stage.gameMode = GameMode::StageClear;
    State().player.record.bossEntryF = false;
    State().player.record.clearStep = 0;
  }
}

}  // namespace

void BossSequence::updateEntry(int turnOnly) {
  TaskSystem::Impl& world = world_;
  GameState& game = State();
  PlayerRecord& record = game.player.record;
  StageEventState& events = world.stageData().events;
  record.hazardImmuneF = true;
  // A turn-only call grants the immunity above but leaves the phase, the music and the voice block
  // untouched.
  if (turnOnly == 1) {
    TurnTowardBoss(world);
    return;
  }
  // Undoes the stop that TurnTowardBoss put on the player during turn-only calls.
  record.controlStop = 0;
  int& state = game.enemy.bossBattleStep;
  switch (AsBossPhase(state)) {
    case BossPhase::Declared:
      // Set to the full 30 again on each call while the player slides, so the hold cannot run out
      // before the slide does.
      if (record.moveState == Player::MoveState::Slide) events.slideHold = kSlideHold;
      if (record.moveState == Player::MoveState::Ground) {
        state = ToInt(BossPhase::Landed);
        if (game.input.buttons[Input::kShot] == Input::KEY_HOLD) record.shotHeldDuringHitF = true;
      }
      break;
    case BossPhase::MusicStart:
      state = ToInt(BossPhase::MusicCount);
      // Cleared here because MusicCount, which begins on the next call, chooses its music only
      // when it finds 0.
      entryCounter_ = 0;
      break;
    case BossPhase::MusicCount:
      if (entryCounter_ == 0) ChooseEntryMusic();
      // Counted before the test, so the phase lasts 51 calls: music on the first, and on the 51st,
      // with 51 > 50, time runs again and the fight music is set.
      if (++entryCounter_ > kMusicCountFrames) {
        state = ToInt(BossPhase::GaugeFill);
        entryCounter_ = 0;
        defeatFlashCounter_ = 0;
        game.stage.timeStopped = 0;
        FightMusic(world.stageData());
      }
      break;
    case BossPhase::Defeated:
      if (LiveBossKind() != 41600) {
        StopMusic();
        musicStopped_ = true;
      }
      state = ToInt(BossPhase::DefeatSequence);
      Player::ClearDamageState();
      // Set again after ClearDamageState, so the immunity holds whatever that call resets.
      record.hazardImmuneF = true;
      State().stage.flashRequest = true;
      defeatFlashCounter_ = 0;
      break;
    case BossPhase::DefeatSequence:
      // Tested before the count goes up from 0, so the second flash comes on the eleventh call of
      // this phase.
      if (defeatFlashCounter_ == 10) State().stage.flashRequest = true;
      ++defeatFlashCounter_;
      break;
    case BossPhase::OpeningBattleEnded:
      StopMusic();
      Player::ClearDamageState();
      record.hazardImmuneF = true;
      state = ToInt(BossPhase::OpeningBattleHeld);
      break;
    default:
      break;
  }
  // Reads the phase anew, since the switch may have changed it.
  if (AsBossPhase(state) == BossPhase::RunOut) {
    const int kind = LiveBossKind();
    // In a boss room these kinds give control back in Play instead of clearing the stage. The
    // return matters: the run-out below would otherwise still be driven by the phase.
    if (world.stageData().bossRoomF && kind >= 42000 && kind <= 42999) {
      state = ToInt(BossPhase::None);
      game.stage.gameMode = GameMode::Play;
      record.hazardImmuneF = false;
      record.bossEntryF = false;
      musicStopped_ = false;
      record.noShotF = false;
      return;
    }
    // A missing boss reads as kind -1, and the lower bound keeps it out of the story run-out.
    if (game.shell.progressFlags.storyMode != 0 && kind >= 0 && kind < 11000) state = ToInt(BossPhase::StoryRunOut);
  }
  // Copied before RunOut can raise state, so the voice checks below judge the phase this call
  // began its run-out with.
  const BossPhase phase = AsBossPhase(state);
  if (phase >= BossPhase::RunOut && phase <= BossPhase::RunOutLast) RunOut(world, state);
  // The boss-room voice stays blocked through landing and the music start,
  // and opens for the gauge fill.
  if (phase >= BossPhase::Declared && phase <= BossPhase::MusicCount) game.sound.voiceBlocked = 1;
  else if (phase == BossPhase::GaugeFill) game.sound.voiceBlocked = 0;
}

namespace {

// The voice group of each boss that speaks a line as it turns cruel, and how
// many lines the group holds for it to choose from.
struct CruelVoice {
  int kind;
  int group;
  int count;
  bool ownPairForKind2;  // player kind 2 hears the group's second `count` lines
};

constexpr CruelVoice kCruelVoices[] = {
    {10200, 1, 1, false},  {10300, 2, 2, true},  {10400, 3, 2, false}, {10500, 4, 2, false},
    {10600, 5, 2, true},   {10700, 6, 2, false}, {10800, 7, 2, false}, {10900, 8, 2, false},
    {11200, 11, 2, false}, {12500, 19, 3, false}, {12600, 39, 1, false},
};

// The boss that also plays the defeat sound as it turns cruel.
constexpr int kDefeatSoundBoss = 10200;
constexpr char kDefeatSound[] = "data/common/sound/defeat.wav";

const CruelVoice* CruelVoiceOf(int kind) {
  const auto* voice = std::find_if(std::begin(kCruelVoices), std::end(kCruelVoices),
                                   [kind](const CruelVoice& entry) { return entry.kind == kind; });
  return voice != std::end(kCruelVoices) ? voice : nullptr;
}

// The line the boss speaks: one of its group's, drawn at random where there
// are several. Null when it has no line to speak.
int* ChooseCruelLine(const CruelVoice& voice) {
  // KitRandom includes its upper bound: with a count of 2 the index is 0 or 1, and the third
  // player kind, where it has its own pair, gets 2 or 3.
  int index = voice.count > 1 ? KitRandom(voice.count - 1) : 0;
  if (voice.ownPairForKind2 && State().player.kind == PlayerKind::Third) index += voice.count;
  std::span<int> group = Sound::VoiceGroup(voice.group);
  int* chosen = index < static_cast<int>(group.size()) ? &group[static_cast<std::size_t>(index)] : nullptr;
  // A boss whose group holds no voice of its own speaks the cruel line of
  // its stage voice list instead: the last of its lines.
  if (chosen == nullptr || *chosen == -1) {
    const int cruelLine = Preload::BossVoiceCount(voice.kind) - 1;
    // With a voice count of 0 the line would be -1 and is skipped; chosen then stays null or
    // points at -1, and the last test turns both into null.
    if (cruelLine >= 0) chosen = Enemy::Bosses::BossVoice(voice.kind, cruelLine);
  }
  return chosen != nullptr && *chosen != -1 ? chosen : nullptr;
}

// The cruel line plays as the boss's own voice; the boss stays mute for its
// other voices until the enemy update sees this one's length has passed.
void SpeakCruelLine(TaskSystem::Impl& world, ITaskDrawable& boss, int& handle) {
  Enemy::ScriptFields* fields = Enemy::FieldsOf(&boss);
  // Lifted just for this line, since a mute still in force from before would hold it back too, and
  // set again right after.
  if (fields != nullptr) fields->noVoice = 0;
  Sound::PlayTaskVoice(&handle, Sound::kAnyVoiceGroup, boss, Sound::kDefaultVoiceVolume);
  if (fields != nullptr) fields->noVoice = 1;
  auto& speaking = State().enemy.cruelVoice;
  if (fields != nullptr) fields->cruelVoiceStartFrame = world.stageData().worldFrame;
  speaking.lengthMs = KitGetSoundLength(handle);
  speaking.boss = boss.self();
}

void CruelStageChanges(TaskSystem::Impl& world, int kind, const ITaskDrawable& boss) {
  StageGimmicks& g = world.stageData().gimmicks;
  switch (kind) {
    case 10200: {
      g.fire.burning = {};
      // With lit cleared, a later code 100 starts its fire from level 0 again.
      g.fire.lit = false;
      g.fire.putOut = true;
      constexpr int kBatches[] = {100, 70, 30, 50, 30, 20};
      const Square box = boss.hitRect();
      const int x = (box.x1 + box.x2) / 2;
      const int y = (box.y1 + box.y2) / 2;
      // 300 particles in all from the centre of the boss's hit box, the batch number telling the
      // groups apart. The loop bound must match the length of kBatches.
      for (int batch = 0; batch < 6; ++batch) world.fireEffects(106, {x, y}, kBatches[batch], batch, {});
      break;
    }
    case 10300:
    case 40300:
      // Cruel mode: the closing spiral starts its countdown.
      g.spiral.on = true;
      g.spiral.timeline = 0;
      ResetSpiral(world.stageData().effectState);
      break;
    case 10500:
      // The quake, and the cloud band held still for the rest of the stage.
      world.stageData().quake = true;
      g.scrolls.cloudBandStopped = true;
      break;
    case 10600:
    case 12600:
      g.scrolls.fogReversed = true;
      world.stageData().drawFields.fog = 0;
      break;
    case 10700:
      world.handleMapEventCell(101, 0, 0, 0);
      g.sky.firstLevel = 0.0f;
      g.sky.flagA = true;
      g.rain.heavy = true;
      StartLoopedSound(kRainLoopSound, 0.6f, 0.01f);
      world.stageData().effectState.counterB = 679.0f;  // the cliff counter, the second of the effect counters
      break;
    case 10800:
    case 10900:
      g.defeat.ramp = -1.0f;
      break;
    case 11100:
      g.bossRoomFall.offset = 0.0f;
      g.bossRoomFall.fallF = true;
      world.stageData().quake = true;
      g.bossRoomFall.fallState = 5;
      PlayOnce(kBossRoomSound);
      g.bossRoomFall.fallCounter = 1;
      break;
    case 11200:
      g.defeat.ramp = -1.0f;
      // The direction only marks this as not a here pass, so the field fills even if another mode
      // is out; mode 1 already out stops it. The shift comes from the game mode, and in plain Play
      // there is none.
      Background::SpawnParticleField110(world, Background::kRight, 1);
      break;
    default:
      break;
  }
}

// The boss has fallen to its cruel life with its cruel threshold armed.
bool AtCruelLife(ITaskDrawable& boss) {
  const auto* npc = dynamic_cast<const ITaskNPC*>(&boss);
  const Enemy::ScriptFields* fields = Enemy::FieldsOf(&boss);
  if (npc == nullptr || fields == nullptr) return false;
  // A threshold of -1 means none is set and must be ruled out first, or a life below 0 would pass.
  // With cLife 100, a life of 100 counts and 101 does not.
  return fields->cruelF && fields->cLife != -1 && npc->c_life <= fields->cLife;
}

}  // namespace

void BossSequence::updateCruelTransition() {
  TaskSystem::Impl& world = world_;
  bool& watch = State().enemy.cruelWatch;
  // The watch stays armed through these returns, so the test repeats until the boss is there and
  // low enough.
  if (!watch || !world.isBossAlive()) return;
  ITaskDrawable* boss = LiveBoss();
  if (boss == nullptr || !AtCruelLife(*boss)) return;
  // Disarmed before anything else happens, so flash, particles and voice come once however long
  // the life stays low.
  watch = false;
  State().stage.flashRequest = true;
  const Square box = boss->hitRect();
  world.fireEffects(13, {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}, 1, 0, {});
  const int kind = boss->c_num;
  if (const CruelVoice* voice = CruelVoiceOf(kind)) {
    // Silences the group first, so the cruel line does not sound over an earlier one.
    Sound::StopVoiceGroup(voice->group);
    if (int* line = ChooseCruelLine(*voice)) SpeakCruelLine(world, *boss, *line);
    if (kind == kDefeatSoundBoss) PlayOnce(kDefeatSound);
  }
  // On the rematch stage the boss still flashes and speaks, but the room is left unchanged.
  if (State().stage.number != kRematchStage) CruelStageChanges(world, kind, *boss);
}

}  // namespace YMB::Stage
