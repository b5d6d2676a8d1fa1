#pragma once
// The Moss instruction set, defined once. The interpreter, the code generator,
// the disassembler and the verifier all read the table below.
//
// An instruction is one opcode byte followed by its operands. Each operand is
// one letter of the layout string:
//   r  register, signed 8-bit, relative to the running call's register base
//   a  register, unsigned 8-bit (first register of ADJUST_VALUES)
//   k  member key: identifier u16, or a big-endian R16 register when flag 4 is set
//   u  unsigned 8-bit count, kind or index
//   f  flag byte (kFlag* below)
//   i  signed 8-bit literal
//   j  signed big-endian 16-bit jump offset from the instruction's first byte
//   n  unsigned big-endian 16-bit number (variable index, member slot)
//   I V O S C F H  big-endian u16 index into the identifier, value, once-slot,
//                  scope, class, function or handler table of the running Code
//   x  byte not read (written 0)
// A row that "counts a branch" decrements the interpreter's yield-check counter.

#include <cstddef>
#include <cstdint>
#include <string_view>

// X(NAME, length, layout, meaning)
#define MOSS_INSTRUCTIONS(X)                                                                         \
  X(LINE, 1, "", "call the line hook when it is set")                                                 \
  X(LOAD_CONSTANT, 3, "ru", "dst <- null, undefined, false or true (0..3)")                           \
  X(LOAD_VALUE, 4, "rV", "dst <- constant of the running Code")                                       \
  X(LOAD_INT, 3, "ri", "dst <- Int n")                                                                \
  X(LOAD_FLOAT, 3, "ri", "dst <- Float n")                                                            \
  X(LOAD_CALLEE, 2, "r", "dst <- function of the running call")                                       \
  X(LOAD_THIS, 2, "r", "dst <- this of the running call")                                             \
  X(COPY, 3, "rr", "dst <- src")                                                                      \
  X(MEMBER, 7, "rrkrf", "dst <- member (key, secondary) of the target object")                        \
  X(UNARY, 5, "rurr", "dst <- inc, dec, pos, neg or com of src; else send the operator")              \
  X(ARITH, 6, "rurrr", "dst <- lhs add, sub, cat, mul, div or mod rhs; else send the operator")       \
  X(BITWISE, 6, "rurrr", "dst <- lhs and, or, xor, shl, shr or ushr rhs; else send the operator")     \
  X(AT, 5, "rrrr", "dst <- target[index]")                                                            \
  X(SET_AT, 5, "rrrr", "target[index] <- value")                                                      \
  X(GOTO, 3, "j", "jump (counts a branch)")                                                           \
  X(NOT, 3, "rr", "dst <- true when src is false, null or undefined")                                 \
  X(IF, 6, "rjj", "jump by then when cond is true, else by else (counts a branch)")                   \
  X(IF_COMPARE, 5, "urrr", "==, < or in; branches by the following IF")                               \
  X(IF_RAW_EQ, 4, "rrx", "raw equality; branches by the following IF")                                \
  X(IF_IS, 4, "rrx", "instance-of test; branches by the following IF")                                \
  X(IF_UNDEFINED, 6, "rjj", "jump by then when the value is undefined, else by else")                 \
  X(IF_DEBUG, 3, "j", "continue when debugging is enabled, else jump by skip")                        \
  X(PUSH, 2, "r", "push src on the value stack")                                                      \
  X(POP, 2, "r", "pop the value stack into dst")                                                      \
  X(ADJUST_VALUES, 4, "auu", "adjust have values from first to want values")                         \
  X(LOCAL_VARIABLE, 5, "rnu", "dst <- variable index of the scope depth levels out")                  \
  X(SET_LOCAL_VARIABLE, 5, "rnu", "variable index of the scope depth levels out <- src")              \
  X(INSTANCE_VARIABLE, 5, "ruC", "dst <- instance variable of this for the class record")             \
  X(SET_INSTANCE_VARIABLE, 5, "ruC", "instance variable of this for the class record <- src")         \
  X(FILELOCAL_VARIABLE, 4, "rI", "dst <- file-local member of the running Code")                      \
  X(CALL, 9, "rurxruuf", "call callee with this of the running call")                                 \
  X(SEND, 11, "rurkrruuf", "method call on the target")                                               \
  X(PROPERTY, 6, "rrIr", "dst <- send name to target without arguments")                              \
  X(SET_PROPERTY, 5, "rIr", "send name to target with the argument in base")                          \
  X(SCOPE_BEGIN, 3, "S", "open a block scope")                                                        \
  X(SCOPE_END, 1, "", "close the innermost scope")                                                    \
  X(RETURN, 2, "u", "return the last count pushed values")                                            \
  X(YIELD, 4, "ruu", "yield the last count pushed values; resume delivers want values into dst")      \
  X(EXIT, 1, "", "leave the interpreter loop")                                                        \
  X(RANGE, 6, "rurrr", "dst <- lhs.op_range(rhs, kind)")                                              \
  X(ONCE, 6, "rjO", "when the once slot is set: dst <- it and jump by skip")                          \
  X(SET_ONCE, 4, "rO", "once slot <- src")                                                            \
  X(MAKE_ARRAY, 2, "r", "dst <- new Array")                                                           \
  X(ARRAY_APPEND, 3, "rr", "append value to the Array")                                               \
  X(MAKE_MAP, 2, "r", "dst <- new Map")                                                               \
  X(MAP_INSERT, 4, "rrr", "map[key] <- value")                                                        \
  X(MAP_SET_DEFAULT, 3, "rr", "default value of the Map <- value")                                    \
  X(CLASS_BEGIN, 4, "Cr", "begin a class body; inherited classes from first")                         \
  X(CLASS_END, 2, "r", "finish the class body; dst <- the class")                                     \
  X(DEFINE_CLASS_MEMBER, 8, "nIrur", "member slot (name, secondary) of the class being built")        \
  X(DEFINE_MEMBER, 7, "rkrfr", "define (key, secondary) <- value on the target")                      \
  X(MAKE_FUN, 6, "rFj", "dst <- new function object; jump by skip past the body")                     \
  X(MAKE_INSTANCE_VARIABLE_ACCESSOR, 6, "ruuC", "dst <- instance-variable reader (0) or writer")      \
  X(TRY_BEGIN, 3, "H", "open a handler frame")                                                        \
  X(TRY_END, 1, "", "close the handler frame; continue at its finally part")                          \
  X(PUSH_GOTO, 3, "j", "push the code offset of the target")                                          \
  X(POP_GOTO, 1, "", "pop a code offset and continue there")                                          \
  X(THROW, 1, "", "pop a value and raise it")                                                         \
  X(ASSERT, 2, "r", "raise AssertionFailed with the message")                                         \
  X(BREAKPOINT, 1, "", "call the breakpoint hook, then run the replaced opcode")                      \
  X(NOP, 1, "", "nothing")

namespace moss {

enum Opcode : std::uint8_t {
#define MOSS_OPCODE_ENUM(name, length, layout, meaning) OP_##name,
  MOSS_INSTRUCTIONS(MOSS_OPCODE_ENUM)
#undef MOSS_OPCODE_ENUM
};

inline constexpr int kOpcodeCount = OP_NOP + 1;
static_assert(kOpcodeCount == 61);

// Flag byte of CALL, SEND, MEMBER and DEFINE_MEMBER.
inline constexpr std::uint8_t kFlagSpread = 1;          // the argument list ends with an Arguments value
inline constexpr std::uint8_t kFlagKeyRegister = 4;    // the key operand is an R16 register
inline constexpr std::uint8_t kFlagSecondaryKey = 8;   // the secondary operand holds the secondary key
inline constexpr std::uint8_t kFlagNoError = 16;       // a missing member gives undefined results

// Kinds of the operator instructions; the method names follow the same order.
enum UnaryKind : std::uint8_t { UNARY_INC, UNARY_DEC, UNARY_POS, UNARY_NEG, UNARY_COM };
enum ArithKind : std::uint8_t { ARITH_ADD, ARITH_SUB, ARITH_CAT, ARITH_MUL, ARITH_DIV, ARITH_MOD };
enum BitwiseKind : std::uint8_t { BITWISE_AND, BITWISE_OR, BITWISE_XOR, BITWISE_SHL, BITWISE_SHR, BITWISE_USHR };
enum CompareKind : std::uint8_t { COMPARE_EQ, COMPARE_LT, COMPARE_IN };
// A kind byte of 8 or more selects the assignment form of ARITH and BITWISE.
inline constexpr std::uint8_t kAssignKindBit = 8;

struct InstructionInfo {
  std::string_view name;     // "LOAD_INT"
  std::uint8_t length;       // bytes, opcode included
  std::string_view layout;   // one letter per operand, see the top of this file
  std::string_view meaning;
};

// Width in bytes of one operand letter.
constexpr int operand_width(char kind) {
  switch (kind) {
    case 'k': case 'j': case 'n': case 'I': case 'V': case 'O': case 'S': case 'C': case 'F': case 'H':
      return 2;
    default:
      return 1;
  }
}

constexpr int layout_length(std::string_view layout) {
  int length = 1;
  for (char c : layout) length += operand_width(c);
  return length;
}

inline constexpr InstructionInfo kInstructions[kOpcodeCount] = {
#define MOSS_OPCODE_INFO(name, length, layout, meaning) {#name, length, layout, meaning},
    MOSS_INSTRUCTIONS(MOSS_OPCODE_INFO)
#undef MOSS_OPCODE_INFO
};

// Every length must agree with its operand layout.
#define MOSS_OPCODE_CHECK(name, length, layout, meaning) \
  static_assert(layout_length(layout) == length, "operand layout of OP_" #name " disagrees with its length");
MOSS_INSTRUCTIONS(MOSS_OPCODE_CHECK)
#undef MOSS_OPCODE_CHECK

// Byte length of an instruction, as the code generator's passes walk code:
// 0 for any opcode from 60 (NOP) up, which the generator never emits.
constexpr int instruction_length(int opcode) {
  return opcode >= 0 && opcode < OP_NOP ? kInstructions[opcode].length : 0;
}

// Big-endian operand readers shared by everything that decodes code.
inline std::int16_t read_i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((p[0] << 8) | p[1]));
}
inline std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t read_u32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
inline std::int8_t read_i8(const std::uint8_t* p) { return static_cast<std::int8_t>(*p); }

}  // namespace moss
