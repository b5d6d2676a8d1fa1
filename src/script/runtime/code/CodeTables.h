#pragma once
// The bytecode of one compiled unit and the record tables its instructions
// index. A Code owns one; the verifier and the disassembler read it alone.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "script/runtime/code/CodeRecords.h"

namespace moss {

struct CodeTables {
  std::vector<std::uint8_t> bytecode;
  std::vector<ScopeRecord> scopes;
  std::vector<ClassRecord> classes;
  std::vector<FunctionRecord> functions;
  std::vector<HandlerRecord> handlers;
  std::vector<LineRecord> lines;
  std::vector<ImplicitReference> implicit_references;
  // Whether the bytecode carries the interpreter's fused opcodes (see
  // FusedInstructions.h): set once the verified code is fused, never in a file.
  bool fused = false;

  // Line of a code offset: the line of the last entry at or before it; the
  // first entry's line before any entry; 0 past the final entry.
  int line_of(std::uint32_t offset) const {
    auto after = std::upper_bound(lines.begin(), lines.end(), offset,
                                  [](std::uint32_t pc, const LineRecord& r) { return pc < r.pc; });
    if (after == lines.end()) return 0;
    return after == lines.begin() ? after->line : (after - 1)->line;
  }

  // The line records at exactly this offset (several when statements
  // compiled to no code), for the line hook; empty when none begins here.
  std::pair<const LineRecord*, const LineRecord*> lines_at(std::uint32_t offset) const {
    auto range = std::equal_range(lines.begin(), lines.end(), offset, LineRecordPc{});
    return {lines.data() + (range.first - lines.begin()), lines.data() + (range.second - lines.begin())};
  }

 private:
  struct LineRecordPc {
    bool operator()(const LineRecord& r, std::uint32_t pc) const { return r.pc < pc; }
    bool operator()(std::uint32_t pc, const LineRecord& r) const { return pc < r.pc; }
  };
};

}  // namespace moss
