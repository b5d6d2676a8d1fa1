/*
 * Fills the transparency flags of a chip set. load opens the numbered file and passes it to read,
 * which parses the counts and flags from whatever source it is given.
 */
#include "world/map/TransChipTable.h"

#include <cstdio>
#include <string>

#include "app/Log.h"

namespace YMB {
namespace {

constexpr const char* kLoadPlace = "YMB::StageMap::Impl::loadTransChip";

}  // namespace

void TransChipTable::load(int chipSet) {
  char path[64];
  std::snprintf(path, sizeof path, "data/graphic/mapchip/transchip%03d.dat", chipSet);
  MapData::DataFileSource source(path);
  if (!source.isOpen()) {
    columns_ = 0;
    rows_ = 0;
    return;
  }
  read(source);
}

void TransChipTable::read(MapData::ByteSource& source) {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  MapData::ReadInt32(source, columns);
  MapData::ReadInt32(source, rows);
  if (columns < 0 || rows < 0) {
    Log::Info(kLoadPlace, "transparent-chip table with %d columns and %d rows: no table", columns, rows);
    columns_ = 0;
    rows_ = 0;
    return;
  }
  columns_ = columns;
  rows_ = rows;
  for (auto& row : flags_) row.fill(1);
  // With no rows the inner loop never reads, so the end of the data could not stop the walk over
  // the columns.
  if (rows == 0) return;  // no flags, however many columns
  // Column by column; the loop ends with the data, so huge counts cost nothing.
  for (std::int32_t column = 0; column < columns; ++column) {
    for (std::int32_t row = 0; row < rows; ++row) {
      std::int32_t value = 0;
      if (!MapData::ReadInt32(source, value)) return;
      // The value is read before this test to keep the stream in step: with 120 rows, the flags of
      // rows 100 to 119 are consumed before the next column starts.
      if (row < kSide && column < kSide) flags_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
    }
  }
}

}  // namespace YMB
