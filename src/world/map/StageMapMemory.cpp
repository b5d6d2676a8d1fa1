/*
 * Allocates, zeroes and frees all the layers of a stage as one unit. The storage counts as valid
 * only once every layer has its block, and layerData hands out null until then. Each new
 * allocation drops the old contents first, so a pointer from layerData must not be kept across
 * allocateMapMemory or release.
 */
#include "world/map/StageMapMemory.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "app/Log.h"
#include "world/map/MapMessages.h"

namespace YMB {

void StageMapMemory::allocateMapMemory(int rows, int columns) {
  release();
  rows_ = rows;
  columns_ = columns;
  // Cast to size_t, a negative count would become a huge one. The storage stays invalid from
  // release().
  if (rows < 0 || columns < 0) return;
  const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  try {
    if (cells > maxCells_) throw std::bad_alloc();
    for (auto& layer : layers_) layer.assign(cells, 0);
  } catch (const std::exception& failure) {
    // bad_alloc, or length_error for a size no vector can hold.
    if (dynamic_cast<const std::bad_alloc*>(&failure) == nullptr &&
        dynamic_cast<const std::length_error*>(&failure) == nullptr) {
      throw;
    }
    // The failure may come after some layers were filled; swapping with an empty vector gives
    // their memory back, which clear() need not do.
    for (auto& layer : layers_) std::vector<std::int32_t>().swap(layer);
    Log::Info("YMB::StageMapMemory::allocateMapMemory", "%s", MapMessages::kMapMemoryFailed);
    return;
  }
  valid_ = true;
}

void StageMapMemory::clear() {
  if (!valid_) return;
  for (auto& layer : layers_) std::fill(layer.begin(), layer.end(), 0);
}

void StageMapMemory::release() {
  for (auto& layer : layers_) std::vector<std::int32_t>().swap(layer);
  valid_ = false;
}

std::int32_t* StageMapMemory::layerData(int layer) {
  if (!valid_ || layer < 0 || layer >= kLayerCount) return nullptr;
  return layers_[static_cast<std::size_t>(layer)].data();
}

const std::int32_t* StageMapMemory::layerData(int layer) const {
  if (!valid_ || layer < 0 || layer >= kLayerCount) return nullptr;
  return layers_[static_cast<std::size_t>(layer)].data();
}

}  // namespace YMB
