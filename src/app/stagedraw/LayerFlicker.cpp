/*
 * Steps one brightness shared through the stage fields and hands each pass an optional gray; the
 * apply and end calls need the same value, or the brightness would stay set.
 */
#include "app/stagedraw/LayerFlicker.h"

#include "app/draw/DrawPrimitives.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

namespace {

void AdvanceFlicker(StageDrawContext& world, float step) {
  const int n = State().stage.drawValues.animationCounter;
  float& value = world.stageFields().flickerValue;
  // Restarting at 1 stops rounding from building up; stepped once per count by 0.025, the value
  // runs 0.975 down to 0.9, then back up to 1.
  if (n % 8 == 0) value = 1.0f;
  value += n % 8 > 3 ? step : -step;
}

}  // namespace

std::optional<float> StepLayerFlicker(StageDrawContext& world, LayerKind kind, bool firstPass, int id) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.flicker != 0) {
    // Under the flag, a first pass advances the value only for the middle layer.
    if (!firstPass || kind == LayerKind::Middle) AdvanceFlicker(world, 0.025f);
    return fields.flickerValue;
  }
  switch (id) {
    case 302:
      AdvanceFlicker(world, 0.025f);
      return fields.flickerValue;
    case 303:
      AdvanceFlicker(world, 0.04f);
      return fields.flickerValue;
    case 304:
      if (firstPass) AdvanceFlicker(world, 0.04f);
      return fields.flickerValue * 0.7f;
    case 402:
      return fields.flickerValue * 0.25f + 0.75f;
    default:
      return std::nullopt;
  }
}

void ApplyLayerFlicker(const std::optional<float>& gray) {
  if (gray) SetBrightGray(*gray);
}

void EndLayerFlicker(const std::optional<float>& gray) {
  if (gray) ResetBright();
}

}  // namespace YMB::Draw
