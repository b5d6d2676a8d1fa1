// The display state's step: what the layers draw but the frame decides
// (counters, fades, the backgrounds' flicker, random draws, the sparks they
// throw, the player's pose and trail), advanced once a world frame for each
// layer the draw passes would show, so that a skipped or repeated draw
// changes nothing in the game.
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapEffectSurface.h"
#include "app/stagedraw/PlayerFigureStep.h"
#include "app/stagedraw/PlayerPose.h"
#include "app/state/GameState.h"
#include "world/GameConstants.h"
#include "world/ICtxDraw.h"
#include "world/TaskSystemImpl.h"
#include "world/layer/LayerTasks.h"

namespace YMB {

namespace {

constexpr int kBackgroundLayers[] = {Const::LAYER_MAP_LONG, Const::LAYER_MAP_MIDDLELONG, Const::LAYER_MAP_MIDDLE,
                                     Const::LAYER_MAP_SHORT};

// Whether the draw pass would draw this task: the same test the container's
// draw walk makes.
bool IsTaskDrawn(const ITask* task, const DrawRule& rule) {
  if (task == nullptr || task->isDead() || !task->isDrawable()) return false;
  return DrawRule::isLayerDrawn(static_cast<const ITaskDrawable*>(task)->c_layer, rule);
}

}  // namespace

void TaskSystem::Impl::advanceDisplayState() {
  const DrawRule rule = drawRule();
  // The stage-play scene draws nothing on the ready mode's first frame.
  if (!rule.frontLayersShown) return;
  int backgroundY = 0;
  backgroundScroll(nullptr, &backgroundY);
  if (DrawRule::isLayerDrawn(Const::LAYER_MAPEFFECT_LONG, rule)) Draw::AdvanceLongEffects(*this);
  if (DrawRule::isLayerDrawn(Const::LAYER_MAPEFFECT_MIDDLE, rule)) Draw::AdvanceMiddleEffects(*this, backgroundY);
  if (DrawRule::isLayerDrawn(Const::LAYER_MAPEFFECT_SHORT, rule)) Draw::AdvanceShortEffects(*this, backgroundY);
  Draw::MagmaSparks(*this, DrawRule::isLayerDrawn(Const::LAYER_STAGE_CHIP, rule));
  if (ITask* figure = player(); figure != nullptr && !figure->isDead()) Draw::AdvancePlayerFigure();
  Draw::AdvanceChargeGlow();
  AdvanceSubTitle(*this);
  if (DrawRule::isLayerDrawn(Const::LAYER_TALK, rule)) {
    container_->forEach(TaskIndexId::Draw, Const::LAYER_TALK, [](ITask& task) {
      if (auto* talk = dynamic_cast<TalkTask*>(&task)) talk->advanceFaces();
    });
  }
  // After the figure's counters: the pose reads them. A figure drawn twice
  // (the player and a demo figure) stores the same pose twice.
  if (IsTaskDrawn(player(), rule)) Draw::AdvancePlayerPose(*this, quakeOffsetX(), quakeOffsetY());
  // The story figure shows the record's own cell; player kind 1's trails
  // take it from there.
  if (ITask* figure = demoPlayer(); IsTaskDrawn(figure, rule)) {
    int shiftX = 0, shiftY = 0;
    if (Draw::DemoPlayerTrailShift(*this, shiftX, shiftY))
      drawContext().recordShotTrail(*figure, Const::LAYER_OMBREA_SPECTRUM, shiftX, shiftY);
  }
  // The background layers in the draw order, after the step's other random
  // draws: their noise rows drew from the generator after those.
  for (const int layer : kBackgroundLayers) {
    if (!DrawRule::isLayerDrawn(layer, rule)) continue;
    container_->forEach(TaskIndexId::Draw, layer, [this](ITask& task) {
      if (auto* background = dynamic_cast<MapLayerTask*>(&task)) background->advanceDisplay(*this);
    });
  }
}

}  // namespace YMB
