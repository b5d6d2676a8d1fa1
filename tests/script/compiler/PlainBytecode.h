#pragma once
// Test helper: a Code's bytecode as the plain instruction set has it. Code
// that passed the verifier runs with fused pairs; tests that compare code
// compare the instructions a file holds.
#include <cstdint>
#include <vector>

#include "script/runtime/code/CodeTables.h"
#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/code/FusedInstructions.h"

namespace moss::test {

inline std::vector<std::uint8_t> plain_bytecode(const CodeTables& tables) {
  std::vector<std::uint8_t> code = tables.bytecode;
  if (!tables.fused) return code;
  for (std::size_t pc = 0; pc < code.size();) {
    code[pc] = static_cast<std::uint8_t>(unfused_opcode(code[pc]));
    // A breakpoint is as long as the instruction it replaced.
    const int opcode = unfused_opcode(CodeVerifier::effective_opcode(tables, static_cast<std::uint32_t>(pc)));
    if (opcode >= kOpcodeCount) break;
    pc += kInstructions[opcode].length;
  }
  return code;
}

}  // namespace moss::test
