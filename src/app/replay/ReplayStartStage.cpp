/*
 * Packs a recorded game's start stage, start point and in-stage mark into one int and reads them
 * back by shift and mask. Each writer clears the bits it sets first, so an earlier value cannot
 * mix with the new one.
 */
#include "app/replay/ReplayStartStage.h"

#include "app/ExecShortCut.h"

namespace YMB::Replay {
namespace {

constexpr int kStageShift = 16;
constexpr int kStageBits = 0x1F;
constexpr int kPointShift = 21;
constexpr int kPointBits = 0x7;
constexpr int kInTheStageBit = 1 << 24;
// A point's number in the mask is its index in the start point names plus
// one; 0 is none.
constexpr auto& kPointNames = Debug::kStartPointNames;

}  // namespace

// Stage 3 begun inside the stage adds 0x30000 and 0x1000000. A stage above 31 keeps only its low
// five bits.
int WithStartStage(int mask, int stage, bool inTheStage) {
  const int cleared = mask & ~((kStageBits << kStageShift) | (kPointBits << kPointShift) | kInTheStageBit);
  return cleared | ((stage & kStageBits) << kStageShift) | (inTheStage ? kInTheStageBit : 0);
}

int WithStartPoint(int mask, const std::string& pointName) {
  int number = 0;
  for (std::size_t k = 0; k < kPointNames.size(); ++k)
    if (pointName == kPointNames[k]) number = static_cast<int>(k) + 1;
  return (mask & ~(kPointBits << kPointShift)) | (number << kPointShift);
}

int StartStageOf(int mask) { return (mask >> kStageShift) & kStageBits; }

std::string StartPointOf(int mask) {
  const int number = (mask >> kPointShift) & kPointBits;
  // Three bits can hold numbers past the end of the name list; those read as none.
  if (number < 1 || number > static_cast<int>(kPointNames.size())) return {};
  return std::string(kPointNames[static_cast<std::size_t>(number - 1)]);
}

bool BeganInTheStage(int mask) { return (mask & kInTheStageBit) != 0; }

}  // namespace YMB::Replay
