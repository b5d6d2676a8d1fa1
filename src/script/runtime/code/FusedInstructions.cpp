#include "script/runtime/code/FusedInstructions.h"

namespace moss {

namespace {

// Whether the instructions at `pc` are a loop's first_step flag and its
// test against a small Int: LOAD_CONSTANT; LOAD_INT; IF_COMPARE <.
bool is_flag_and_int_test(const std::vector<std::uint8_t>& code, std::size_t pc) {
  if (pc + 3 + 3 + 5 > code.size()) return false;
  const std::uint8_t* p = code.data() + pc;
  return p[0] == OP_LOAD_CONSTANT && p[3] == OP_LOAD_INT && p[6] == OP_IF_COMPARE && p[7] == COMPARE_LT;
}

// Whether the instructions at `pc` are a loop's first_step flag and its
// test: LOAD_CONSTANT; IF_COMPARE.
bool is_flag_and_test(const std::vector<std::uint8_t>& code, std::size_t pc) {
  if (pc + 3 + 5 > code.size()) return false;
  const std::uint8_t* p = code.data() + pc;
  return p[0] == OP_LOAD_CONSTANT && p[3] == OP_IF_COMPARE;
}

// ARITH's kind as the fused opcode that runs only that kind, or -1.
int arith_of_kind(std::uint8_t kind, int add, int sub, int mul) {
  switch (kind & 7) {
    case ARITH_ADD: return add;
    case ARITH_SUB: return sub;
    case ARITH_MUL: return mul;
    default: return -1;
  }
}

// The fused opcode for the instruction at `pc`, or its own when it pairs with
// nothing. `push_back` is the identifier index of "push_back" in the code's
// table, -1 when it has none.
int fused_opcode(const std::vector<std::uint8_t>& code, std::size_t pc, int push_back) {
  const std::size_t size = code.size();
  const std::uint8_t* p = code.data() + pc;
  auto has = [&](std::size_t bytes) { return pc + bytes <= size; };
  switch (p[0]) {
    case OP_LOAD_INT: {
      // The Int must be the right operand: the fused run reads the left one.
      const std::uint8_t* next = p + 3;
      if (has(3 + 5) && next[0] == OP_IF_COMPARE && next[3] == p[1]) {
        if (next[1] == COMPARE_EQ) return OP_LOAD_INT_EQ;
        if (next[1] == COMPARE_LT) return OP_LOAD_INT_LT;
      }
      if (has(3 + 6) && next[0] == OP_ARITH && next[4] == p[1]) {
        if ((next[2] & 7) == ARITH_ADD) return OP_LOAD_INT_ADD;
        if ((next[2] & 7) == ARITH_SUB) return OP_LOAD_INT_SUB;
      }
      return p[0];
    }
    case OP_PUSH:
      if (has(2 + 2) && p[2] == OP_RETURN && p[3] == 1) return OP_PUSH_RETURN;
      if (has(2 + 1 + 2) && p[2] == OP_SCOPE_END && p[3] == OP_RETURN && p[4] == 1) return OP_PUSH_END_RETURN;
      return p[0];
    case OP_UNARY:
      if (p[2] == UNARY_INC && is_flag_and_int_test(code, pc + 5)) return OP_STEP_INT_TEST;
      if (p[2] == UNARY_INC && is_flag_and_test(code, pc + 5)) return OP_STEP_TEST;
      return p[0];
    case OP_ARITH: {
      if ((p[2] & 7) == ARITH_ADD && is_flag_and_test(code, pc + 6)) return OP_ADD_STEP_TEST;
      if ((p[2] & 7) == ARITH_ADD && has(6 + 2 + 2) && p[6] == OP_PUSH && p[7] == p[1] && p[8] == OP_RETURN &&
          p[9] == 1) {
        return OP_ADD_RETURN;
      }
      const int own = arith_of_kind(p[2], OP_ADD, OP_SUB, OP_MUL);
      return own >= 0 ? own : p[0];
    }
    case OP_LOAD_CONSTANT:
      return is_flag_and_test(code, pc) ? static_cast<int>(OP_FLAG_TEST) : p[0];
    case OP_LOAD_FLOAT: {
      const std::uint8_t* next = p + 3;
      if (has(3 + 5) && next[0] == OP_IF_COMPARE) return OP_LOAD_FLOAT_COMPARE;
      if (has(3 + 6) && next[0] == OP_ARITH) {
        const int fused = arith_of_kind(next[2], OP_LOAD_FLOAT_ADD, OP_LOAD_FLOAT_SUB, OP_LOAD_FLOAT_MUL);
        if (fused >= 0) return fused;
      }
      return p[0];
    }
    case OP_SET_PROPERTY:
      return push_back >= 0 && has(5) && ((p[2] << 8) | p[3]) == push_back ? static_cast<int>(OP_PUSH_BACK) : p[0];
    default: return p[0];
  }
}

}  // namespace

void fuse_instructions(CodeTables& tables, const std::vector<bool>& starts, int push_back_identifier) {
  std::vector<std::uint8_t>& code = tables.bytecode;
  // Each run's later instructions start right after the first, so they are
  // whole; a breakpoint byte in any keeps the run plain. The runs are found
  // from the lowest offset up, so the instructions after one still have
  // their plain opcodes when it is looked at.
  for (std::size_t pc = 0; pc < code.size() && pc < starts.size(); ++pc) {
    if (starts[pc]) code[pc] = static_cast<std::uint8_t>(fused_opcode(code, pc, push_back_identifier));
  }
  tables.fused = true;
}

}  // namespace moss
