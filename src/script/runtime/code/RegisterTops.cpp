/*
 * Works out how many registers each function's own instructions touch and stores the figure in its
 * record's register_top. find_register_tops walks the instruction starts in rising order, keeps a
 * stack of the function bodies around the current pc, and credits each instruction's top to the
 * innermost one. Tables are indexed straight from operands, so the bytecode must already have
 * passed the checks on opcodes and indexes.
 */
#include "script/runtime/code/RegisterTops.h"

#include <algorithm>

#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/code/Instructions.h"

namespace moss {

int instruction_register_top(const CodeTables& tables, std::uint32_t pc) {
  const int opcode = CodeVerifier::effective_opcode(tables, pc);
  const std::uint8_t* p = tables.bytecode.data() + pc;
  const InstructionInfo& info = kInstructions[opcode];
  int top = 0;
  auto reach = [&top](int first, int count) { top = std::max(top, first + count); };
  // A key operand can come before the flags byte that decides whether it is a register, so a first
  // pass over the layout fetches the flags.
  std::uint8_t flags = 0;
  std::size_t position = 1;
  for (char kind : info.layout) {
    if (kind == 'f') flags = p[position];
    position += static_cast<std::size_t>(operand_width(kind));
  }
  position = 1;
  for (char kind : info.layout) {
    const std::uint8_t* operand = p + position;
    if (kind == 'r') reach(read_i8(operand), 1);
    if (kind == 'a') reach(operand[0], std::max({1, int{operand[1]}, int{operand[2]}}));
    if (kind == 'k' && (flags & kFlagKeyRegister)) reach(read_i16(operand), 1);
    position += static_cast<std::size_t>(operand_width(kind));
  }
  auto reg = [p](int at) { return static_cast<int>(read_i8(p + at)); };
  const int spread = (flags & kFlagSpread) ? 1 : 0;
  switch (opcode) {
    case OP_CALL:
      reach(reg(1), p[2]);
      // A named argument takes two registers and a spread one more: base 4 with 2 ordered, 1 named
      // and a spread gives 4 + 2 + 2 + 1 = 9.
      reach(reg(5), p[6] + 2 * p[7] + spread);
      break;
    case OP_SEND:
      reach(reg(1), p[2]);
      reach(reg(7), p[8] + 2 * p[9] + spread);
      break;
    case OP_YIELD: reach(reg(1), p[2]); break;
    case OP_CLASS_BEGIN: reach(reg(3), tables.classes[read_u16(p + 1)].inherited_classes); break;
    default:
      // operators copy at most two values to their argument registers
      if (const int at = CodeVerifier::argument_base_operand(opcode)) reach(reg(at), 2);
      break;
  }
  return std::min(top, CodeVerifier::kRegisterLimit);
}

void find_register_tops(CodeTables& tables, const std::vector<bool>& starts) {
  std::vector<FunctionRecord>& functions = tables.functions;
  const std::size_t size = std::min(tables.bytecode.size(), starts.size());
  std::vector<int> tops(functions.size(), 0);
  // A final count of 1 means one well-placed body was found; any other count selects the whole
  // Code's top.
  std::vector<int> bodies(functions.size(), 0);
  // Record 0 runs the whole Code outside the nested bodies.
  bodies[0] = functions[0].pc == 0 ? 1 : 2;
  struct Open {
    std::size_t function;
    std::size_t end;
  };
  std::vector<Open> open{{0, size}};
  int whole = 0;
  for (std::size_t pc = 0; pc < size; ++pc) {
    if (!starts[pc]) continue;
    while (open.size() > 1 && pc >= open.back().end) open.pop_back();
    const int top = instruction_register_top(tables, static_cast<std::uint32_t>(pc));
    whole = std::max(whole, top);
    int& own = tops[open.back().function];
    own = std::max(own, top);
    if (CodeVerifier::effective_opcode(tables, static_cast<std::uint32_t>(pc)) != OP_MAKE_FUN) continue;
    const std::uint8_t* p = tables.bytecode.data() + pc;
    const std::size_t function = read_u16(p + 2);
    const std::size_t body = pc + kInstructions[OP_MAKE_FUN].length;
    const std::int64_t end = static_cast<std::int64_t>(pc) + read_i16(p + 4);
    ++bodies[function];
    if (functions[function].pc == body && end > static_cast<std::int64_t>(body) &&
        static_cast<std::size_t>(end) <= open.back().end) {
      open.push_back({function, static_cast<std::size_t>(end)});
    } else {
      // A count of 2 can only grow from here, so the record cannot get back to 1. Its instructions
      // are credited to the enclosing function.
      bodies[function] = 2;
    }
  }
  for (std::size_t i = 0; i < functions.size(); ++i) {
    functions[i].register_top = static_cast<std::uint8_t>(bodies[i] == 1 ? tops[i] : whole);
  }
}

}  // namespace moss
