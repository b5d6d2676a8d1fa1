/*
 * Builds bytecode in memory through chained calls: emit appends an opcode and its operands, label
 * records the current offset, and bytes patches the jumps at the end. Patching is delayed because
 * a forward label has no offset when the jump that names it is emitted.
 */
#pragma once
// A tiny assembler for hand-written Moss bytecode in tests. Operands are
// written in the order of the instruction's layout (the unread 'x' bytes
// included); a jump operand may name a label placed before or after it.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "script/runtime/code/CodeTables.h"
#include "script/runtime/code/Instructions.h"

namespace moss::test {

class InstructionAssembler {
 public:
  using Operand = std::variant<int, std::string>;

  InstructionAssembler& emit(Opcode opcode, std::vector<Operand> operands = {}) {
    const InstructionInfo& info = kInstructions[opcode];
    if (operands.size() != info.layout.size()) throw std::logic_error("operand count of " + std::string(info.name));
    // Jumps are relative to the opcode byte, so its offset is remembered before anything is
    // appended.
    const std::uint32_t start = static_cast<std::uint32_t>(code_.size());
    code_.push_back(opcode);
    for (std::size_t i = 0; i < operands.size(); ++i) {
      const char kind = info.layout[i];
      if (const auto* label = std::get_if<std::string>(&operands[i])) {
        // The field offset is taken before the placeholder zero is written, so it points at the
        // operand's first byte. Since bytes() overwrites two bytes there, a label belongs only at
        // a two-byte operand.
        fixups_.push_back({start, static_cast<std::uint32_t>(code_.size()), *label});
        write(kind, 0);
      } else {
        write(kind, std::get<int>(operands[i]));
      }
    }
    return *this;
  }

  InstructionAssembler& label(const std::string& name) {
    // Placing the same name again moves the label, and jumps emitted earlier then go to the new
    // place too.
    labels_[name] = static_cast<std::uint32_t>(code_.size());
    return *this;
  }

  std::uint32_t offset_of(const std::string& name) const { return labels_.at(name); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(code_.size()); }

  // The bytecode with every label resolved.
  std::vector<std::uint8_t> bytes() const {
    // Patches a copy, so the assembler stays unchanged and can go on emitting afterwards.
    std::vector<std::uint8_t> code = code_;
    for (const Fixup& f : fixups_) {
      // A GOTO at offset 5 to a label at 0 gives -5, stored high byte first as FF FB. A label that
      // was never placed makes at() throw.
      const int offset = static_cast<int>(labels_.at(f.label)) - static_cast<int>(f.instruction);
      code[f.field] = static_cast<std::uint8_t>((offset >> 8) & 0xFF);
      code[f.field + 1] = static_cast<std::uint8_t>(offset & 0xFF);
    }
    return code;
  }

  void into(CodeTables& tables) const { tables.bytecode = bytes(); }

 private:
  struct Fixup {
    std::uint32_t instruction;
    std::uint32_t field;
    std::string label;
  };

  void write(char kind, int value) {
    // The high byte goes first, matching the order bytes() uses for jumps. One-byte operands keep
    // only the low 8 bits, so -1 becomes FF.
    if (operand_width(kind) == 2) code_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    code_.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }

  std::vector<std::uint8_t> code_;
  std::map<std::string, std::uint32_t> labels_;
  std::vector<Fixup> fixups_;
};

}  // namespace moss::test
