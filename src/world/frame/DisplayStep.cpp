// The display state's step: what the layers draw but the frame decides
// (counters, random draws, the sparks they throw), advanced once a world frame
// for each layer the draw passes would show, so that a skipped or repeated
// draw changes nothing in the game.
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapEffectSurface.h"
#include "app/stagedraw/PlayerFigureStep.h"
#include "app/state/GameState.h"
#include "world/TaskSystemImpl.h"
#include "world/layer/LayerTasks.h"

namespace YMB {

void TaskSystem::Impl::advanceDisplayState() {
  const DrawRule rule = drawRule();
  // The stage-play scene draws nothing on the ready mode's first frame.
  if (!rule.frontLayersShown) return;
  if (DrawRule::isLayerDrawn(Const::LAYER_MAPEFFECT_MIDDLE, rule)) {
    int backgroundY = 0;
    backgroundScroll(nullptr, &backgroundY);
    Draw::AdvanceMiddleEffects(*this, backgroundY);
  }
  Draw::MagmaSparks(*this, DrawRule::isLayerDrawn(Const::LAYER_STAGE_CHIP, rule));
  if (ITask* figure = player(); figure != nullptr && !figure->isDead()) Draw::AdvancePlayerFigure();
  Draw::AdvanceChargeGlow();
  AdvanceSubTitle(*this);
}

}  // namespace YMB
