#include "script/runtime/code/RegisterReach.h"

#include <algorithm>
#include <string_view>

#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/code/Instructions.h"

namespace moss {

int instruction_reach(const std::uint8_t* pc, int opcode) {
  const std::string_view layout = kInstructions[opcode].layout;
  int flags = 0;
  {
    int offset = 1;
    for (char kind : layout) {
      if (kind == 'f') flags = pc[offset];
      offset += operand_width(kind);
    }
  }
  int reach = 0;
  int offset = 1;
  for (const char kind : layout) {
    if (kind == 'r') reach = std::max(reach, read_i8(pc + offset) + 1);
    else if (kind == 'a') reach = std::max(reach, pc[offset] + 1);
    else if (kind == 'k' && (flags & kFlagKeyRegister)) reach = std::max(reach, read_i16(pc + offset) + 1);
    offset += operand_width(kind);
  }
  switch (opcode) {
    case OP_CALL:  // dst, results, callee, -, base, ordered, named, flags
      reach = std::max({reach, read_i8(pc + 1) + pc[2],
                        read_i8(pc + 5) + pc[6] + 2 * pc[7] + ((pc[8] & kFlagSpread) ? 1 : 0)});
      break;
    case OP_SEND:  // dst, results, target, key, secondary, base, ordered, named, flags
      reach = std::max({reach, read_i8(pc + 1) + pc[2],
                        read_i8(pc + 7) + pc[8] + 2 * pc[9] + ((pc[10] & kFlagSpread) ? 1 : 0)});
      break;
    case OP_SET_AT:  // target, index, value, base: the fallback fills base and base + 1
      reach = std::max(reach, read_i8(pc + 4) + 2);
      break;
    case OP_RANGE:  // dst, kind, lhs, rhs, base: the same
      reach = std::max(reach, read_i8(pc + 5) + 2);
      break;
    case OP_YIELD:  // dst, want, count
      reach = std::max(reach, read_i8(pc + 1) + pc[2]);
      break;
    case OP_ADJUST_VALUES:  // first, have, want
      reach = std::max(reach, pc[1] + std::max(pc[2], pc[3]));
      break;
    default:
      break;
  }
  return reach;
}

std::vector<std::uint16_t> register_reach(const CodeTables& tables) {
  const std::size_t count = tables.functions.size();
  std::vector<std::uint16_t> reach(count, 0);
  std::vector<bool> introduced(count, false);
  if (count == 0) return reach;
  introduced[0] = true;
  // Function bodies follow their MAKE_FUN and end where its skip lands; they
  // nest, so the open bodies form a stack.
  struct Body {
    std::uint32_t end;
    std::size_t record;
  };
  std::vector<Body> open{{static_cast<std::uint32_t>(tables.bytecode.size()), 0}};
  std::uint32_t pc = 0;
  while (pc < tables.bytecode.size()) {
    while (open.size() > 1 && open.back().end <= pc) open.pop_back();
    const int opcode = CodeVerifier::effective_opcode(tables, pc);
    const std::uint8_t* at = tables.bytecode.data() + pc;
    if (opcode < OP_NOP) {
      const int r = std::min(instruction_reach(at, opcode), kUnlimitedReach);
      std::uint16_t& entry = reach[open.back().record];
      entry = std::max(entry, static_cast<std::uint16_t>(r));
    }
    const int length = opcode < kOpcodeCount ? kInstructions[opcode].length : 1;
    if (opcode == OP_MAKE_FUN) {
      const std::size_t record = read_u16(at + 2);
      const std::int64_t end = std::int64_t{pc} + read_i16(at + 4);
      // A body that does not follow its MAKE_FUN inside the enclosing body,
      // or a record two MAKE_FUNs name, gets no limit.
      const bool fits = record < count && tables.functions[record].pc == pc + static_cast<std::uint32_t>(length) &&
                        end > std::int64_t{pc} + length && end <= std::int64_t{open.back().end};
      if (fits && !introduced[record]) {
        introduced[record] = true;
        open.push_back({static_cast<std::uint32_t>(end), record});
      } else if (record < count) {
        reach[record] = kUnlimitedReach;
      }
    }
    pc += static_cast<std::uint32_t>(std::max(length, 1));
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!introduced[i]) reach[i] = kUnlimitedReach;
  }
  return reach;
}

}  // namespace moss
