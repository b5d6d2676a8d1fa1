/*
 * Brings a boss into its room as a chain of steps kept in c_status. StartBossDrop stores the
 * landing height, parks the boss above the screen and sets the first step; StepBossDrop is then to
 * be called once a frame until the battle step is set. The steps share c_count as their frame
 * counter, so each change of step sets it back to 0.
 */
#include "enemy/BossDropIn.h"

#include "app/state/BossPhase.h"
#include "app/sound/Music.h"
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyTask.h"
#include "enemy/TaskVoice.h"
#include "enemy/bosses/BossKinds.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Enemy {
namespace {

constexpr int kLandingMarker = 6200;
constexpr int kMarkerScreenY = 305;
constexpr int kRightMargin = 608;  // the box's right edge, 32 pixels from the screen's
constexpr int kStandingFrames = 41;
constexpr int kLandedFrames = 120;
constexpr double kFallSpeed = 2.0;
constexpr float kGlowStart = 0.6f;
constexpr float kGlowStep = 0.02f;
constexpr float kVoiceMusicVolume = 0.3f;
constexpr char kBossMusic[] = "boss_zerla_n";
constexpr int kLoopMusic = -1;  // the rematch music plays until the fight ends

int& LandingHeight(EnemyTask& enemy) { return enemy.dropLandingY; }

void WaitForStandingPlayer(EnemyTask& enemy) {
  PlayerRecord& player = State().player.record;
  // Frames off the ground are not counted but do not reset the count, so the 41 frames need not be
  // in a row.
  if (player.moveState != Player::MoveState::Ground) return;
  player.way = 1;
  if (++enemy.c_count < kStandingFrames) return;
  enemy.c_status = kDropFall;
  enemy.c_vy = kFallSpeed;
  enemy.c_count = 0;
  Sound::PlayBgm(kBossMusic, kLoopMusic, -1.0f);
  enemy.sprite.drawType = 1;
  enemy.sprite.alpha = 0.5f;
  enemy.sprite.blend = 1;
}

void Land(EnemyTask& enemy) {
  if (enemy.sprite.y < LandingHeight(enemy)) return;
  // The fall can overshoot by part of a step, so both the drawn and the exact position are set to
  // the stored height.
  enemy.sprite.y = LandingHeight(enemy);
  enemy.c_move_y = LandingHeight(enemy);
  enemy.c_vy = 0.0;
  enemy.c_status = kDropLanded;
  enemy.c_count = 0;
  enemy.c_wallF = true;
}

void FadeInAndSpeak(EnemyTask& enemy, int voice, int voiceLead) {
  SpriteFields& sprite = enemy.sprite;
  if (sprite.bright != 0) {
    sprite.red += kGlowStep;
    // Red and green climb from 0.6 to 1 while blue is already full, so the bluish light turns to
    // the sprite's own colours. At red 0.8 the alpha is 0.98.
    sprite.alpha = sprite.red * 0.1f + 0.9f;
    if (sprite.red > 1.0f) {
      sprite.red = 1.0f;
      sprite.bright = 0;
      sprite.alpha = 1.0f;
      sprite.drawType = 0;
    }
    sprite.green = sprite.red;
  }
  // The equality makes this happen once: a lead of 30 speaks at count 90. A lead above 120 or
  // below 0 would never match.
  if (enemy.c_count == kLandedFrames - voiceLead) {
    Sound::SetBgmVolume(kVoiceMusicVolume);
    if (int* line = Bosses::BossVoice(enemy.c_num, voice))
      Sound::PlayTaskVoice(line, Sound::kAnyVoiceGroup, enemy, Sound::kDefaultVoiceVolume);
  }
  if (++enemy.c_count <= kLandedFrames) return;
  enemy.c_flyF = false;
  SetBossPhase(BossPhase::MusicStart);
  enemy.fields.count2 = 0;
  enemy.c_status = kDropBattle;
  enemy.c_count = 0;
  sprite.bright = 0;
}

}  // namespace

void StartBossDrop(EnemyTask& enemy, ICtx& ctx, int row, int column) {
  if (!ctx.stageData().bossRoomF) return;
  enemy.sprite.graphic = row;
  enemy.sprite.anime = column;
  // This must be read before setPosition below moves the boss off its landing place.
  LandingHeight(enemy) = enemy.sprite.y;
  enemy.c_status = kDropWait;
  enemy.c_count = 0;
  const int x = kRightMargin - Scroll::XInt() - enemy.sprite.sizeX;
  Fire(ctx, kLandingMarker, x + enemy.sprite.sizeX * enemy.sprite.way, kMarkerScreenY - Scroll::Y(), enemy.sprite.way,
       Const::PRIORITY_LOW, enemy.self());
  enemy.setPosition(x, -enemy.sprite.sizeY - Scroll::Y());
  enemy.c_flyF = true;
  enemy.c_wallF = false;
  enemy.sprite.bright = 1;
  enemy.sprite.red = kGlowStart;
  enemy.sprite.green = kGlowStart;
  enemy.sprite.blue = 1.0f;
}

void StepBossDrop(EnemyTask& enemy, ICtx&, int voice, int step, int voiceLead) {
  switch (step) {
    case kDropWait: WaitForStandingPlayer(enemy); break;
    case kDropFall: Land(enemy); break;
    case kDropLanded: FadeInAndSpeak(enemy, voice, voiceLead); break;
    default: break;
  }
}

}  // namespace YMB::Enemy
