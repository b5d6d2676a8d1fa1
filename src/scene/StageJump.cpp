#include "scene/StageJump.h"

#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB::StageJump {
namespace {

// The mask's own bits end at 15; the stage goes in the five bits above.
constexpr int kStageShift = 16;
constexpr int kStageBits = 0x1F;

}  // namespace

SceneId Begin(int stage) {
  Progress::Flags& flags = State().shell.progressFlags;
  State().stage.number = stage;
  // The later stages before the chosen one count as cleared, the group's
  // opening as shown.
  if (stage >= 11 && stage <= 13) {
    flags.flagD = 1;
    flags.cleared10 = 1;
    if (stage >= 12) flags.cleared11 = 1;
    if (stage >= 13) flags.cleared12 = 1;
  }
  if (stage <= 13) return SceneId::SelectScene;
  if (stage == 14) return SceneId::ZerlaStartScene;
  return SceneId::MapScene;
}

int WithStage(int mask, int stage) {
  return (mask & ~(kStageBits << kStageShift)) | ((stage & kStageBits) << kStageShift);
}

int StageOf(int mask) {
  const int stage = (mask >> kStageShift) & kStageBits;
  return stage >= kFirstStage && stage <= kLastStage ? stage : 0;
}

}  // namespace YMB::StageJump
