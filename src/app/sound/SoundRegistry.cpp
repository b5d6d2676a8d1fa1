/*
 * Searches the slots in index order, so a freed low slot is reused before a higher one.
 */
#include "app/sound/SoundRegistry.h"

namespace YMB {

int SoundRegistry::add(int* variable, bool resumesLooped) {
  for (int index = 0; index < kSlotCount; ++index)
    if (!slots_[static_cast<std::size_t>(index)].used()) {
      slots_[static_cast<std::size_t>(index)] = SoundSlot{variable, 1.0f, 0, resumesLooped};
      return index;
    }
  return -1;
}

int SoundRegistry::indexOf(const int* variable) const {
  // Free slots hold nullptr, so a null search would otherwise return a free slot's index.
  if (variable == nullptr) return -1;
  for (int index = 0; index < kSlotCount; ++index)
    if (slots_[static_cast<std::size_t>(index)].variable == variable) return index;
  return -1;
}

}  // namespace YMB
