/*
 * Stamps the present time and a minimum wait into the stage state's load times.
 */
#include "scene/StageStartWait.h"

#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Scene {

void SetStageStartWait(std::uint32_t waitMs) {
  StageLoadTimes& times = State().stage.loadTimes;
  times.loadStartMs = KitGetTimeMs();
  times.minimumLoadMs = waitMs;
}

}  // namespace YMB::Scene
