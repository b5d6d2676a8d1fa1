// The enemy's frame in its fixed order: the room and scroll check, the holds
// (boss intro, stopped time, freezing), the far-away removal, death, the
// behaviour and the movement, the touch of the player, the carry of a moving
// wall, and the fight.
#include <cmath>
#include <cstddef>

#include "app/state/BossPhase.h"
#include "app/resources/CommonResources.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "enemy/BossState.h"
#include "enemy/EnemyBattle.h"
#include "enemy/EnemyTask.h"
#include "enemy/MoveWalls.h"
#include "enemy/PlayerContact.h"
#include "enemy/TaskVoice.h"
#include "enemy/death/DefeatSteps.h"
#include "platform/Kit.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"

namespace YMB {
namespace {

constexpr int kBossIntroRushFlag = 8;
constexpr int kFirstLateBoss = 12000;
// The special items' platforms wait while a script holds time stopped.
constexpr int kItemPlatformA = 3900;
constexpr int kItemPlatformB = 3910;
constexpr int kScriptTimeStop = 2;  // stopTimeState while the script's stop lasts
// A boss that stopped time hurts itself while time stands still.
constexpr int kTimeStopBoss = 10210;
constexpr int kTimeStopBossStill = 6;
// Enemies hurt while they are frozen.
constexpr int kFrozenHurtA = 40500;
constexpr int kFrozenHurtB = 42500;
constexpr int kFrozenDamage = 2;

// The contact speed: a crawl still pushes by a whole pixel.
double ContactSpeed(double v) {
  if (v > 0.0 && v < 1.0) return 1.0;
  if (v < 0.0 && v > -1.0) return -1.0;
  return Numbers::Displacement(v);
}

void PlayHurtVoice(EnemyTask& enemy, ICtx& ctx, int index) {
  const HandleList& voices = ctx.enemyContext().enemyVoiceHandles(enemy);
  if (index < 0 || index >= static_cast<int>(voices.size())) return;
  int* voice = const_cast<int*>(voices[static_cast<std::size_t>(index)]);
  if (voice != nullptr) Sound::PlayTaskVoice(voice, Sound::kAnyVoiceGroup, enemy, Sound::kDefaultVoiceVolume);
}

void PlayEnemyHit(const EnemyTask& enemy) {
  Sound::PlayTaskEffect(enemy, Start::CommonSoundVariable(Start::CommonSound::Break), -1.0f);
}

}  // namespace

bool EnemyTask::heldForBossIntro(const ICtx& ctx) const {
  const StageData& stage = const_cast<ICtx&>(ctx).stageData();
  if (!fields.bossF || stage.bossRush[kBossIntroRushFlag] == 0) return false;
  if (stage.bossRoomF && c_num <= kFirstLateBoss && State().stage.gameMode != GameMode::Play) return false;
  const BossPhase phase = CurrentBossPhase();
  if (phase == BossPhase::GaugeFill) return !State().player.record.bossIntroReleaseF;
  return phase > BossPhase::None && phase <= BossPhase::EntryLast && phase != BossPhase::Landed;
}

int EnemyTask::updateEnemy(ICtx& ctx) {
  GameState& state = State();
  StageData& stage = ctx.stageData();
  if (fields.startState != Enemy::StartState::Created && manageRoomScroll(ctx)) return 0;
  if (fields.blink > 0) --fields.blink;
  if (heldForBossIntro(ctx)) return 0;
  if ((c_num == kItemPlatformA || c_num == kItemPlatformB) && c_status != 0 &&
      state.player.record.stopTimeState == kScriptTimeStop)
    return 0;
  // Moving walls stand still after a boss fight.
  if (CurrentBossPhase() > BossPhase::Battle && state.player.record.hazardImmuneF && fields.moveWallF &&
      !fields.moveWallPlayerF && c_attack == 0)
    return 0;
  Enemy::TickCruelVoice(*this, stage.worldFrame);
  if (!c_NotDeleteF && c_status != 0 && !isSceneFigure() && isFarOutOfScreen(ctx)) {
    c_life = 0;
    sprite.graphic = 0;
    fields.explosion = 0;
    fields.noLifeActive = 0;
    // One the map placed waits, lifeless, until its cell has left the
    // screen, so the map cannot place it again at once.
    if (fields.id != -1 && !isSpawnCellOffScreen()) return 0;
    kill(ctx);
    return 0;
  }
  if (c_status != 0 && fields.startState == Enemy::StartState::Running && c_life <= 0 && !fields.bossF &&
      fields.noLifeActive == 0)
    updateDeath(ctx);
  if (c_life <= 0 && fields.noLifeActive == 0) {
    const BossPhase phase = CurrentBossPhase();
    if (fields.bossF && (phase == BossPhase::Defeated || phase == BossPhase::DefeatSequence))
      return runBossDefeat(ctx);
    return 0;
  }
  if (c_num == kTimeStopBoss && CurrentBossPhase() == BossPhase::Battle && c_life > 0 &&
      state.stage.timeStopped != 0 && fields.damageCount == 0 && c_status != 0 && c_status != kTimeStopBossStill) {
    if (stage.hitVoicePlayed == 0) {
      Sound::StopVoiceGroup(1);
      PlayHurtVoice(*this, ctx, 0);
      stage.hitVoicePlayed = 1;
    }
    --c_life;
    fields.damageCount = 1;
    if (c_life > 0) PlayEnemyHit(*this);
  }
  const int startX = sprite.x;
  const int startY = sprite.y;
  bool held = false;
  const bool timeHolds = state.stage.timeStopped != 0 || Task::IsSlowMotionSkipFrame(ctx);
  if (!c_NotTimeStopF && timeHolds) {
    held = true;
  } else {
    held = c_frozen && tickFreeze();
  }
  if (c_num == kFrozenHurtA || c_num == kFrozenHurtB) {
    if (c_frozen && c_life > 0 && fields.damageCount == 0) {
      if (stage.hitVoicePlayed == 0) {
        PlayHurtVoice(*this, ctx, KitRandom(2));
        stage.hitVoicePlayed = 1;
      }
      c_life -= kFrozenDamage;
      fields.damageCount = 1;
      if (c_life > 0) PlayEnemyHit(*this);
    } else if (c_life > 0 && (!c_frozen || (!c_NotTimeStopF && timeHolds))) {
      stage.hitVoicePlayed = 0;
    }
  }
  if (c_status == 0 || !held) {
    const int statusBefore = c_status;
    if (runBehaviour(ctx) == -1) return -1;
    if (isDead()) return 0;
    // The set-up frame does not move, nor does anything while the screen scrolls.
    if (statusBefore == 0 || ctx.isScrolling()) return 0;
    if (fields.startState == Enemy::StartState::WaitingForScroll) fields.startState = Enemy::StartState::Running;
    if (!c_NotMoveF) moveWithMap(ctx);
  }
  const double vx = c_NotMoveF ? 0.0 : ContactSpeed(c_vx);
  const double vy = c_NotMoveF ? 0.0 : ContactSpeed(c_vy);
  bool touched = false;
  const GameMode mode = state.stage.gameMode;
  if (c_life > 0 && state.player.record.controlStop == 0 && !state.player.record.contactFreeF &&
      (mode == GameMode::Play || mode == GameMode::StageClear))
    touched = Enemy::ContactPlayer(*this, ctx.enemyContext(), {startX, startY, held, vx, vy});
  if (fields.moveWallF && !fields.moveWallPlayerF && (!fields.moveWallThroughF || c_attack == 0) && !held) {
    MoveWall::CarryTasks(*this, ctx.enemyContext(),
                         {startX, startY, Numbers::Trunc(vx), Numbers::Trunc(vy)});
  }
  return Enemy::UpdateFight(*this, ctx.enemyContext(), touched);
}

}  // namespace YMB
