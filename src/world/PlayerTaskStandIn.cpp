#include "world/PlayerTaskStandIn.h"

#include "app/GameState.h"

namespace YMB {

PlayerTaskStandIn::PlayerTaskStandIn(int character)
    : ITaskDrawable(Const::PRIORITY_PLAYER_MAIN, 0), character_(character) {
  c_layer = Const::LAYER_PLAYER;
}

void PlayerTaskStandIn::runMain(ICtxPlayer&) {
  ++mainRuns_;
  if (State().stage.gameMode == Stage::kGameModeReady) State().stage.gameMode = 0;
}

}  // namespace YMB
