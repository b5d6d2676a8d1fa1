// Any bytes as a transparent-chip table, then the drawing's reads (the map
// view, Draw::MapCells) of a map row of chip values taken from the same bytes.
#include <cstring>
#include <vector>

#include "app/stagedraw/MapCells.h"
#include "app/stagedraw/StageDrawContext.h"
#include "platform/NullKit.h"
#include "support/MemorySource.h"
#include "world/map/ByteSource.h"
#include "world/map/TransChipTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static YMB::NullKit kit;  // the "no table" log line goes nowhere
  static YMB::ScopedKit installed(kit);
  YMB::MapData::MemorySource source(data, size);
  YMB::TransChipTable table;
  table.read(source);
  std::vector<std::int32_t> values(size / 4);
  if (!values.empty()) std::memcpy(values.data(), data, values.size() * sizeof(std::int32_t));
  YMB::Draw::MapMemoryView view;
  view.layers = {values.data(), values.data(), values.data(), nullptr, values.data()};
  view.stride = static_cast<int>(values.size());
  view.columns = view.stride;
  view.rows = values.empty() ? 0 : 1;
  view.tableColumns = table.columns();
  view.tableRows = table.rows();
  view.opacity = &table.flags();
  const YMB::Draw::MapCells cells(view);
  for (int column = 0; column < view.columns; ++column) {
    cells.chip(YMB::Draw::ChipLayer::Back, column, 0);
    cells.isOpaqueFrontChip(column, 0);
  }
  return 0;
}
