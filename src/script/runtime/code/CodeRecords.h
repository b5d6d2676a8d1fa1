#pragma once
// The tables a compiled Moss Code carries beside its bytecode. Instructions
// refer to them by 16-bit index; the compiled-code file stores them field by
// field in the widths noted here.

#include <cstdint>

namespace moss {

// Scope kinds and flags of a ScopeRecord.
enum ScopeKind : std::uint8_t {
  SCOPE_BLOCK = 0,
  CLASS_SINGLETON = 2,  // kind of a class record marking a singleton class
  FUNCTION_FUN = 3,
  FUNCTION_LAMBDA = 4,
  FUNCTION_METHOD = 5,
  FUNCTION_FIBER = 6,
};
inline constexpr std::uint8_t kScopeCaptured = 1;     // variables live on in a Frame after the scope
inline constexpr std::uint8_t kScopeRestParameter = 2; // functions only: the last variable takes the rest

// A block scope (10 bytes in the file); also the first fields of function and
// class records, so a scope object can point at any of the three.
struct ScopeRecord {
  std::uint32_t pc = 0;                 // code offset where the scope begins
  std::uint8_t kind = SCOPE_BLOCK;
  std::uint8_t flags = 0;
  std::uint16_t first_identifier = 0;   // index of the first variable name
  std::uint16_t variable_count = 0;
};

// A function (18 bytes in the file). Record 0 is the Code's top-level function.
struct FunctionRecord : ScopeRecord {
  std::uint16_t stack_size = 256;
  std::uint16_t variable_high_water = 0;  // most variables in scope at once
  std::uint16_t name = 0;                 // identifier index, 0 when unnamed
  std::uint8_t required_parameters = 0;
  std::uint8_t parameters = 0;
  // Not in the file: one past the highest register at or above the base
  // that the function's own instructions address, found when its code is
  // verified (RegisterTops.h). Until then every register they could address.
  std::uint8_t register_top = 128;
};

// A class body (17 bytes in the file).
struct ClassRecord : ScopeRecord {
  std::uint16_t instance_variable_count = 0;
  std::uint16_t first_instance_variable = 0;  // identifier index of the first name
  std::uint16_t name = 0;                     // identifier index, 0 when unnamed
  std::uint8_t inherited_classes = 0;         // registers from CLASS_BEGIN's first operand
};

// A try statement (12 bytes in the file); all code offsets.
struct HandlerRecord {
  std::uint32_t catch_pc = 0;   // 0 when there is no catch clause
  std::uint32_t finally_pc = 0;
  std::uint32_t end_pc = 0;     // first offset after the whole statement
};

// Flags of a LineRecord.
// The record begins a statement: a line hook sees a line event when
// execution reaches its pc. Records without it only give the line of the
// code after a nested statement back to the enclosing one.
inline constexpr std::uint8_t kLineStatement = 1;

// One change of source line (8 bytes in the file), in ascending pc order.
struct LineRecord {
  std::uint32_t pc = 0;
  std::uint16_t line = 0;
  std::uint8_t replaced_opcode = 0;  // the opcode a breakpoint replaced here, 0 when none
  std::uint8_t flags = 0;
};

// A name the compiler saw used without a declaration.
struct ImplicitReference {
  std::uint16_t identifier = 0;
  std::uint16_t line = 0;
};

}  // namespace moss
