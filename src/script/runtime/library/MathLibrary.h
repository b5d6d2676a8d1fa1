#pragma once
// The builtin "math" object (class "Math") and its random generator.

#include <cstdint>

namespace moss {

void register_math_library();
// The generator's next state (0 .. 2^31 - 1); one state for the process.
std::int32_t next_random();

}  // namespace moss
