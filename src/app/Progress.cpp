/*
 * Packs the progress (owned weapons 1 to 11 and four flags) into one integer and unpacks it again.
 * The weapons' owned marks stay in the game state; the flags live here.
 */
#include "app/Progress.h"

#include "app/GameState.h"

namespace YMB::Progress {

Flags flags;

int MaskOf(const bool (&owned)[12], const Flags& values) {
  int mask = 0;
  // Weapon n takes bit n - 1, so owning weapons 1 and 3 gives 1 | 4 = 5. Weapon 0 has no bit, and
  // SetBits leaves its owned mark untouched.
  for (int weapon = 1; weapon <= 11; ++weapon)
    if (owned[weapon]) mask |= 1 << (weapon - 1);
  if (values.storyMode) mask |= kStoryModeBit;
  if (values.flagB) mask |= kFlagBBit;
  if (values.flagC) mask |= kFlagCBit;
  if (values.flagD) mask |= kFlagDBit;
  return mask;
}

int GetBits() {
  bool owned[12] = {};
  for (int weapon = 0; weapon < 12; ++weapon) owned[weapon] = State().player.weapons[static_cast<std::size_t>(weapon)].owned != 0;
  return MaskOf(owned, flags);
}

void SetBits(int mask) {
  for (int weapon = 1; weapon <= 11; ++weapon)
    State().player.weapons[static_cast<std::size_t>(weapon)].owned = (mask >> (weapon - 1) & 1) ? 1 : 0;
  flags.storyMode = (mask & kStoryModeBit) ? 1 : 0;
  flags.flagB = (mask & kFlagBBit) ? 1 : 0;
  flags.flagC = (mask & kFlagCBit) ? 1 : 0;
  flags.flagD = (mask & kFlagDBit) ? 1 : 0;
}

void SetStoryMode(bool on) { flags.storyMode = on ? 1 : 0; }

}  // namespace YMB::Progress
