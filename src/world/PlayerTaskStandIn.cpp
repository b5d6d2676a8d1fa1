/*
 * Holds a player task whose work happens in runMain, which carries the stage from ready mode into
 * mode 0.
 */
#include "world/PlayerTaskStandIn.h"

#include "app/GameState.h"
#include "world/ICtxDraw.h"
#include "world/ICtxPlayer.h"
#include "world/background/Background.h"

namespace YMB {

PlayerTaskStandIn::PlayerTaskStandIn(int character)
    : ITaskDrawable(Const::PRIORITY_PLAYER_MAIN, 0), character_(character) {
  c_layer = Const::LAYER_PLAYER;
}

void PlayerTaskStandIn::runMain(ICtxPlayer& ctx) {
  // Counts calls in other game modes too, since it precedes the mode test.
  ++mainRuns_;
  if (State().stage.gameMode != Stage::kGameModeReady) return;
  // The ready mode's first frame selects the start room's backgrounds.
  ctx.refreshBackground(0, true);
  Background::SyncLayerNumbers(ctx.drawContext().backgroundLayers());
  // Later calls return early until ready mode is set again.
  State().stage.gameMode = 0;
}

}  // namespace YMB
