#pragma once
// Readable listing of Moss bytecode, one instruction per line, for tests,
// logs and debugging the code generator.

#include <cstdint>
#include <functional>
#include <string>

#include "script/runtime/code/CodeTables.h"

namespace moss {

class Disassembler {
 public:
  // Text of an identifier, given its index; without one identifiers print as #n.
  using NameOf = std::function<std::string(std::uint16_t)>;

  explicit Disassembler(NameOf name_of = {}) : name_of_(std::move(name_of)) {}

  // "0012  ARITH r0, 4, r1, r2, r3"; an unknown or cut-off instruction prints
  // as its bytes and `length` becomes 1.
  std::string instruction(const CodeTables& tables, std::uint32_t offset, int& length) const;

  // The whole bytecode, one line per instruction, each ending in "\n".
  std::string listing(const CodeTables& tables) const;

 private:
  NameOf name_of_;
};

}  // namespace moss
