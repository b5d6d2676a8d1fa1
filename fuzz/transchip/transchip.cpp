// Any bytes as a transparent-chip table, then the validity and opaque tests on
// chip values taken from the same bytes.
#include <cstring>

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
  for (std::size_t at = 0; at + 4 <= size; at += 4) {
    std::int32_t value;
    std::memcpy(&value, data + at, sizeof value);
    table.isOpaqueChip(table.sheetChip(value));
  }
  return 0;
}
