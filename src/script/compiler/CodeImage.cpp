/*
 * Maps bytecode offsets to source lines, one record per run of code; lines are compared in 16
 * bits, so 65537 counts as 1.
 */
#include "script/compiler/CodeImage.h"

namespace moss {

bool CodeImage::add_line_number(int line, std::uint8_t flags) {
  if (!tables.lines.empty() && tables.lines.back().line == static_cast<std::uint16_t>(line)) return false;
  LineRecord record;
  record.pc = static_cast<std::uint32_t>(tables.bytecode.size());
  record.line = static_cast<std::uint16_t>(line);
  record.flags = flags;
  tables.lines.push_back(record);
  return true;
}

}  // namespace moss
