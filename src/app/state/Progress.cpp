/*
 * Packs the weapons and flags of the game state into one integer and back; SetBits restores what
 * GetBits collects and MaskOf packs.
 */
#include "app/state/Progress.h"

#include "app/state/GameState.h"

namespace YMB::Progress {


int MaskOf(const bool (&owned)[12], const Flags& values) {
  int mask = 0;
  // Weapon n sits at bit n - 1, so owning weapons 1 and 3 gives 1 + 4 = 5; weapon 0 is skipped.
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
  for (int weapon = 0; weapon < 12; ++weapon) owned[weapon] = State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned != 0;
  return MaskOf(owned, State().shell.progressFlags);
}

void SetBits(int mask) {
  // A clear bit takes the weapon away; weapon 0's record stays as it is.
  for (int weapon = 1; weapon <= 11; ++weapon)
    State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned = (mask >> (weapon - 1) & 1) ? 1 : 0;
  State().shell.progressFlags.storyMode = (mask & kStoryModeBit) ? 1 : 0;
  State().shell.progressFlags.flagB = (mask & kFlagBBit) ? 1 : 0;
  State().shell.progressFlags.flagC = (mask & kFlagCBit) ? 1 : 0;
  State().shell.progressFlags.flagD = (mask & kFlagDBit) ? 1 : 0;
}

void SetStoryMode(bool on) { State().shell.progressFlags.storyMode = on ? 1 : 0; }

}  // namespace YMB::Progress
