// The oil walls: moving walls of oil the player can be inside. In one, water
// splashes sound of oil, character 2's strokes are slowed and no bubbles rise.
#include "enemy/EnemyScriptFields.h"
#include "player/ITaskNPC.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "world/GameConstants.h"
#include "world/ICtx.h"
#include "world/Square.h"

namespace YMB::Player {
namespace {

constexpr char kOilSound[] = "data/sound/enemy/oil.wav";

bool IsOilWallAt(ITask& task, const Square& rect) {
  if (!task.isEnemy()) return false;
  auto* holder = dynamic_cast<Enemy::IScriptFieldsHolder*>(&task);
  auto* npc = dynamic_cast<ITaskNPC*>(&task);
  if (holder == nullptr || npc == nullptr) return false;
  const Enemy::ScriptFields& fields = holder->enemyFields();
  return fields.moveWallF && fields.moveWallOilF && npc->hitRectOverlaps(rect);
}

}  // namespace

bool InOilWall(ICtx& ctx) {
  const Square hit = PlayerGeometry::HitRect(PlayerInternal::Rec());
  return ctx.findTaskByPriority(
             Const::PRIORITY_MOVEWALL, [&](ITask& task) { return IsOilWallAt(task, hit); }, ctx.player()) != nullptr;
}

void PlayWaterSound(ICtx& ctx) {
  if (!InOilWall(ctx)) {
    PlayerInternal::PlaySound(ctx, Start::CommonSound::Water);
    return;
  }
  // The characters that meet oil load it with their own sounds; the others
  // load it on first use.
  if (int* variable = Start::KindSoundVariable("oil.wav"); variable != nullptr && *variable != -1) {
    if (ITask* player = ctx.player()) Sound::PlayTaskEffect(*player, variable, -1.0f);
  } else {
    PlayerInternal::PlayFileSound(ctx, kOilSound);
  }
}

}  // namespace YMB::Player
