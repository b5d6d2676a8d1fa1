#pragma once
// The game's progress as one integer mask, exchanged between the stage world,
// the screens and the replays:
//   bits 0..10  weapons 1..11 owned (weapon 0 is always owned)
//   bit 11      always 0
//   bit 12      story mode
//   bit 13      flag B: the title menu's later entries (the replay list then
//               counts stages from 0)
//   bit 14      flag C: a password was made beyond stage 13
//   bit 15      flag D: weapons 1 to 8 are all owned (read by the select scene)

#include <cstdint>

namespace YMB::Progress {

inline constexpr int kStoryModeBit = 1 << 12;
inline constexpr int kFlagBBit = 1 << 13;
inline constexpr int kFlagCBit = 1 << 14;
inline constexpr int kFlagDBit = 1 << 15;

struct Flags {
  std::uint8_t storyMode = 0;
  std::uint8_t flagB = 0;
  std::uint8_t flagC = 0;
  std::uint8_t flagD = 0;
  // 1 once the opening talk was requested.
  int prologue = 0;
  // Set when stages 10, 11, 12 and 13 are cleared; the story talks read them.
  std::uint8_t cleared10 = 0;
  std::uint8_t cleared11 = 0;
  std::uint8_t cleared12 = 0;
  std::uint8_t cleared13 = 0;
};

// The mask of an owned-weapon table (weapons 0..11) and flags.
int MaskOf(const bool (&owned)[12], const Flags& values);

int GetBits();
// Weapons 1..11 and the four flags from the mask; bit 11 and bits above 15 are
// ignored.
void SetBits(int mask);
void SetStoryMode(bool on);

}  // namespace YMB::Progress
