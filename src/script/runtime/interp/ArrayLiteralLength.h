#pragma once
// How many values an Array literal still appends: the compiler fills a
// literal with one ARRAY_APPEND per element, each after the instruction that
// loads the element, so the first append can size the Array at once instead
// of growing it twice on the way to three or four values.

#include <cstdint>

#include "script/runtime/code/Instructions.h"

namespace moss {

// Literals up to this length are sized exactly: their storage stays within
// the allocator's pools, so the large-block total that paces the automatic
// collection is the same as when they grow.
inline constexpr int kSizedArrayLiteral = 4;

// The appends to register `array` that follow the ARRAY_APPEND at `pc` (of
// the length given by its opcode), each after one plain load; the count
// stops at the first other instruction, at `end`, or once the literal is
// known to be longer than kSizedArrayLiteral. Only a size hint: anything
// the walk does not recognise ends it.
inline int array_appends_ahead(const std::uint8_t* pc, const std::uint8_t* end, std::uint8_t array) {
  int appends = 0;
  const std::uint8_t* at = pc + 3;
  while (appends < kSizedArrayLiteral && at < end) {
    switch (*at) {
      case OP_LOAD_CONSTANT:
      case OP_LOAD_VALUE:
      case OP_LOAD_INT:
      case OP_LOAD_FLOAT:
      case OP_COPY:
      case OP_LOCAL_VARIABLE:
      case OP_INSTANCE_VARIABLE:
      case OP_FILELOCAL_VARIABLE: break;
      default: return appends;
    }
    const int length = kInstructions[*at].length;
    if (end - at < length) return appends;
    at += length;
    if (end - at < 3 || at[0] != OP_ARRAY_APPEND || at[1] != array) return appends;
    ++appends;
    at += 3;
  }
  return appends;
}

}  // namespace moss
