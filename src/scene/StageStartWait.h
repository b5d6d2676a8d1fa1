#pragma once
// The least time the stage load takes after a scene that leads into stage
// play, counted from the moment that scene asks for it; the stage load waits
// out the rest.

#include <cstdint>

namespace YMB::Scene {

inline constexpr std::uint32_t kDecisionWaitMs = 6500;
inline constexpr std::uint32_t kMapWaitMs = 500;
inline constexpr std::uint32_t kPrologueWaitMs = 1500;

// Stores the kit's time now and the wait in the stage state.
void SetStageStartWait(std::uint32_t waitMs);

}  // namespace YMB::Scene
