// Any text as a capsule table file.
#include "platform/NullKit.h"
#include "world/map/CapselTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static YMB::NullKit kit;  // the warnings about bad values go nowhere
  static YMB::ScopedKit installed(kit);
  YMB::CapselTable table;
  table.parse(reinterpret_cast<const char*>(data), size);
  YMB::CapselTable::Record record{};
  for (int index = -1; index <= YMB::CapselTable::kRecordCount; ++index) table.getRecord(index, &record);
  return 0;
}
