/*
 * Supplies the shared steps that the death and defeat sequences call from their own frame
 * counting. The functions keep no state of their own: they act on the enemy passed in, on the
 * stage reached through the context and on the global game state. Timing is therefore the caller's
 * duty, and a step called on every frame takes effect on every frame.
 */
#include "enemy/death/DefeatSteps.h"

#include <algorithm>
#include <cstddef>

#include "app/state/BossPhase.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyDrops.h"
#include "enemy/EnemyTask.h"
#include "enemy/TaskVoice.h"
#include "enemy/bosses/BossKinds.h"
#include "platform/Kit.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerRoutines.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/resources/EnemyResourceTables.h"

namespace YMB::Enemy {
namespace {

constexpr int kSparkKind = 1;
constexpr int kFewestSparks = 25;
constexpr int kMoreSparks = 49;
constexpr int kDefenceThrough = 1;

}  // namespace

void FireExplosionSparks(EnemyTask& enemy, ICtx& ctx, bool withSound) {
  const int x = enemy.sprite.x;
  const int y = enemy.sprite.y;
  const int width = enemy.sprite.sizeX;
  const int height = enemy.sprite.sizeY;
  int px = x + KitRandom(width - 1);
  int py = y + KitRandom(height - 1);
  // The sparks keep off the box's outer eighths.
  px = std::clamp(px, x + width / 8, std::max(x + width / 8, x + 7 * (width / 8)));
  // A height of 96 keeps the point between 12 and 84. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  py = std::clamp(py, y + height / 8, std::max(y + height / 8, y + 7 * (height / 8)));
  if (withSound) Sound::PlayTaskEffect(enemy, Start::CommonSoundVariable(Start::CommonSound::S003), -1.0f);
  const int count = kFewestSparks + KitRandom(kMoreSparks);
  ctx.enemyContext().fireEffects(kSparkKind, {px, py}, count, 0, enemy.self());
}

int FinishBossBattle(EnemyTask& enemy, ICtx& ctx, int burst) {
  HideAndDropBossItem(enemy, ctx);
  Sound::PlayTaskEffect(enemy, Start::CommonSoundVariable(Start::CommonSound::Dead), -1.0f);
  return ctx.enemyContext().fireDefeatBurst(enemy, burst);
}

void RequestStoryTalk(int talk) {
  GameState& state = State();
  state.talk.id = talk;
  state.talk.active = true;
  state.player.record.controlStop = 1;
}

void PlayDefeatVoice(EnemyTask& enemy, ICtx& ctx, int choices) {
  // KitRandom includes its limit, so three choices draw 0 to 2. With one choice no random number
  // is used up.
  const int draw = choices > 1 ? KitRandom(choices - 1) : 0;
  const int key = Preload::EnemyResourceGroup(enemy.c_num);
  int* voice = nullptr;
  // Kinds with a built-in voice list skip its fight lines by an offset; the others use the enemy's
  // own voice handles, counted from 0.
  if (Preload::BossVoiceCount(key) > 0) {
    // A built-in boss's list holds its fight lines first, and its lines load
    // on first use when it was made without the stage's preload.
    voice = Bosses::BossVoice(key, Preload::BossDefeatVoiceFirst(key) + draw);
  } else {
    const HandleList& voices = ctx.enemyContext().enemyVoiceHandles(enemy);
    // A draw beyond the end of the list leaves the pointer null, and the defeat then passes
    // without a voice.
    if (draw < static_cast<int>(voices.size())) voice = const_cast<int*>(voices[static_cast<std::size_t>(draw)]);
  }
  if (voice != nullptr) Sound::PlayTaskVoice(voice, Sound::kAnyVoiceGroup, enemy, Sound::kDefaultVoiceVolume);
}

void HandOver(EnemyTask& enemy) {
  SetBossPhase(BossPhase::Landed);
  enemy.fields.noLifeActive = kNoLifeAlways;
}

void SetDefenceThrough(EnemyTask& enemy) {
  // The defence is set from the enemy's kind and current life and the player's kind, so those
  // should be final before this is called.
  SetDefenceType(enemy.fields, kDefenceThrough, {enemy.c_num, enemy.c_life, State().player.kind});
}

void FaceEachOther(EnemyTask& enemy) {
  FacePlayer(enemy);
  Player::FaceTask(enemy);
}

bool StoryMode() { return State().shell.progressFlags.storyMode != 0; }

bool InBossRoom(ICtx& ctx) { return ctx.stageData().bossRoomF; }

}  // namespace YMB::Enemy
