// The built-in bosses' defeats that end in the battle's burst: the plain
// sequence, the talk and warp-out of the story bosses, and bosses 10600 and
// 10700, which hand the story scene back to their own behaviour.
#include "enemy/death/BossDefeat.h"

#include <cstddef>
#include <iterator>

#include "app/draw/Graphic.h"
#include "app/stagedraw/StageDrawContext.h"
#include "app/state/GameState.h"
#include "enemy/EnemyDrops.h"
#include "enemy/EnemyTask.h"
#include "enemy/death/DefeatSteps.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"

namespace YMB::Enemy {
namespace {

constexpr int kFinishAfter = 50;
constexpr int kNoTalk = -1;
constexpr int kKind10700Talk = 600;
constexpr int kKind10700Warp = 601;
// The player's stop-time states: a script's stop, and its ending.
constexpr int kScriptTimeStop = 2;
constexpr int kTimeStopEnding = 1;
// The stage whose stopped world turns to its own after-picture.
constexpr int kTimeStopAfterStage = 16;
// The stage whose background boss 10900's defeat turns to its after-picture.
constexpr int kAfterPictureStage = 9;

// Weapons whose ownership changes a boss's story talk.
constexpr int kWeaponOfStage3 = 2;
constexpr int kWeaponOfStage4 = 3;

bool Owned(int weapon) { return State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned == 1; }
PlayerKind Kind() { return State().player.kind; }

// One row per boss of the talk-and-warp and plain sequences.
struct DefeatRow {
  int kind;
  int bossRush;  // -1: none
  int row;
  int column;
  int voices;
  int burst;
  bool talkAndWarp;
  bool storyDrop;  // in the story it comes down to the floor first
  int warpColumn;
  int warpRow;
};

constexpr DefeatRow kRows[] = {
    {10200, 0, 5, 1, 1, 1, false, false, 0, 0},  {10210, 0, 5, 1, 3, 1, false, false, 0, 0},
    {10300, 1, 3, 0, 2, 2, true, false, 0, 4},   {10400, 2, 4, 0, 3, 3, true, false, 1, 4},
    {10500, 3, 4, 0, 3, 4, true, true, 0, 5},    {10600, 4, 4, 0, 2, 5, true, false, 0, 0},
    {10800, 6, 3, 0, 4, 7, true, true, 0, 5},    {10900, 7, 2, 1, 4, 8, true, true, 0, 4},
    {12600, 4, 5, 2, 3, 0, true, true, 0, 6},
};

const DefeatRow* RowOf(int kind) {
  for (const DefeatRow& row : kRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

int VoicesOf(const DefeatRow& row) {
  if (row.kind == 10300 || row.kind == 10600) return Kind() == PlayerKind::Third ? 3 : 2;
  if (row.kind == 10500) return Kind() == PlayerKind::Second ? 2 : 3;
  return row.voices;
}

int StoryTalkOf(int kind) {
  switch (kind) {
    case 10300: return Owned(kWeaponOfStage4) ? 2030 : 1030;
    case 10400: return Owned(kWeaponOfStage3) ? 2040 : 1040;
    case 10500: return 1050;
    case 10800: return 1080;
    case 10900: return 1090;
    default: return 1060;
  }
}

// Boss 12600's burst index: its third path value, with index 2 left out.
int BurstOf(const EnemyTask& boss, const DefeatRow& row) {
  if (boss.c_num != 12600) return row.burst;
  const int value = boss.fields.pathX.size() > 2 ? boss.fields.pathX[2] : 0;
  return value <= 1 ? value : value + 1;
}

bool StoryOutsideBossRoom(ICtx& ctx) { return StoryMode() && !InBossRoom(ctx); }

// Boss 10300 ends as outside the story when its cruel mode ran out while
// the player lay dead.
bool CruelRanOutOverDeadPlayer(ICtx& ctx) {
  const Stage::SpiralState& cruelMode = ctx.stageData().gimmicks.spiral;
  return cruelMode.on && cruelMode.timeline == -1 && State().player.record.life <= 0;
}

bool StoryBranch(const EnemyTask& boss, ICtx& ctx) {
  if (boss.c_num == 10300 && CruelRanOutOverDeadPlayer(ctx)) return false;
  return StoryOutsideBossRoom(ctx);
}

// The player must stand before the boss turns to talk; true while waiting.
bool WaitForPlayerToStand(ICtx& ctx) {
  ctx.enemyContext().cancelPlayerSlide();
  return State().player.record.moveState != Player::MoveState::Ground;
}

// While a talk runs the player stays held; true while waiting.
bool WaitForTalk() {
  if (Talk::CurrentTalk() == kNoTalk) return false;
  State().player.record.controlStop = 1;
  return true;
}

void Pose(EnemyTask& boss, int row, int column) {
  boss.sprite.graphic = row;
  boss.sprite.anime = column;
}

void SetBossRush(ICtx& ctx, int index) {
  if (index >= 0 && index < StageData::kBossRushCount) ctx.stageData().bossRush[static_cast<std::size_t>(index)] = 1;
}

void ComeDownAndHandOver(EnemyTask& boss) {
  boss.c_flyF = false;
  boss.c_wallF = true;
  HandOver(boss);
}


void FinishAfterWait(EnemyTask& boss, ICtx& ctx, int burst) {
  if (boss.c_count > kFinishAfter) FinishBossBattle(boss, ctx, burst);
  ++boss.c_count;
}

int RunPlain(EnemyTask& boss, ICtx& ctx, const DefeatRow* row) {
  if (boss.c_status != kDefeatWait) {
    BeginBossDefeat(boss, ctx);
    if (row != nullptr) {
      SetBossRush(ctx, row->bossRush);
      Pose(boss, row->row, row->column);
      PlayDefeatVoice(boss, ctx, VoicesOf(*row));
    }
    boss.c_status = kDefeatWait;
    boss.c_count = 0;
    if (boss.c_num == 10210) {
      boss.sprite.shiftX = 0;
      boss.sprite.shiftY = 0;
      if (StoryOutsideBossRoom(ctx)) {
        boss.c_status = kDefeatHandedOver;
        ComeDownAndHandOver(boss);
        SetDefenceThrough(boss);
      }
    }
    ++boss.c_count;
    return 0;
  }
  FinishAfterWait(boss, ctx, row != nullptr ? row->burst : 0);
  return 0;
}

// The long layer's alternative picture, which the stage shows once its boss
// is gone.
void LoadAlternateBackground(ICtx& ctx, const char* path) {
  if (auto* view = dynamic_cast<Draw::StageDrawContext*>(&ctx))
    Graphic::Load(path, &view->backgroundLayers().longLayer.secondPicture);
}

// A darkness the stage view shows goes away with the boss.
void FadeOutDarkness() {
  PlayerRecord& player = State().player.record;
  if (player.overlayFadeActiveF) player.overlayFadeInF = false;
}

// What the first defeat frame changes in the stage besides the boss.
void DefeatStageChanges(const EnemyTask& boss, ICtx& ctx) {
  // The reversed fog is the cruel effect of 10600 and 12600.
  bool& cruelFog = ctx.stageData().gimmicks.scrolls.fogReversed;
  switch (boss.c_num) {
    case 10600: cruelFog = false; break;
    case 10800:
      // The storm it called goes with it.
      if (auto* world = dynamic_cast<TaskSystem::Impl*>(&ctx)) Stage::StopRain(*world);
      break;
    case 10900:
      FadeOutDarkness();
      if (State().stage.number == kAfterPictureStage)
        LoadAlternateBackground(ctx, "data/common/graphic/bg/bg099_after.bmp");
      break;
    case 12600:
      cruelFog = false;
      FadeOutDarkness();
      break;
    default: break;
  }
}

void FirstTalkAndWarpFrame(EnemyTask& boss, ICtx& ctx, const DefeatRow& row) {
  SetBossRush(ctx, row.bossRush);
  BeginBossDefeat(boss, ctx);
  DefeatStageChanges(boss, ctx);
  if (boss.c_num == 12600) {
    boss.sprite.notDraw = 0;
    boss.sprite.shiftY = 4;
  } else if (boss.c_num == 10900) {
    boss.sprite.notDraw = 0;
  }
  boss.c_status = kDefeatTalk;
  boss.c_count = 0;
  Pose(boss, row.row, row.column);
  PlayDefeatVoice(boss, ctx, VoicesOf(row));
  if (row.storyDrop && StoryOutsideBossRoom(ctx)) {
    ComeDownAndHandOver(boss);
    return;
  }
  ++boss.c_count;
}

int RunTalkAndWarp(EnemyTask& boss, ICtx& ctx, const DefeatRow& row) {
  switch (boss.c_status) {
    case kDefeatTalk:
      if (!StoryBranch(boss, ctx)) {
        boss.c_status = kDefeatWait;
        boss.c_count = 0;
      } else {
        if (WaitForPlayerToStand(ctx)) return 0;
        FaceEachOther(boss);
        if (boss.c_num == 10600) {
          boss.c_status = kDefeatHandedOver;
          boss.c_count = 0;
          HandOver(boss);
          SetDefenceThrough(boss);
          return 0;
        }
        RequestStoryTalk(StoryTalkOf(boss.c_num));
        boss.c_status = kDefeatWait;
        boss.c_count = 0;
      }
      ++boss.c_count;
      return 0;
    case kDefeatWait:
      // Boss 10600 outside the story ends as the plain sequence does.
      if (boss.c_num != 10600) {
        if (WaitForTalk()) return 0;
        if (StoryBranch(boss, ctx)) {
          boss.c_status = kDefeatWarp;
          boss.c_count = 0;
          return 0;
        }
      }
      FinishAfterWait(boss, ctx, BurstOf(boss, row));
      return 0;
    case kDefeatWarp:
      if (boss.c_num == 12600) boss.sprite.shiftY = 0;
      boss.warpOut(ctx, row.warpColumn, row.warpRow);
      return 0;
    default:
      FirstTalkAndWarpFrame(boss, ctx, row);
      return 0;
  }
}

// Boss 10700's defeat ends a script's time stop: the player's stop goes to
// its ending value (the player's own weapon stop is left alone), and the
// stopped world's picture gives way to the stage's after-picture.
void EndScriptTimeStop(ICtx& ctx) {
  GameState& state = State();
  PlayerRecord& player = state.player.record;
  if (player.stopTimeState == kScriptTimeStop) player.stopTimeState = kTimeStopEnding;
  if (state.stage.timeStopped == 0) return;
  LoadAlternateBackground(ctx, state.stage.number == kTimeStopAfterStage ? "data/common/graphic/bg/bg372.bmp"
                                                                          : "data/common/graphic/bg/bg079.bmp");
  state.stage.timeStopped = 0;
}

int Run10700(EnemyTask& boss, ICtx& ctx) {
  switch (boss.c_status) {
    case kDefeatTalk:
      if (!StoryOutsideBossRoom(ctx)) {
        boss.c_status = kDefeatWait;
        boss.c_count = 0;
        break;
      }
      if (WaitForPlayerToStand(ctx)) return 0;
      FaceEachOther(boss);
      boss.c_count = 0;
      if (Kind() == PlayerKind::Second) {
        boss.c_status = kKind10700Talk;
        RequestStoryTalk(1070);
      } else {
        boss.c_status = kDefeatHandedOver;
        HandOver(boss);
        SetDefenceThrough(boss);
        return 0;
      }
      break;
    case kKind10700Talk:
      if (WaitForTalk()) return 0;
      if (StoryOutsideBossRoom(ctx)) {
        boss.c_status = kKind10700Warp;
        boss.c_count = 0;
        break;
      }
      boss.c_status = kDefeatWait;
      FinishAfterWait(boss, ctx, 6);
      return 0;
    case kDefeatWait: FinishAfterWait(boss, ctx, 6); return 0;
    case kKind10700Warp: boss.warpOut(ctx, 0, 5); return 0;
    default:
      BeginBossDefeat(boss, ctx);
      SetBossRush(ctx, 5);
      boss.c_status = kDefeatTalk;
      boss.c_count = 0;
      Pose(boss, 3, 0);
      PlayDefeatVoice(boss, ctx, 3);
      ctx.stageData().gimmicks.rain.heavy = false;  // its cruel effect
      EndScriptTimeStop(ctx);
      break;
  }
  ++boss.c_count;
  return 0;
}

}  // namespace

int RunBuiltInBossDefeat(EnemyTask& boss, ICtx& ctx) {
  switch (boss.c_num) {
    case 10700: return Run10700(boss, ctx);
    case 11000:
    case 11100:
    case 11300:
    case 12120: RunWhiteOutDefeat(boss, ctx); return 0;
    case 11200: RunDefeat11200(boss, ctx); return 0;
    case 11400: RunDefeat11400(boss, ctx); return 0;
    case 11500: RunDefeat11500(boss, ctx); return 0;
    case 12500: RunDefeat12500(boss, ctx); return 0;
    default: break;
  }
  const DefeatRow* row = RowOf(boss.c_num);
  if (row != nullptr && row->talkAndWarp) return RunTalkAndWarp(boss, ctx, *row);
  return RunPlain(boss, ctx, row);
}

}  // namespace YMB::Enemy

namespace YMB {

int EnemyTask::runBossDefeat(ICtx& ctx) {
  if (usesKindScript()) {
    if (!fields.lose) {
      fields.lose = true;
      return onLose();
    }
    return behave(ctx);
  }
  return Enemy::RunBuiltInBossDefeat(*this, ctx);
}

}  // namespace YMB
