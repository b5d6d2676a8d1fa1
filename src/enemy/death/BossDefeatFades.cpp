// The built-in bosses' defeats that fade the screen: the white-outs of the
// late bosses, the long fall of 11200, the glass of 11400 and the fade of
// 11500, and boss 12500, which hands the scene straight back.
#include <algorithm>
#include <string>

#include "app/state/BossPhase.h"
#include "app/resources/CommonResources.h"
#include "app/sound/SoundControl.h"
#include "app/draw/Graphic.h"
#include "app/state/GameState.h"
#include "enemy/EnemyDrops.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemySetUp.h"
#include "enemy/shot/ShotPictures.h"
#include "enemy/EnemyTask.h"
#include "enemy/death/BossDefeat.h"
#include "enemy/death/DefeatSteps.h"
#include "platform/Kit.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerRoutines.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/effects/StageSounds.h"

namespace YMB::Enemy {
namespace {

constexpr int kCalmFrames = 50;
constexpr int kWhiteOutEnd = 230;
// From 0, white is full on the 134th step (1 / 0.0075 = 133.3), well inside the 180 rising frames
// that counts 50 to 229 give.
constexpr float kWhiteStep = 0.0075f;
constexpr int kLateLayer = 35;
constexpr int kSparkSoundPeriod = 8;
constexpr int kSparkPeriod = 4;
constexpr int kSparkKind = 1;
constexpr int kDebrisKind = 200;
constexpr char kKolveSecondForm[] = "enemy/e11300.bmp";
constexpr char kFinalSecondForm[] = "enemy/e12500.bmp";
constexpr int kDefenceBoss = 3;
constexpr int kDefenceThrough = 1;
// Boss 12500's defeat turns the sequence effect's rising alpha into its fade:
// the fade after the full hold once the alpha is full, the cut-short fade
// before.
constexpr int kSequenceFadeAfterHold = 22;
constexpr int kSequenceFadeCutShort = 29;

// Two separate white levels exist. Kinds 11000, 11100, 11200 and 11500 raise this one; 11300 and
// 12120 raise the whole one below, which the end of 11200 also lowers.
float& WhiteLevel(ICtx& ctx) { return ctx.stageData().drawFields.whiteAlpha; }
float& WholeWhiteLevel(ICtx& ctx) { return ctx.stageData().drawFields.allWhiteAlpha; }

// The level stops exactly at 1.0, so a caller may go on raising it every frame after it is full.
void Raise(float& level, float step) { level = std::min(level + step, 1.0f); }
void Lower(float& level, float step) { level = std::max(level - step, 0.0f); }

void PlayS003(const EnemyTask& boss) {
  Sound::PlayTaskEffect(boss, Start::CommonSoundVariable(Start::CommonSound::S003), -1.0f);
}

// Any move state other than Ground counts as moving, so the white-out stands still while the
// player is in the air.
bool PlayerMoving() { return State().player.record.moveState != Player::MoveState::Ground; }

// Entered on any step but kDefeatWait. It sets that step and a zero count itself, so the next call
// goes on to the calm frames and this setup is not repeated.
void FirstWhiteOutFrame(EnemyTask& boss, ICtx& ctx) {
  BeginBossDefeat(boss, ctx);
  StageData& stage = ctx.stageData();
  switch (boss.c_num) {
    case 11000: State().player.record.bossIntroReleaseF = false; break;
    case 11100: boss.sprite.graphic = 0; break;
    case 11300:
      Stage::PlayOnce("data/common/sound/kolve_cry.wav");
      stage.quake = false;
      break;
    case 12120: {
      PlayDefeatVoice(boss, ctx, 2);
      const std::string path = std::string("data/common/graphic/") + kFinalSecondForm;
      // The second form's picture is loaded at the very start, while the boss still shows its old
      // one; RebuildFinalForm asks for the same image name only once the white is full.
      Graphic::Load(path.c_str(), &State().stage.fixedResources.variable(path));
      boss.sprite.notDraw = 0;
      break;
    }
    default: break;
  }
  // Boss 12120 alone keeps the layer it had; the others move to layer 35.
  if (boss.c_num != 12120) boss.c_layer = kLateLayer;
  boss.c_status = kDefeatWait;
  boss.c_count = 0;
  ctx.enemyContext().cancelPlayerSlide();
}

// Boss 11300's second form, once: it stands at the room's right, the player
// facing it from the left.
void RebuildKolve(EnemyTask& boss, ICtx& ctx) {
  const int* picture = EnemyShot::PictureAt(kKolveSecondForm);
  // WhiteOutRises calls this on every frame past full white. The picture already being the second
  // form's marks the work as done, so neither the boss nor the player is put back in place again.
  if (boss.sprite.picture == picture) return;
  SetUp(boss, ctx,
        {.image = picture, .sizeX = 96, .sizeY = 96, .hitLeft = 28, .hitRight = 68, .hitTop = 28, .hitBottom = 95,
         .life = 0, .wall = true, .fly = false, .attack = 8, .defenceType = kDefenceBoss, .firstStep = kDefeatWait});
  SpriteFields& sprite = boss.sprite;
  sprite.graphic = 0;
  sprite.anime = 4;
  sprite.shiftOX = sprite.shiftOY = sprite.shiftY = 0;
  sprite.way = 0;
  // Adding the scroll to a world position gives the screen position, so it is subtracted here.
  // With a 96 pixel box the boss stands at screen x 512 and y 305. This must follow SetUp, because
  // it reads the new size.
  boss.setPosition(Scroll::XInt() * -1 - sprite.sizeX + 608, 401 - sprite.sizeY - Scroll::Y());
  PlayerRecord& player = State().player.record;
  player.way = 1;
  // This leaves a gap of 32 pixels between the player's right edge and the boss's left edge, and
  // needs the boss's position set first.
  player.x = sprite.x - player.width - 32;
  ctx.stageData().gimmicks.defeat.c11300 = false;
}

// Boss 12120's last form, on every frame past full white: it hovers over the
// room's right, the player at its left, and the defeat hands the scene back.
void RebuildFinalForm(EnemyTask& boss, ICtx& ctx) {
  SetUp(boss, ctx,
        {.image = EnemyShot::PictureAt(kFinalSecondForm), .sizeX = 96, .sizeY = 96, .hitLeft = 8, .hitRight = 88,
         .hitTop = 32, .hitBottom = 92, .life = 28, .wall = false, .fly = true, .attack = 0,
         .defenceType = kDefenceThrough, .row = 1, .firstStep = kDefeatFade});
  // With the 96 pixel box this is screen x 424 and y 200; the player is put at screen x 120 below.
  boss.setPosition(Scroll::XInt() * -1 - boss.sprite.sizeX + 520, 200 - Scroll::Y());
  PlayerRecord& player = State().player.record;
  player.way = 1;
  player.x = 120.0 - State().stage.drawValues.scrollX;
  boss.fields.nextEnd = 0;
  boss.sprite.way = 0;
  boss.fields.count2 = 0;
  HandOver(boss);
  SetDefenceThrough(boss);
}

// One frame of the rising white with its effects. The caller advances c_count afterwards, so all
// the periods here are tested on the count of the current frame, from 50 to 229.
void WhiteOutRises(EnemyTask& boss, ICtx& ctx) {
  const int kind = boss.c_num;
  if (kind == 11000 || kind == 11100) {
    Raise(WhiteLevel(ctx), kWhiteStep);
  } else {
    float& whole = WholeWhiteLevel(ctx);
    // This level is raised without Raise because going over 1.0 is the signal for the second form.
    // It is set back to exactly 1.0, so the next step goes over again and the rebuild is called on
    // each later frame.
    whole += kWhiteStep;
    // Beyond full white the boss's second form stands where the first fell.
    if (whole > 1.0f) {
      whole = 1.0f;
      if (kind == 11300) RebuildKolve(boss, ctx);
      if (kind == 12120) RebuildFinalForm(boss, ctx);
    }
  }
  if (kind == 12120) {
    // KitRandom includes its upper limit, hence the -1: the point falls from the hit box's top
    // edge to one pixel before its bottom. With edges 32 and 92 the offsets run from 32 to 91.
    const int y = boss.sprite.y + boss.c_hit_u + KitRandom(boss.c_hit_d - boss.c_hit_u - 1);
    const int x = boss.sprite.x + boss.c_hit_l + KitRandom(boss.c_hit_r - boss.c_hit_l - 1);
    ctx.enemyContext().fireEffects(kDebrisKind, {x, y}, 1, 0, boss.self());
    // The boss sinks one pixel every fourth frame. The drawn y and c_move_y change together so
    // that the two positions stay in step.
    if (boss.c_count % 4 == 0) {
      ++boss.sprite.y;
      boss.c_move_y += 1.0;
    }
  }
  // The sound has half the rate of the sparks, so it is played here and FireExplosionSparks is
  // told to stay silent.
  if (boss.c_count % kSparkSoundPeriod == 0) PlayS003(boss);
  if (boss.c_count % kSparkPeriod == 0) FireExplosionSparks(boss, ctx, false);
  if (kind == 11000) {
    // The shot starts 60 to 229 pixels ahead, a little higher the farther out it is: dx 60 gives
    // 150 - 4 = 146, dx 229 gives 150 - 15 = 135.
    const int dx = 60 + KitRandom(169);
    FireEnemyFront(boss, ctx, 11030, dx, 150 - dx / 15, Const::PRIORITY_NONE, boss.self());
  }
}

}  // namespace

// The steps follow c_count: 0 to 49 calm, 50 to 229 rising white, 230 the end. The setup frame
// comes before them and is not counted.
void RunWhiteOutDefeat(EnemyTask& boss, ICtx& ctx) {
  if (boss.c_status != kDefeatWait) {
    FirstWhiteOutFrame(boss, ctx);
    return;
  }
  // This test stands before every use of the count, so a player leaving the ground freezes the
  // sequence at any point, not just in the calm part.
  if (PlayerMoving()) return;
  if (boss.c_count < kCalmFrames) {
    ++boss.c_count;
    return;
  }
  const int kind = boss.c_num;
  // Shot 1099 is fired once, since the same call goes on to advance the count past 50.
  if (boss.c_count == kCalmFrames && (kind == 11000 || kind == 11100)) FireEnemyShotFront(boss, ctx, 1099, 0, 0);
  if (boss.c_count == kWhiteOutEnd) {
    ctx.enemyContext().requestBossDefeatClear();
    HideAndDropBossItem(boss, ctx);
    if (kind == 11100) boss.fields.count2 = 0;
    if (kind == 11300) {
      // The drop step has just hidden the boss, so 11300 must be shown again after it, not before.
      // Its second form then stays in the room, undying and with the defence that lets weapons
      // through.
      boss.sprite.notDraw = 0;
      boss.fields.noLifeActive = kNoLifeAlways;
      SetDefenceThrough(boss);
      SetBossPhase(BossPhase::Landed);
      boss.c_status = kDefeatFade;
      boss.c_count = 0;
    }
    return;
  }
  WhiteOutRises(boss, ctx);
  ++boss.c_count;
}

// The steps run from setup (the default case) to waiting, fading and talk. Each change of step
// sets c_count back to 0, because the counts below are relative to their own step.
void RunDefeat11200(EnemyTask& boss, ICtx& ctx) {
  SpriteFields& sprite = boss.sprite;
  switch (boss.c_status) {
    case kDefeatWait: {
      const int count = boss.c_count;
      // The boss trembles, holding each offset for two frames: counts 0 and 1 give 0, counts 2 and
      // 3 give 2, counts 4 and 5 give 0 again.
      if (count < 130) sprite.shiftY = ((count / 2) % 2) * 2;
      if (count == 130) {
        sprite.shiftY = 0;
        sprite.graphic = 3;
        sprite.anime = 2;
        FireEnemyShotFront(boss, ctx, 1260, 139, 143);
        Stage::PlayOnce("data/common/sound/fennrik_dead.wav");
      }
      if (count == 260) {
        // The tint must start at full, since the next block takes 0.01 off it each frame,
        // beginning with this one; the sprite is black after about 100 frames.
        sprite.red = sprite.green = sprite.blue = 1.0f;
        sprite.bright = 1;
      }
      if (count >= 260 && sprite.bright != 0) {
        sprite.red = std::max(sprite.red - 0.01f, 0.0f);
        sprite.green = sprite.blue = sprite.red;
      }
      // The white has had 180 steps by now, from count 260 to 439, and is already full. Returning
      // here keeps the new step's count at 0.
      if (count == 440) {
        ctx.enemyContext().requestBossDefeatClear();
        sprite.alpha = 1.0f;
        boss.c_status = kDefeatFade;
        boss.c_count = 0;
        sprite.drawType = 1;
        sprite.blend = 1;
        return;
      }
      if (count >= 260) {
        Raise(WhiteLevel(ctx), kWhiteStep);
        if (count % kSparkSoundPeriod == 0) PlayS003(boss);
        if (count % kSparkPeriod == 0) {
          // The burst lies from 64 pixels left to 63 right of the hit centre, and from 112 above
          // to 47 below the centre, so mostly over the boss's upper part.
          const int x = boss.hitCenterX() - 64 + KitRandom(127);
          const int y = boss.centerY() - 112 + KitRandom(159);
          const int sparks = 25 + KitRandom(49);
          ctx.enemyContext().fireEffects(kSparkKind, {x, y}, sparks, 0, boss.self());
        }
      }
      ++boss.c_count;
      return;
    }
    case kDefeatFade:
      // The two white levels are cleared one after the other: the whole one starts to fall only
      // when the first has reached 0.
      if (WhiteLevel(ctx) > 0.0f) Lower(WhiteLevel(ctx), 0.01f);
      else Lower(WholeWhiteLevel(ctx), 0.01f);
      sprite.alpha = std::max(sprite.alpha - 0.01f, 0.0f);
      ++boss.c_count;
      if (boss.c_count == 161) {
        sprite.notDraw = 1;
        // Outside story mode no talk is requested; the talk step then finds none running and goes
        // straight to the stage clear.
        if (StoryMode()) RequestStoryTalk(1120);
        boss.c_status = kDefeatTalk;
        boss.c_count = 0;
      }
      return;
    case kDefeatTalk: {
      // The player is held again on each frame of the talk; -1 means that no talk is running.
      if (Talk::CurrentTalk() != -1) {
        State().player.record.controlStop = 1;
        return;
      }
      GameState& state = State();
      SetBossPhase(BossPhase::RunOutEnd);
      state.stage.gameMode = GameMode::StageClear;
      state.player.record.bossEntryF = false;
      state.player.record.clearStep = 0;
      return;
    }
    default:
      BeginBossDefeat(boss, ctx);
      boss.c_layer = kLateLayer;
      ctx.stageData().quake = false;
      boss.c_status = kDefeatWait;
      boss.c_count = 0;
      sprite.graphic = 3;
      sprite.anime = 1;
      PlayDefeatVoice(boss, ctx, 2);
      ctx.stageData().particleValues.ghostSetting = 9;
      ctx.enemyContext().cancelPlayerSlide();
      FireEnemyShotFront(boss, ctx, 1245, 158, 141);
      FireEnemyShotFront(boss, ctx, 1246, 81, 262);
      return;
  }
}

void RunDefeat11400(EnemyTask& boss, ICtx& ctx) {
  if (boss.c_status != kDefeatWait) {
    Sound::StopAll(1);
    boss.fields.damageCount = 0;
    boss.c_status = kDefeatWait;
    boss.c_count = 0;
    ctx.enemyContext().cancelPlayerSlide();
    return;
  }
  // Counts 0 to 50 pass with nothing but the count itself; the glass breaks and the boss is hidden
  // when the count is 51.
  if (boss.c_count > kCalmFrames) {
    HideAndDropBossItem(boss, ctx);
    Stage::PlayOnce("data/common/sound/glass_b.wav");
    boss.fields.revcnt = 9;
  }
  ++boss.c_count;
}

void RunDefeat11500(EnemyTask& boss, ICtx& ctx) {
  SpriteFields& sprite = boss.sprite;
  if (boss.c_status != kDefeatWait && boss.c_status != kDefeatFade) {
    BeginBossDefeat(boss, ctx);
    boss.c_status = kDefeatWait;
    boss.c_count = 0;
    Sound::PlayTaskEffect(boss, Start::CommonSoundVariable(Start::CommonSound::Dead), -1.0f);
    ctx.enemyContext().fireDefeatBurst(boss, 0);
    sprite.notDraw = 1;
    PlayerRecord& player = State().player.record;
    if (player.reversedGravityF) {
      // The player falls the right way up again; its box, kept in the
      // upright pose, turns back with the gravity flag.
      player.y -= 49;
      player.reversedGravityF = false;
      if (player.moveState != Player::MoveState::Rising) Player::StartFall();
    }
    ctx.enemyContext().cancelPlayerSlide();
    return;
  }
  if (boss.c_status == kDefeatWait) {
    // The count is raised before the test, so the change comes on the 61st waiting frame.
    if (++boss.c_count == 61) {
      boss.fields.revcnt = 9;
      boss.c_status = kDefeatFade;
      boss.c_count = 0;
    }
    return;
  }
  // From 0 the white is full after 250 of these frames, about 50 before the end. The tint falls
  // more slowly and, from 1.0, still has about a tenth left at count 301.
  Raise(WhiteLevel(ctx), 0.004f);
  sprite.red = std::max(sprite.red - 0.003f, 0.0f);
  ++boss.c_count;
  sprite.green = sprite.blue = sprite.red;
  if (boss.c_count < 301) return;
  sprite.notDraw = 1;
  SetBossPhase(BossPhase::RunOut);
  if (InBossRoom(ctx)) ctx.enemyContext().createItem(110, boss.deathCentre(), -1, false, boss.self());
}

// Everything happens in a single call: there are no timed steps, and the boss is made undying and
// its phase set to Landed at once.
void RunDefeat12500(EnemyTask& boss, ICtx& ctx) {
  BeginBossDefeat(boss, ctx);
  boss.sprite.graphic = 6;
  boss.sprite.anime = 1;
  PlayDefeatVoice(boss, ctx, 3);
  Stage::SequenceState& sequence = ctx.stageData().gimmicks.sequence;
  // An alpha of 0 leaves the sequence alone, and so does a fade after the hold that is already
  // running. Otherwise alpha 1.0 picks state 22 and alpha 0.4 picks 29.
  if (sequence.alpha > 0.0f && sequence.state != kSequenceFadeAfterHold)
    sequence.state = sequence.alpha >= 1.0f ? kSequenceFadeAfterHold : kSequenceFadeCutShort;
  boss.fields.noLifeActive = kNoLifeAlways;
  SetDefenceThrough(boss);
  boss.c_status = kDefeatWait;
  boss.c_count = 0;
  SetBossPhase(BossPhase::Landed);
  ctx.enemyContext().cancelPlayerSlide();
}

}  // namespace YMB::Enemy
