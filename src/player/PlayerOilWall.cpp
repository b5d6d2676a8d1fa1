// The oil walls: moving walls of oil the player can be inside. In one, water
// splashes sound of oil, character 2's strokes are slowed and no bubbles rise.
#include "app/state/Square.h"
#include "enemy/MoveWalls.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "world/GameConstants.h"
#include "world/ICtx.h"

namespace YMB::Player {
namespace {

constexpr char kOilSound[] = "data/sound/enemy/oil.wav";

}  // namespace

bool InOilWall(ICtx& ctx) {
  const Square hit = PlayerGeometry::HitRect(PlayerInternal::Rec());
  return ctx.findTaskByPriority(
             Const::PRIORITY_MOVEWALL, [&](ITask& task) { return MoveWall::IsOilAt(task, hit); },
             ctx.player()) != nullptr;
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
