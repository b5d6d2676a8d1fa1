/*
 * Carries out what stage and boss scripts ask for: talks, boss music, battle and stage endings,
 * pushes on the player and enemy defences. An action first checks the target's kind and parts, and
 * does nothing or returns a neutral value when they do not fit. It then writes the shared game
 * state, the enemy's script fields or its task, or passes a request to a context. Battle endings
 * mark their progress through the boss phase, game mode and player record, which live outside the
 * calling enemy.
 */
#include "binding/actions/StageActions.h"

#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Music.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "binding/actions/TaskActions.h"
#include "enemy/BossState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyScriptFields.h"
#include "enemy/EnemyTask.h"
#include "enemy/death/DefeatSteps.h"
#include "player/ITaskNPC.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerRoutines.h"
#include "scene/talk/TalkDriver.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxPlayer.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Action {
namespace {

// The position of a key is the slot its value takes in DefenceValues and GuardValues, so
// reordering the keys would give values to the wrong weapons.
constexpr const char* kWeaponKeys[10] = {"tq", "vd", "ff", "ak", "sc", "el", "wt", "fp", "is", "sl"};
constexpr int kMidBossExplosion = 105;
constexpr int kRingEffectKind = 7;
constexpr double kBossGravity = 0.65;
constexpr float kWarpFadeStep = 0.0075f;

// A true answer also proves the task exists, so callers may dereference it afterwards.
bool IsEnemy(ActionTarget& target) { return target.kind() == ScriptKind::Enemy && target.task() != nullptr; }

// The enemy's task, its fields and its context, or all null.
struct EnemyParts {
  ITaskDrawable* task = nullptr;
  Enemy::ScriptFields* fields = nullptr;
  ICtxEnemy* ctx = nullptr;
  // The fields can be null even when the task is not, so all three are tested before any is used.
  explicit operator bool() const { return task != nullptr && fields != nullptr && ctx != nullptr; }
};

EnemyParts PartsOf(ActionTarget& target) {
  if (!IsEnemy(target) || target.context() == nullptr) return {};
  return {target.task(), target.enemy(), &target.context()->enemyContext()};
}

// Indexes without a range check; a number that comes from a script must be tested first, as
// ChkEquip does.
bool Owned(int weapon) { return State().player.weaponRecords[weapon].owned == 1; }
bool Cleared(int stage) {
  const auto& p = State().shell.progressFlags;
  switch (stage) {
    case 10: return p.cleared10 != 0;
    case 11: return p.cleared11 != 0;
    case 12: return p.cleared12 != 0;
    // Every stage other than 10, 11 and 12 reads the flag of 13, so pass only 10 to 13.
    default: return p.cleared13 != 0;
  }
}
PlayerKind Kind() { return State().player.kind; }
bool Story() { return State().shell.progressFlags.storyMode != 0; }

// The long talks (100 and above): the story's variants by what the player has.
int RequestLongTalk(int n) {
  // A return of 0 tells the script that the request was made here; the default case passes on what
  // RequestTalk answers.
  switch (n) {
    case 102:
      // The prologue talk is requested once: the first call sets the flag and returns 0, later
      // calls return 102 without a request.
      if (State().shell.progressFlags.prologue == 1) return 102;
      Talk::RequestTalk(102);
      State().shell.progressFlags.prologue = 1;
      return 0;
    case 103: Talk::RequestTalk(103); return 0;
    case 1030: Talk::RequestTalk(Owned(3) ? 2030 : 1030); return 0;
    case 1040: Talk::RequestTalk(Owned(2) ? 2040 : 1040); return 0;
    case 1070: Talk::RequestTalk(Kind() == PlayerKind::Third && Owned(7) ? 2070 : 1070); return 0;
    case 1101:
      Talk::RequestTalk(Kind() == PlayerKind::Third && Cleared(11) && Cleared(12) && Cleared(13) ? 1104 : 1101);
      return 0;
    case 1120: Talk::RequestTalk(Cleared(13) ? 1121 : 1120); return 0;
    case 1130: Talk::RequestTalk(Kind() != PlayerKind::Third && Cleared(12) ? 1131 : 1130); return 0;
    default: return Talk::RequestTalk(n);
  }
}

// The short talks (below 100): only armed and in story mode.
int ShortTalkId(int n) {
  const bool kind2 = Kind() == PlayerKind::Third;
  // A variant is the talk's number plus 20, such as 3 becoming 23. The answer -1 means there is no
  // entry, and Talk then requests the number itself.
  switch (n) {
    case 3: return Owned(3) ? 23 : 3;
    case 4: return Owned(2) ? 24 : 4;
    case 7: return kind2 && Owned(7) ? 27 : 7;
    case 10: return kind2 && Cleared(11) && Cleared(12) && Cleared(13) ? 30 : 10;
    // PlayerKind::Third keeps talk 12 even after stage 13 is cleared; the other kinds then get 32.
    case 12: return kind2 ? 12 : (Cleared(13) ? 32 : 12);
    case 13:
      // Third needs stages 10, 11 and 12 cleared for talk 33, the other kinds only 12.
      if (kind2) return Cleared(10) && Cleared(11) && Cleared(12) ? 33 : 13;
      return Cleared(12) ? 33 : 13;
    default: return -1;
  }
}

// The hit box's vertical centre from the raw offsets.
std::int64_t HitCentreY(ActionTarget& target) {
  const Square raw = target.rawHitOffsets();
  return static_cast<std::int64_t>(target.task()->sprite.y) + raw.y1 + (static_cast<std::int64_t>(raw.y2) - raw.y1) / 2;
}

// Takes the sprite's width, not the hit box, so x 100 with sizeX 65 gives 132.
std::int64_t BoxCentreX(const ITaskDrawable& task) {
  return static_cast<std::int64_t>(task.sprite.x) + task.sprite.sizeX / 2;
}

void PlayCommonForTask(const ITask& task, Start::CommonSound sound) {
  Sound::PlayTaskEffect(task, Start::CommonSoundVariable(sound), -1.0f);
}

}  // namespace

void PushPlayer(ActionTarget& target, double dx) {
  if (target.task() == nullptr || target.context() == nullptr) return;
  // Enemies and enemy shots have separate contexts, so each kind goes through its own; other kinds
  // push nothing.
  if (target.kind() == ScriptKind::Enemy) target.context()->enemyContext().pushPlayer(Finite(dx), 0, 0, 0);
  if (target.kind() == ScriptKind::EnemyShot) target.context()->enemyShotContext().pushPlayer(Finite(dx), 0, 0, 0);
}

void PushPlayerY(ActionTarget& target, double y, double x) {
  if (!IsEnemy(target) || target.context() == nullptr) return;
  target.context()->enemyContext().pushPlayerY(Finite(y), Finite(x));
}

void CenterWindEffect(ActionTarget& target, int parameter) {
  if (target.task() == nullptr || target.context() == nullptr) return;
  if (target.kind() == ScriptKind::Enemy) target.context()->enemyContext().spawnAmbientEffects(parameter);
  if (target.kind() == ScriptKind::EnemyShot) target.context()->enemyShotContext().spawnAmbientEffects(parameter);
}

void Freeze(ActionTarget& target, int frames) {
  if (target.kind() != ScriptKind::Enemy && target.kind() != ScriptKind::EnemyShot) return;
  // Enemies and enemy shots are NPCs.
  auto* npc = dynamic_cast<ITaskNPC*>(target.task());
  // A null task casts to null, so this one test covers both a missing task and one that is not an
  // NPC.
  if (npc != nullptr && target.context() != nullptr) npc->freeze(*target.context(), frames);
}

void ExitStage(ActionTarget& target) {
  if (target.task() == nullptr || target.context() == nullptr) return;
  target.context()->playerContext().requestSelectScene();
}

bool ChkWelmMode() { return Kind() == PlayerKind::Third; }
bool ChkPrologue() { return State().shell.progressFlags.prologue == 1; }
bool ChkEquip(int weapon) { return weapon >= 0 && weapon < Player::kWeaponCount && Owned(weapon); }
bool ChkStory() { return Story(); }
int GetTalk() { return Talk::CurrentTalk(); }


// Numbers from 100 up skip the story and armed checks. Below that, n comes back unchanged when no
// talk may start. For example, an armed Talk(7) by Third owning weapon 7 requests 27 and returns
// 0; unless the talk is armed again, the next call returns 7. The qualified Talk:: names are not
// hidden by this function, since lookup before :: ignores functions.
int Talk(ActionTarget& target, int n) {
  if (!IsEnemy(target)) return 0;
  if (n >= 100) return RequestLongTalk(n);
  auto& stage = State().stage;
  if (!Story() || !stage.talkArmed) return n;
  // Disarmed before the number is looked up, so a number without a variant uses up the chance too.
  stage.talkArmed = false;
  const int id = ShortTalkId(n);
  if (id < 0) return Talk::RequestTalk(n);
  Talk::RequestTalk(id);
  return 0;
}

const char* BossBgmName(int number) {
  switch (number) {
    case 1: return "boss_zerla_n";
    case 2: return "boss_rush_n";
    case 3: return "boss_machine";
    case 4: return "boss_lastzerla";
    case 5: return "all_clear";
    default: return nullptr;
  }
}

void PlayBgm(ActionTarget& target, int number) {
  const char* name = BossBgmName(number);
  if (!IsEnemy(target) || name == nullptr) return;
  Sound::PlayBgm(name, -1, -1.0f);
}

void SetBossRush(ActionTarget& target, int index) {
  if (!IsEnemy(target) || target.context() == nullptr) return;
  // The index comes from the script and addresses a fixed array, so it must be checked before the
  // write.
  if (index < 0 || index >= StageData::kBossRushCount) return;
  StageData& data = target.context()->stageData();
  data.bossRush[index] = 1;
  data.hitVoicePlayed = 0;
}

void SetCruelLife(ActionTarget& target, int life) {
  if (!IsEnemy(target)) return;
  // Writes to the current boss, not necessarily the calling enemy; without a boss nothing changes.
  if (Enemy::ScriptFields* boss = Enemy::CurrentBossFields()) boss->cLife = life;
}

void SetBoss(ActionTarget& target) {
  EnemyParts parts = PartsOf(target);
  if (!parts) return;
  auto* enemy = dynamic_cast<EnemyTask*>(parts.task);
  if (enemy == nullptr) return;
  enemy->becomeBoss(*target.context(), kBossGravity);
  // Set after becomeBoss so that this priority is the one that stands.
  parts.task->c_priority = Const::PRIORITY_BOSS;
}

void SetExplosionMidBoss(ActionTarget& target) {
  if (Enemy::ScriptFields* fields = IsEnemy(target) ? target.enemy() : nullptr) fields->explosion = kMidBossExplosion;
}

void StartBossBattle(ActionTarget& target) {
  if (IsEnemy(target)) SetBossPhase(BossPhase::MusicStart);
}

// Clears the damage count and both speeds at once, while the defeat itself is only requested from
// the enemy context.
void LoseBossBattle(ActionTarget& target) {
  EnemyParts parts = PartsOf(target);
  if (!parts) return;
  Sound::StopAll(1);
  parts.fields->damageCount = 0;
  parts.ctx->requestBossDefeatClear();
  target.speedX() = 0.0;
  target.speedY() = 0.0;
}

int EndBossBattle(ActionTarget& target, int burstParameter) {
  EnemyParts parts = PartsOf(target);
  if (!parts) return 0;
  auto* enemy = dynamic_cast<EnemyTask*>(parts.task);
  if (enemy == nullptr) return 0;
  return Enemy::FinishBossBattle(*enemy, *target.context(), burstParameter);
}

void EndBossBattleBig(ActionTarget& target) {
  // Tested here as well as in EndLastStage, because the phase is written before that call and
  // would otherwise change for a target that is not an enemy.
  if (!IsEnemy(target)) return;
  SetBossPhase(BossPhase::RunOutEnd);
  EndLastStage(target);
}

void EndLastStage(ActionTarget& target) {
  if (!IsEnemy(target)) return;
  State().stage.gameMode = GameMode::StageClear;
  State().player.record.bossEntryF = false;
  State().player.record.clearStep = 0;
}

void EndOpBattle(ActionTarget& target) {
  EnemyParts parts = PartsOf(target);
  if (!parts) return;
  auto& record = State().player.record;
  record.bossEntryF = true;
  Player::ClearDamageState();
  // Runs the script's own lose handler in the middle of the sequence. The writes to hazardImmuneF
  // and controlStop come after it, so values the handler gives them do not last.
  target.onLose();
  record.hazardImmuneF = true;
  record.controlStop = 0;
  if (auto* npc = dynamic_cast<ITaskNPC*>(parts.task)) npc->c_StrongF = true;
  SetBossPhase(BossPhase::OpeningBattleEnded);
}

// Meant to be called repeatedly: c_count is the step counter, one step per call, and must start at
// 0. The effect, the three pictures, the launch and its sound each happen on a single count. It
// answers true once the enemy is above the screen and no talk is running.
bool EndOpStage(ActionTarget& target, int row) {
  EnemyParts parts = PartsOf(target);
  if (!parts) return false;
  ITaskDrawable& task = *parts.task;
  switch (task.c_count) {
    case 0:
      parts.ctx->fireEffects(kRingEffectKind, {Wrap(BoxCentreX(task)), Wrap(HitCentreY(target))}, 1, 0, task.self());
      break;
    case 8: task.sprite.graphic = row; task.sprite.anime = 2; break;
    case 10: task.sprite.graphic = row; task.sprite.anime = 1; break;
    case 14: task.sprite.graphic = row; task.sprite.anime = 0; break;
    case 18:
      PlayCommonForTask(task, Start::CommonSound::ClearWarp);
      target.setFly(true);
      target.setWall(false);
      // Negative y is upward; the speed stays until the enemy has left the top.
      target.speedY() = -16.0;
      Sound::StartFade(Sound::kMusicFadeKey, 0.0f, kWarpFadeStep);
      break;
    default: break;
  }
  // Tests the bottom of the hit box, so the whole box must have passed the top edge. With y 500,
  // bottom offset 60 and scroll -600 the sum is -40, which counts as above.
  const bool above = static_cast<std::int64_t>(task.sprite.y) + target.rawHitOffsets().y2 + Scroll::Y() < 0;
  if (above) {
    target.speedY() = 0.0;
    State().talk.flags[0] = 2;
  }
  // Advances after the switch, so the first call sees 0. It goes on counting while waiting for a
  // talk to end, and wraps rather than overflows.
  task.c_count = Wrap(static_cast<std::int64_t>(task.c_count) + 1);
  return Talk::CurrentTalk() == -1 && above;
}

// Fires the same effect as count 0 of EndOpStage, without touching the counter.
void EffectStar(ActionTarget& target) {
  EnemyParts parts = PartsOf(target);
  if (!parts) return;
  parts.ctx->fireEffects(kRingEffectKind, {Wrap(BoxCentreX(*parts.task)), Wrap(HitCentreY(target))}, 1, 0,
                         parts.task->self());
}

// Names must match exactly, including case; -1 marks an unknown name, which makes SetDefenceType
// leave the enemy as it was.
int DefenceTypeCode(std::string_view name) {
  if (name == "normal") return 4;
  if (name == "strong") return 5;
  if (name == "invincible") return 0;
  if (name == "through") return 1;
  if (name == "boss") return 3;
  return -1;
}

void SetDefenceType(ActionTarget& target, std::string_view name) {
  const int code = DefenceTypeCode(name);
  Enemy::ScriptFields* fields = IsEnemy(target) ? target.enemy() : nullptr;
  if (code < 0 || fields == nullptr) return;
  const auto* npc = dynamic_cast<const ITaskNPC*>(target.task());
  // A task that is not an NPC has no life to read, so 0 is passed in its place.
  Enemy::SetDefenceType(*fields, code, {target.task()->c_num, npc != nullptr ? npc->c_life : 0, Kind()});
}

std::array<int, 10> DefenceValues(const moss::Any& map) {
  std::array<int, 10> values;
  // Slots start as keep markers, so a script names just the weapons it wants to change. If only
  // "vd" holds a true value, slot 1 is converted and the other nine keep their defence.
  values.fill(Enemy::kKeepDefence);
  moss::Map* table = moss::as_map(map);
  if (table == nullptr) return values;
  for (int i = 0; i < 10; ++i) {
    moss::AnyRef value = table->find_value(moss::make_interned(kWeaponKeys[i]));
    // Testing before converting stops an absent key from becoming a number and overwriting the
    // marker.
    if (value.is_true()) values[i] = value.to_i();
  }
  return values;
}

// Follows DefenceValues with the same keys and slots, but with floats and its own keep marker.
std::array<float, 10> GuardValues(const moss::Any& map) {
  std::array<float, 10> values;
  values.fill(Enemy::kKeepGuard);
  moss::Map* table = moss::as_map(map);
  if (table == nullptr) return values;
  for (int i = 0; i < 10; ++i) {
    moss::AnyRef value = table->find_value(moss::make_interned(kWeaponKeys[i]));
    if (value.is_true()) values[i] = value.to_f();
  }
  return values;
}

void SetDefences(ActionTarget& target, const moss::Any& map) {
  Enemy::ScriptFields* fields = IsEnemy(target) ? target.enemy() : nullptr;
  // A value that is not a Map still reaches this call, with every slot marked as keep.
  if (fields != nullptr) Enemy::SetDefences(*fields, DefenceValues(map));
}

void SetGuards(ActionTarget& target, const moss::Any& map) {
  Enemy::ScriptFields* fields = IsEnemy(target) ? target.enemy() : nullptr;
  if (fields != nullptr) Enemy::SetGuards(*fields, GuardValues(map));
}

// Replaces all three flags on each call, so pass the full wanted state.
void SetMoveWall(ActionTarget& target, bool moveWall, bool through, bool player) {
  Enemy::ScriptFields* fields = IsEnemy(target) ? target.enemy() : nullptr;
  if (fields == nullptr) return;
  fields->moveWallF = moveWall;
  fields->moveWallThroughF = through;
  fields->moveWallPlayerF = player;
  // The priority changes only when the wall is switched on; switching it off leaves the priority
  // as it is.
  if (moveWall) target.task()->c_priority = Const::PRIORITY_MOVEWALL;
}

}  // namespace YMB::Action
