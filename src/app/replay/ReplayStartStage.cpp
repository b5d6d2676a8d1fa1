#include "app/replay/ReplayStartStage.h"

namespace YMB::Replay {
namespace {

constexpr int kStageShift = 16;
constexpr int kStageBits = 0x1F;
constexpr int kInTheStageBit = 1 << 24;

}  // namespace

int WithStartStage(int mask, int stage, bool inTheStage) {
  const int cleared = mask & ~((kStageBits << kStageShift) | kInTheStageBit);
  return cleared | ((stage & kStageBits) << kStageShift) | (inTheStage ? kInTheStageBit : 0);
}

int StartStageOf(int mask) { return (mask >> kStageShift) & kStageBits; }

bool BeganInTheStage(int mask) { return (mask & kInTheStageBit) != 0; }

}  // namespace YMB::Replay
