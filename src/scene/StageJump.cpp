/*
 * Turns a chosen later stage into progress flags and an opening scene, and packs it into or reads
 * it from a replay's progress mask.
 */
#include "scene/StageJump.h"

#include "app/replay/ReplayStartStage.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB::StageJump {

SceneId Begin(int stage) {
  Progress::Flags& flags = State().shell.progressFlags;
  State().stage.number = stage;
  // The later stages before the chosen one count as cleared, the group's
  // opening as shown.
  if (stage >= 11 && stage <= 13) {
    // Stage 12, for example, sets flagD, cleared10 and cleared11; cleared12 waits for stage 13.
    flags.flagD = 1;
    flags.cleared10 = 1;
    if (stage >= 12) flags.cleared11 = 1;
    if (stage >= 13) flags.cleared12 = 1;
  }
  if (stage <= 13) return SceneId::SelectScene;
  if (stage == 14) return SceneId::ZerlaStartScene;
  return SceneId::MapScene;
}

int WithStage(int mask, int stage) { return Replay::WithStartStage(mask, stage, false); }

int StageOf(int mask) {
  if (Replay::BeganInTheStage(mask)) return 0;
  const int stage = Replay::StartStageOf(mask);
  // A number outside 10..17 becomes 0, the same answer as for no jump.
  return stage >= kFirstStage && stage <= kLastStage ? stage : 0;
}

}  // namespace YMB::StageJump
