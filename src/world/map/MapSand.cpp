#include <array>
#include <cstdint>

#include "world/map/MapCheck.h"
#include "world/map/MapFlood.h"

namespace YMB::MapCheck {
namespace {

constexpr std::int32_t kLethalSand = 3000;

// Adds `delta` to the start cell when it is in the `from` state, then to every
// cell of raw value fromPlain or fromOForm joined to it.
void FillSand(MapWorld& world, int column, int row, std::int32_t fromPlain, std::int32_t fromOForm,
              std::int32_t delta) {
  StageMap::Impl& map = world.stageMap();
  const StageFile::Header& record = world.stageRecord();
  if (!map.contains(record, column, row)) return;
  const std::int32_t startCode = map.attributeAt(record, column, row) % 10000;
  const std::array<std::int32_t, 2> followed{fromPlain, fromOForm};
  FloodAdd(world, column, row, startCode == fromPlain || startCode == fromOForm, followed, delta);
}

}  // namespace

void MarkSandDeath(MapWorld& world, int column, int row) { FillSand(world, column, row, 24, 124, kLethalSand); }

void UnmarkSandDeath(MapWorld& world, int column, int row) {
  FillSand(world, column, row, 24 + kLethalSand, 124 + kLethalSand, -kLethalSand);
}

}  // namespace YMB::MapCheck
