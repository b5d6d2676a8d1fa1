/*
 * Checks bytecode and its record tables before execution and reports the first fault as text, an
 * empty string meaning success. Records are checked first, then the instructions in one linear
 * pass that marks where each begins. Jump and record offsets are collected along the way and
 * compared with those marks at the end, because a forward jump leads to code not yet visited.
 * Operands are first checked by their layout letters and then by rules for the particular opcode.
 */
#include "script/runtime/code/CodeVerifier.h"

#include <algorithm>
#include <cstdio>

#include "script/runtime/code/Instructions.h"

namespace moss {

namespace {

// Serves a single run: targets_ and error_ build up and are not reset. It keeps references, so the
// tables, sizes and `starts` must outlive it.
class Walk {
 public:
  Walk(const CodeTables& tables, const CodeTableSizes& sizes, std::vector<bool>& starts)
      : tables_(tables), sizes_(sizes), code_(tables.bytecode), starts_(starts) {}

  // The records must pass first, since the instruction checks use their counts and the replaced
  // opcodes they hold.
  std::string run() {
    starts_.assign(code_.size() + 1, false);
    if (!check_records()) return error_;
    if (code_.empty()) return fail(0, "empty code");
    std::uint32_t pc = 0;
    while (pc < code_.size()) {
      if (!check_instruction(pc)) return error_;
      starts_[pc] = true;
      // The opcode was checked just above, so indexing kInstructions is within range here.
      pc += kInstructions[CodeVerifier::effective_opcode(tables_, pc)].length;
    }
    if (pc != code_.size()) return fail(pc, "last instruction runs past the end");
    // The final byte is the rethrow that finally parts return to, and it keeps
    // execution from running off the end of the code.
    if (!starts_[code_.size() - 1] || code_.back() != OP_THROW) return fail(code_.size() - 1, "code does not end with THROW");
    for (const auto& [from, target] : targets_) {
      if (!is_start(target)) return fail(from, "jump or record offset lands inside an instruction");
    }
    return {};
  }

 private:
  bool is_start(std::int64_t offset) const {
    // The mark table has one entry more than the code, and that entry stays false. An offset equal
    // to the code size is rejected all the same: end offsets too must name a real instruction.
    return offset >= 0 && static_cast<std::size_t>(offset) < code_.size() && starts_[offset];
  }

  // Returns the message for run(); the bool checks write `fail(...), false`, where the comma
  // operator discards the text and yields false.
  std::string fail(std::size_t pc, const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s at %zu", what, pc);
    error_ = buffer;
    return error_;
  }

  bool names_fit(std::size_t first, std::size_t count) const { return first + count <= sizes_.identifiers; }

  bool check_scope(const ScopeRecord& r) const { return names_fit(r.first_identifier, r.variable_count); }

  bool check_records() {
    if (tables_.functions.empty()) return fail(0, "no top-level function record"), false;
    for (const auto& r : tables_.scopes) {
      if (!check_scope(r)) return fail(r.pc, "scope record names outside the identifiers"), false;
    }
    for (const auto& r : tables_.functions) {
      // Binding writes parameters and the rest object into the function's own variables.
      const int needed = r.parameters + ((r.flags & kScopeRestParameter) ? 1 : 0);
      // The max with 1 lets name index 0 pass even when there are no identifiers. With 3
      // parameters and a rest object, needed is 4, so the function must declare at least 4
      // variables.
      if (!check_scope(r) || r.name >= std::max<std::size_t>(sizes_.identifiers, 1) ||
          r.required_parameters > r.parameters || needed > r.variable_count ||
          r.variable_count > CodeVerifier::kRegisterLimit ||
          (r.kind < FUNCTION_FUN || r.kind > FUNCTION_FIBER)) {
        return fail(r.pc, "malformed function record"), false;
      }
      // The record's own offset serves as both source and target, so a bad one is reported at
      // itself.
      targets_.push_back({r.pc, r.pc});
    }
    for (const auto& r : tables_.classes) {
      if (!check_scope(r) || !names_fit(r.first_instance_variable, r.instance_variable_count) ||
          r.name >= std::max<std::size_t>(sizes_.identifiers, 1) || r.inherited_classes > CodeVerifier::kRegisterLimit) {
        return fail(r.pc, "malformed class record"), false;
      }
    }
    for (const auto& r : tables_.handlers) {
      // A catch offset of 0 stands for no catch part and is not checked as a target; the finally
      // and end offsets are required.
      if (r.catch_pc != 0) targets_.push_back({r.catch_pc, r.catch_pc});
      targets_.push_back({r.finally_pc, r.finally_pc});
      targets_.push_back({r.end_pc, r.end_pc});
    }
    for (const auto& r : tables_.lines) {
      // effective_opcode() may return this opcode, and its length is then looked up, so it must be
      // a known one. Another OP_BREAKPOINT would hide the real instruction.
      if (r.replaced_opcode >= kOpcodeCount || r.replaced_opcode == OP_BREAKPOINT) {
        return fail(r.pc, "line record keeps an invalid opcode"), false;
      }
    }
    return true;
  }

  // Registers first..first+count-1 must stay below the register limit.
  bool registers_fit(int first, int count) const { return first + count <= CodeVerifier::kRegisterLimit; }

  bool check_instruction(std::uint32_t pc) {
    const int opcode = CodeVerifier::effective_opcode(tables_, pc);
    if (opcode >= kOpcodeCount) return fail(pc, "unknown opcode"), false;
    const InstructionInfo& info = kInstructions[opcode];
    // Comes before any operand is read, so the reads below stay inside the code.
    if (pc + info.length > code_.size()) return fail(pc, "instruction cut off by the end of the code"), false;
    const std::uint8_t* p = code_.data() + pc;

    // Flags first: they decide how a key operand reads.
    std::uint8_t flags = 0;
    // Operands start after the opcode byte. The whole layout is scanned because the flag byte may
    // come after the key it describes.
    std::size_t position = 1;
    for (char kind : info.layout) {
      if (kind == 'f') flags = p[position];
      position += operand_width(kind);
    }
    constexpr std::uint8_t kKnownFlags = kFlagSpread | kFlagKeyRegister | kFlagSecondaryKey | kFlagNoError;
    if (flags & ~kKnownFlags) return fail(pc, "unknown flag bits"), false;

    position = 1;
    for (char kind : info.layout) {
      const std::uint8_t* operand = p + position;
      switch (kind) {
        case 'k':
          // The same two bytes are a signed register number when the flag is set and an unsigned
          // identifier index otherwise.
          if (flags & kFlagKeyRegister) {
            const int reg = read_i16(operand);
            if (reg < -CodeVerifier::kRegisterLimit || reg >= CodeVerifier::kRegisterLimit) {
              return fail(pc, "key register out of range"), false;
            }
          } else if (read_u16(operand) >= sizes_.identifiers) {
            return fail(pc, "identifier index out of range"), false;
          }
          break;
        case 'I': if (read_u16(operand) >= sizes_.identifiers) return fail(pc, "identifier index out of range"), false; break;
        case 'V': if (read_u16(operand) >= sizes_.values) return fail(pc, "value index out of range"), false; break;
        case 'O': if (read_u16(operand) >= sizes_.once_slots) return fail(pc, "once slot out of range"), false; break;
        case 'S': if (read_u16(operand) >= tables_.scopes.size()) return fail(pc, "scope record out of range"), false; break;
        case 'C': if (read_u16(operand) >= tables_.classes.size()) return fail(pc, "class record out of range"), false; break;
        case 'F': if (read_u16(operand) >= tables_.functions.size()) return fail(pc, "function record out of range"), false; break;
        case 'H': if (read_u16(operand) >= tables_.handlers.size()) return fail(pc, "handler record out of range"), false; break;
        // Offsets count from the start of the instruction: -20 at 100 leads to 80. The sum is
        // 64-bit and signed, so a jump before the code stays negative and fails in is_start().
        case 'j': targets_.push_back({pc, static_cast<std::int64_t>(pc) + read_i16(operand)}); break;
        default: break;
      }
      position += operand_width(kind);
    }
    return check_semantics(pc, opcode, p);
  }

  // Runs after the layout pass, which has range-checked the record operands; the class lookups
  // below rely on that.
  bool check_semantics(std::uint32_t pc, int opcode, const std::uint8_t* p) {
    auto reg = [&](int i) { return static_cast<int>(read_i8(p + i)); };
    // A callee's frame starts at its first argument. Below the base it would
    // lie over the caller's variables, and calls nested that way walk the
    // register base down past the start of the register store.
    if (const int at = CodeVerifier::argument_base_operand(opcode); at != 0 && reg(at) < 0) {
      return fail(pc, "call arguments below the register base"), false;
    }
    bool ok = true;
    switch (opcode) {
      case OP_LOAD_CONSTANT: ok = p[2] <= 3; break;
      case OP_UNARY: ok = p[2] <= UNARY_COM; break;
      case OP_ARITH:
      // Accepts 0 to 5 and 8 to 13: the low three bits may be at most 5, and bit 3 is free. So 13
      // passes, while 6 and 16 fail.
      case OP_BITWISE: ok = (p[2] & 7) <= 5 && p[2] < 16; break;
      case OP_SET_AT:
      case OP_RANGE: ok = registers_fit(reg(opcode == OP_SET_AT ? 4 : 5), 2); break;
      case OP_IF_COMPARE:
        ok = p[1] <= COMPARE_IN;
        [[fallthrough]];
      case OP_IF_RAW_EQ:
      case OP_IF_IS: {
        // The fused test branches by the offsets of the IF that follows it.
        const std::size_t next = pc + kInstructions[opcode].length;
        // Keeps the result of the comparison check that falls through from above, and tests the
        // length before reading the next opcode.
        ok = ok && next < code_.size() && code_[next] == OP_IF;
        break;
      }
      case OP_ADJUST_VALUES: ok = registers_fit(p[1], std::max(p[2], p[3])); break;
      case OP_INSTANCE_VARIABLE:
      case OP_SET_INSTANCE_VARIABLE: ok = p[2] < tables_.classes[read_u16(p + 3)].instance_variable_count; break;
      case OP_MAKE_INSTANCE_VARIABLE_ACCESSOR: ok = p[2] <= 1 && p[3] < tables_.classes[read_u16(p + 4)].instance_variable_count; break;
      // Both the result and argument ranges must fit. With p[6] = 2, p[7] = 1 and the spread flag
      // set, the arguments take 2 + 2 + 1 = 5 registers from reg(5).
      case OP_CALL: ok = registers_fit(reg(1), p[2]) && registers_fit(reg(5), p[6] + 2 * p[7] + (p[8] & kFlagSpread ? 1 : 0)); break;
      case OP_SEND: ok = registers_fit(reg(1), p[2]) && registers_fit(reg(7), p[8] + 2 * p[9] + (p[10] & kFlagSpread ? 1 : 0)); break;
      case OP_YIELD: ok = registers_fit(reg(1), p[2]); break;
      case OP_CLASS_BEGIN: ok = registers_fit(reg(3), tables_.classes[read_u16(p + 1)].inherited_classes); break;
      case OP_DEFINE_CLASS_MEMBER: ok = p[6] <= 2; break;
      default: break;
    }
    if (!ok) fail(pc, "operand outside what the instruction allows");
    return ok;
  }

  const CodeTables& tables_;
  const CodeTableSizes& sizes_;
  const std::vector<std::uint8_t>& code_;
  std::vector<bool>& starts_;
  std::vector<std::pair<std::uint32_t, std::int64_t>> targets_;  // (where from, offset that must start an instruction)
  std::string error_;
};

}  // namespace

// Gives the byte position, counted from the opcode, of the operand naming the first argument
// register, or 0 for opcodes without one. It must follow the instruction layouts if they change.
int CodeVerifier::argument_base_operand(int opcode) {
  switch (opcode) {
    case OP_UNARY:
    case OP_AT:
    case OP_SET_AT:
    case OP_IF_COMPARE:
    case OP_SET_PROPERTY: return 4;
    case OP_ARITH:
    case OP_BITWISE:
    case OP_RANGE:
    case OP_CALL:
    case OP_PROPERTY: return 5;
    case OP_SEND: return 7;
    default: return 0;
  }
}

// Looks through a breakpoint to the opcode saved in the line record at the same offset. Several
// records may share an offset, so those holding 0 are passed over; if none has a saved opcode,
// OP_BREAKPOINT itself is returned.
int CodeVerifier::effective_opcode(const CodeTables& tables, std::uint32_t offset) {
  const int opcode = tables.bytecode[offset];
  if (opcode != OP_BREAKPOINT) return opcode;
  for (const LineRecord& r : tables.lines) {
    if (r.pc == offset && r.replaced_opcode != 0) return r.replaced_opcode;
  }
  return opcode;
}

std::string CodeVerifier::verify(const CodeTables& tables, const CodeTableSizes& sizes,
                                 std::vector<bool>& instruction_starts) {
  std::string error = Walk(tables, sizes, instruction_starts).run();
  // Marks from a failed run are incomplete, so callers get an empty table. On success it has one
  // entry per code byte plus one.
  if (!error.empty()) instruction_starts.clear();
  return error;
}

}  // namespace moss
