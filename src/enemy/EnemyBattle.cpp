#include "enemy/EnemyBattle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/state/BossPhase.h"
#include "app/resources/CommonResources.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyTask.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerRoutines.h"
#include "player/shot/PlayerShotTask.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"
#include "platform/Kit.h"

namespace YMB::Enemy {
namespace {

// Defence entries with a meaning of their own.
constexpr int kNoHit = -1000;
constexpr int kSecondBoxEntry = 2000;
constexpr int kShieldEntry = 1000;
// A life of exactly this marks an enemy that counts its deflections.
constexpr int kDeflectCountLife = 1000;
constexpr int kBlinkLifeLimit = 999;
constexpr int kBlinkFrames = 5;
// Shot kinds: 40 ignores invincibility; 0, 99 and 100 never show a weakness.
constexpr int kIgnoresInvincibility = 40;
constexpr int kShotKinds = kDefenceEntries;
// Piercing shots hit once in so many frames.
constexpr int kPiercingPeriod = 8;
constexpr float kDeflectBounce = 8.0f;
constexpr int kBitingShot = 90;
constexpr int kDrainingShot = 11;
constexpr double kDrainPerHit = 2.0;
constexpr int kDrainVoiceGroup = 30;
constexpr int kDrainVoices = 5;
// The boss phase a beaten boss starts its defeat in.
constexpr int kInvincibleFrames = 60;
constexpr int kInvincibleFramesKind2 = 50;
constexpr int kInvincibleFramesKind2Bosses = 45;

// A task's box from its raw offsets, mirrored by its facing unless it has no
// facing, flipped when upside down.
Square BoxOf(const ITaskNPC& task, int left, int right, int top, int bottom) {
  if (task.sprite.way == 1 && !task.c_NoWayF) {
    const int mirroredLeft = task.sprite.sizeX - right;
    right = task.sprite.sizeX - left;
    left = mirroredLeft;
  }
  if (task.sprite.turnStatus == ITaskNPC::kTurnUpsideDown) {
    const int flippedTop = task.sprite.sizeY - bottom;
    bottom = task.sprite.sizeY - top;
    top = flippedTop;
  }
  return {task.sprite.x + left, task.sprite.y + top, task.sprite.x + right, task.sprite.y + bottom};
}

Square SecondBox(const EnemyTask& enemy) {
  const ScriptFields& f = enemy.fields;
  return BoxOf(enemy, f.hit2L, f.hit2R, f.hit2U, f.hit2D);
}

Square Shifted(Square box, int dx) {
  box.x1 += dx;
  box.x2 += dx;
  return box;
}

// A product of script-set values truncated toward zero and clamped to the
// int range: a huge attack stays huge (not 0, which would deflect it).
int Truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int>(value);
}

// How many one-pixel steps the hit test sweeps back along a shot's path: its
// speed, at least one, never more than the stage is wide (a script may set
// any speed).
int SweepSteps(double vx, int stageWidth) {
  const double speed = std::isfinite(vx) ? std::fabs(vx) : 0.0;
  const double limit = std::max(1, stageWidth);
  return speed >= limit ? static_cast<int>(limit) : std::max(1, static_cast<int>(speed));
}

// Life less the damage, held in the int range (the life of an enemy that
// never dies may already be far below 0).
int LifeAfter(int life, std::int64_t damage) {
  return static_cast<int>(std::max<std::int64_t>(std::int64_t{life} - damage, INT32_MIN));
}

constexpr std::int64_t kScorePerAttack = 100;
constexpr std::int64_t kScoreCap = 999999;

bool IsPiercing(const PlayerShotTask& shot) { return shot.c_StrongF; }

// The box to test and its defence entry (step 2 of the hit test).
struct Target {
  Square box;
  int entry;
};

Target ChooseTarget(const EnemyTask& enemy, const Square& shotBox, int kind, int stageWidth) {
  const ScriptFields& f = enemy.fields;
  const int main = f.defence[static_cast<std::size_t>(kind)];
  const int second = f.defence2[static_cast<std::size_t>(kind)];
  if (second == kNoHit) return {enemy.hitRect(), main};
  if (main == kSecondBoxEntry) {
    const Square box = SecondBox(enemy);
    if (Overlaps(shotBox, box)) return {box, second};
    return {enemy.hitRect(), main};
  }
  const Square band{0, enemy.sprite.y + f.hit2U, stageWidth, enemy.sprite.y + f.hit2D};
  if (Overlaps(shotBox, band)) return {SecondBox(enemy), second};
  return {enemy.hitRect(), main};
}

int InvincibleFrames(const EnemyTask& enemy) {
  if (State().player.kind != PlayerKind::Third) return kInvincibleFrames;
  return enemy.c_num == 41600 || enemy.c_num == 41601 ? kInvincibleFramesKind2Bosses : kInvincibleFramesKind2;
}

void FireHitEffect(const EnemyTask& enemy, const PlayerShotTask& shot, const Square& target, bool damaging,
                   ICtxEnemy& ctx) {
  const Square box = shot.hitRect();
  const int shotLeft = box.x1 - shot.sprite.x;
  const int half = (box.x2 - box.x1) / 2;
  int x = shot.sprite.x + half + shot.sprite.way * (shotLeft + half);
  int y = box.y1 + (box.y2 - box.y1) / 2;
  const int reach = damaging ? 6 : 12;
  if (x + reach < target.x1 || x - reach > target.x2) x = (target.x1 + target.x2) / 2;
  if (y + reach < target.y1) y = target.y1;
  if (y - reach > target.y2) y = target.y2;
  if (State().player.kind == PlayerKind::Second) {
    ctx.fireEffects(1002, {x, y}, 1, 0, enemy.self());
  } else if (damaging) {
    ctx.fireEffects(26, {x, y}, 20, shot.sprite.way, enemy.self());
  } else {
    ctx.fireEffects(26, {x, y}, 3, 10 + (1 - shot.sprite.way), enemy.self());
  }
}

void Deflect(PlayerShotTask& shot) {
  shot.c_wallF = false;
  shot.c_flyF = true;
  shot.c_NotMoveF = false;
  const int way = shot.sprite.way;
  if (shot.c_vx == 0.0) shot.c_vx = (1 - 2 * way) * shot.c_vy;
  shot.c_vy = -std::fabs(shot.c_vx);
  if ((shot.c_vx > 0.0 && way == 1) || (shot.c_vx < 0.0 && way == 0)) shot.c_vx = -shot.c_vx;
  if (shot.c_vy > -kDeflectBounce) {
    shot.c_vy = -kDeflectBounce;
    shot.c_vx = shot.c_vx >= 0.0 ? kDeflectBounce : -kDeflectBounce;
  }
  shot.sprite.hitStatus = 1;
  if (shot.c_num == 10) {
    shot.sprite.sizeX = 32;
    shot.sprite.sizeY = 32;
    shot.c_hit_l = 4;
    shot.c_hit_u = 4;
    shot.c_hit_r = 28;
    shot.c_hit_d = 28;
  }
}

void PlayHitSound(const EnemyTask& enemy) {
  Sound::PlayTaskEffect(enemy, Start::CommonSoundVariable(Start::CommonSound::Break), -1.0f);
}

// The sound of a kind breaking apart, or null.
const char* CrashSoundOf(int kind) {
  switch (kind) {
    case 240:
    case 470: return "data/common/sound/mecha_crash.wav";
    case 250:
    case 280:
    case 390:
    case 480: return "data/common/sound/skull_crash.wav";
    case 410: return "data/common/sound/bubble_crash.wav";
    default: return nullptr;
  }
}

// Shot kind 90 bites one point deeper, except into the bosses it was made
// against (and into 41700 only while its life is above 28).
int ExtraDamage(const EnemyTask& enemy, int shotKind) {
  if (shotKind != kBitingShot) return 0;
  const int kind = enemy.c_num;
  if (kind == 41400 || kind == 41500) return 0;
  return kind != 41700 || enemy.c_life > 28 ? 1 : 0;
}

// The draining weapon of shot kind 11 pays for each hit, and the player
// speaks one of its five lines.
void DrainOnHit(PlayerShotTask& shot) {
  const PlayerKind player = State().player.kind;
  if (shot.c_num != kDrainingShot || (player != PlayerKind::First && player != PlayerKind::Third)) return;
  WeaponRecord& weapon = State().player.weaponRecords[kDrainingShot];
  weapon.energy = std::max(weapon.energy - kDrainPerHit, 0.0);
  auto& children = shot.children();
  if (children.empty()) children.resize(1);
  children[0] = shot.self();
  Sound::StopVoiceGroup(kDrainVoiceGroup);
  const int line = KitRandom(kDrainVoices - 1);
  const std::span<int> voices = Sound::VoiceGroup(kDrainVoiceGroup);
  if (line < static_cast<int>(voices.size()))
    Sound::PlayVoice(&voices[static_cast<std::size_t>(line)], -1, -1.0f);
}

}  // namespace

bool HitByPlayerShot(ITask& task, EnemyTask& enemy, ICtxEnemy& ctx) {
  auto* shot = dynamic_cast<PlayerShotTask*>(&task);
  if (shot == nullptr || shot->isDead()) return false;
  const int kind = shot->c_num;
  if (kind < 0 || kind >= kShotKinds) return false;
  if (shot->sprite.hitStatus != 0) return false;
  const bool piercing = IsPiercing(*shot);
  if (!piercing || shot->c_SlashF) {
    const std::shared_ptr<ITask> last = enemy.lastHitShot.lock();
    if (last.get() == shot) return false;
    if (shot->c_group != 0 && last != nullptr) {
      const auto* lastShot = dynamic_cast<const PlayerShotTask*>(last.get());
      if (lastShot != nullptr && lastShot->c_group == shot->c_group) return false;
    }
  }
  if (piercing && shot->c_count % kPiercingPeriod > 0) return false;
  if (shot->c_attack < 1) return false;

  const Square shotBox = shot->hitRect();
  const int stageWidth = ctx.stageData().header.width * 32;
  Target target = ChooseTarget(enemy, shotBox, kind, stageWidth);

  // Sweep back along the shot's path, so a fast shot cannot pass through.
  const int steps = SweepSteps(shot->c_vx, stageWidth);
  const int back = 1 - 2 * shot->sprite.way;
  bool hit = false;
  for (int m = steps - 1; m >= 0 && !hit; --m) hit = Overlaps(Shifted(shotBox, back * m), target.box);
  if (!hit || target.entry == kNoHit) return false;

  enemy.lastHitShot = shot->c_group != 0 ? shot->self() : std::weak_ptr<ITask>();
  ScriptFields& fields = enemy.fields;
  if (fields.sieldF && !shot->c_NoWayF) {
    const int shotCentre = (shotBox.x1 + shotBox.x2) / 2;
    const int enemyCentre = (target.box.x1 + target.box.x2) / 2;
    if (enemy.sprite.way == 0 ? shotCentre <= enemyCentre : shotCentre >= enemyCentre) target.entry = kShieldEntry;
  }
  const float factor = GuardFactor(enemy.fields, kind);
  const int damage = Truncated(static_cast<double>(factor) * (static_cast<double>(shot->c_attack) - target.entry));
  if (damage <= 0 && shot->c_OnceDeleteF) return false;
  const bool survives = std::int64_t{enemy.c_life} - damage > 0;
  if (survives) FireHitEffect(enemy, *shot, target.box, damage > 0, ctx);

  if (damage <= 0) {
    if (enemy.c_life == kDeflectCountLife) enemy.c_life = kDeflectCountLife + 1;
    Sound::PlayTaskEffect(enemy, Start::CommonSoundVariable(Start::CommonSound::NoDamage), -1.0f);
    if (!piercing) Deflect(*shot);
    return false;
  }

  if (enemy.hitBy(ctx, *shot)) {
    if (!fields.bossF || survives) {
      PlayHitSound(enemy);
      if (const char* crash = survives ? nullptr : CrashSoundOf(enemy.c_num))
        Sound::PlayTaskEffect(enemy, &Stage::Loaded(crash), -1.0f);
    }
    StageData& stage = ctx.stageData();
    if (fields.bossF && stage.hitVoicePlayed == 0 && kind != 0 && kind != 99 && kind != 100 &&
        (damage > 3 || factor > 1.0f)) {
      enemy.onWeak();
      stage.hitVoicePlayed = 1;
    }
    if (fields.damageCount == 0 || kind == kIgnoresInvincibility) {
      if (fields.damF) {
        fields.damageCount = 1;
      } else if (enemy.c_life < kBlinkLifeLimit) {
        fields.blink = kBlinkFrames;
      }
      enemy.c_life = LifeAfter(enemy.c_life, std::int64_t{damage} + ExtraDamage(enemy, kind));
      DrainOnHit(*shot);
    }
  }

  if ((enemy.c_life >= 0 && !piercing) || shot->c_OnceDeleteF || (fields.bossF && enemy.c_life <= 0 && !piercing))
    shot->kill(ctx);
  return true;
}

int UpdateFight(EnemyTask& enemy, ICtxEnemy& ctx, bool touchedPlayer) {
  ScriptFields& fields = enemy.fields;
  GameState& state = State();
  if (fields.damageCount > 0 && ++fields.damageCount >= InvincibleFrames(enemy)) fields.damageCount = 0;
  if (const std::shared_ptr<ITask> last = enemy.lastHitShot.lock(); last != nullptr && last->isDead())
    enemy.lastHitShot.reset();

  const GameMode mode = state.stage.gameMode;
  const BossPhase phase = CurrentBossPhase();
  if (state.player.record.life > 0 && state.player.record.controlStop == 0 &&
      (mode == GameMode::Play || mode == GameMode::StageClear) && !state.player.record.bossEntryF && (phase == BossPhase::None || phase >= BossPhase::GaugeFill) && !enemy.c_StrongF) {
    ctx.findRegisteredShot([&](ITask& shot) { return HitByPlayerShot(shot, enemy, ctx); });
  }

  if (enemy.c_life <= 0 && fields.noLifeActive == 3) enemy.c_life = 1;
  if (enemy.c_life > 0 || (fields.moveWallF && enemy.c_attack <= 0) || fields.noLifeActive == 2) {
    if (touchedPlayer) Player::TakeDamage(enemy.c_attack);
    fields.downHitF = false;
    return 0;
  }
  // The enemy dies now.
  if (!fields.bossF && fields.explosion == 0) enemy.sprite.graphic = -1;
  enemy.c_count = 0;
  if (auto& draw = ctx.stageData().drawFields; draw.scoreDisplay != 0) {
    const std::int64_t score = draw.score + std::int64_t{enemy.c_attack} * kScorePerAttack;
    draw.score = static_cast<int>(std::clamp<std::int64_t>(score, INT32_MIN, kScoreCap));
  }
  if (fields.bossF && phase > BossPhase::None) {
    SetBossPhase(BossPhase::Defeated);
    state.player.record.bossEntryF = true;
    Player::ClearDamageState();
    state.player.record.hazardImmuneF = true;
    fields.noVoice = 0;
    state.enemy.cruelVoice = {};
    state.enemy.shotRemovalRangeFactor = 0;
  }
  // Its death darkens the stage view: the player's overlay fades in.
  if (fields.darkF) {
    state.player.record.overlayFadeActiveF = true;
    state.player.record.overlayFadeInF = true;
  }
  const int result = enemy.onDead();
  fields.downHitF = false;
  return result;
}

}  // namespace YMB::Enemy
