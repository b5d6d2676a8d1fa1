#pragma once
// Positions and counters wrap at 32 bits as the game's ints always have;
// sums a script can push past the range go through here, since signed
// overflow is undefined in C++.

#include <cstdint>

namespace YMB::Int32 {

inline std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

}  // namespace YMB::Int32
