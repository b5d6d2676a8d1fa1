#pragma once
// Checks a Code before its first run, so that damaged compiled files cannot
// make the interpreter read or jump outside the code, its tables or its
// registers. Code that fails is refused with "MRE1009".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/runtime/code/CodeTables.h"

namespace moss {

// Sizes of the value tables that live beside the records (identifiers,
// constants, once slots).
struct CodeTableSizes {
  std::size_t identifiers = 0;
  std::size_t values = 0;
  std::size_t once_slots = 0;
};

class CodeVerifier {
 public:
  // Registers are signed bytes; every register an instruction touches,
  // counts included, stays inside -128..127 of its base.
  static constexpr int kRegisterLimit = 128;

  // Empty on success, else what was wrong and where (for logs and tests).
  // On success `instruction_starts` marks every offset where an instruction
  // begins; the interpreter checks computed jumps (POP_GOTO) against it.
  static std::string verify(const CodeTables& tables, const CodeTableSizes& sizes,
                            std::vector<bool>& instruction_starts);

  // The opcode that runs at an offset: a breakpoint runs the opcode it
  // replaced when the line table keeps one.
  static int effective_opcode(const CodeTables& tables, std::uint32_t offset);

  // Where a call, or an operator or property sent as a method call, has the
  // register its arguments start at; 0 for instructions that call nothing.
  static int argument_base_operand(int opcode);
};

}  // namespace moss
