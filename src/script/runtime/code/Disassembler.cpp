/*
 * Decodes bytecode to text by walking each instruction's layout string, the same table that gives
 * its length. The listing has no table of instruction starts: it steps from offset 0 by the length
 * each call reports, so a byte that doesn't decode moves it on by one.
 */
#include "script/runtime/code/Disassembler.h"

#include <cstdio>

#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/code/FusedInstructions.h"
#include "script/runtime/code/Instructions.h"

namespace moss {

std::string Disassembler::instruction(const CodeTables& tables, std::uint32_t offset, int& length) const {
  const auto& code = tables.bytecode;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04u  ", offset);
  std::string text = buffer;
  // Fused opcodes number from kOpcodeCount up, so without the mapping back they would print as
  // .byte.
  const int opcode = tables.fused ? unfused_opcode(CodeVerifier::effective_opcode(tables, offset))
                                  : CodeVerifier::effective_opcode(tables, offset);
  // The range test must come first, since it guards the table index. An 11-byte SEND at offset 10
  // of 20 bytes ends at 21, so it prints as .byte.
  if (opcode >= kOpcodeCount || offset + kInstructions[opcode].length > code.size()) {
    std::snprintf(buffer, sizeof buffer, ".byte %u", code[offset]);
    length = 1;
    return text + buffer;
  }
  const InstructionInfo& info = kInstructions[opcode];
  length = info.length;
  if (code[offset] == OP_BREAKPOINT && opcode != OP_BREAKPOINT) text += "BREAKPOINT ";
  text += info.name;

  const std::uint8_t* p = code.data() + offset;
  // The flag byte can follow the key it governs (MEMBER has its key at 3 and flags at 6), so a
  // first pass fetches it.
  std::uint8_t flags = 0;
  std::size_t position = 1;
  for (char kind : info.layout) {
    if (kind == 'f') flags = p[position];
    position += operand_width(kind);
  }
  position = 1;
  const char* separator = " ";
  for (char kind : info.layout) {
    const std::uint8_t* operand = p + position;
    position += operand_width(kind);
    if (kind == 'x') continue;
    std::string item;
    switch (kind) {
      case 'r': std::snprintf(buffer, sizeof buffer, "r%d", read_i8(operand)); break;
      case 'a': std::snprintf(buffer, sizeof buffer, "r%u", *operand); break;
      case 'i': std::snprintf(buffer, sizeof buffer, "%d", read_i8(operand)); break;
      // Jumps count from the opcode byte: -8 at offset 20 prints ->0012.
      case 'j': std::snprintf(buffer, sizeof buffer, "->%04ld", static_cast<long>(offset) + read_i16(operand)); break;
      case 'n': std::snprintf(buffer, sizeof buffer, "%u", read_u16(operand)); break;
      case 'k':
        if (flags & kFlagKeyRegister) {
          std::snprintf(buffer, sizeof buffer, "r%d", read_i16(operand));
          break;
        }
        [[fallthrough]];
      case 'I':
        if (name_of_) {
          // Appended piece by piece: GCC 12 sees a false overlap in "\"" + string (bug 105329).
          item = '"';
          item += name_of_(read_u16(operand));
          item += '"';
          break;
        }
        std::snprintf(buffer, sizeof buffer, "#%u", read_u16(operand));
        break;
      case 'V': case 'O': case 'S': case 'C': case 'F': case 'H':
        std::snprintf(buffer, sizeof buffer, "%c%u", kind, read_u16(operand));
        break;
      default: std::snprintf(buffer, sizeof buffer, "%u", *operand); break;
    }
    text += separator;
    // A resolved name carries its quotes, so even an empty one isn't mistaken for no item.
    text += item.empty() ? std::string(buffer) : item;
    separator = ", ";
  }
  return text;
}

std::string Disassembler::listing(const CodeTables& tables) const {
  std::string text;
  for (std::uint32_t offset = 0; offset < tables.bytecode.size();) {
    int length = 1;
    text += instruction(tables, offset, length);
    text += '\n';
    // Length is at least 1 on both paths, so the loop ends.
    offset += length;
  }
  return text;
}

}  // namespace moss
