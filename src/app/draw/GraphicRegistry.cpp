/*
 * Keeps the slot table in which a null variable marks a free slot, whatever its path bytes hold.
 */
#include "app/draw/GraphicRegistry.h"

#include <cstring>

namespace YMB {

// Compares at most 259 characters, so a longer path still equals its own truncated copy.
bool GraphicRegistry::pathEquals(int index, const char* path) const {
  return std::strncmp(pathAt(index), path, kPathCapacity - 1) == 0;
}

int GraphicRegistry::add(int* variable, const char* path) {
  for (int index = 0; index < kSlotCount; ++index) {
    if (variableAt(index) != nullptr) continue;
    setVariable(index, variable);
    setPath(index, path);
    return index;
  }
  return -1;
}

void GraphicRegistry::setPath(int index, const char* path) {
  auto& slot = paths_[static_cast<std::size_t>(index)];
  // strncpy writes no terminator when the path fills all 259 bytes.
  std::strncpy(slot.data(), path, kPathCapacity - 1);
  slot[kPathCapacity - 1] = '\0';
}

void GraphicRegistry::clear(int index) {
  setVariable(index, nullptr);
  paths_[static_cast<std::size_t>(index)][0] = '\0';
}

}  // namespace YMB
