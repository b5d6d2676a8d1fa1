#pragma once
// The inline arithmetic of the interpreter: 32-bit Int with wrap-around,
// 32-bit Float, division truncating toward zero and remainders taking the
// dividend's sign. Division by zero is the caller's check (it raises).

#include <cmath>
#include <cstdint>
#include <limits>

namespace moss::arith {

inline std::int32_t add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t neg(std::int32_t a) { return sub(0, a); }
// The one quotient that does not fit (minimum / -1) wraps to the minimum
// instead of trapping; its remainder is 0.
inline std::int32_t div(std::int32_t a, std::int32_t b) {
  return b == -1 ? neg(a) : a / b;
}
inline std::int32_t mod(std::int32_t a, std::int32_t b) {
  return b == -1 ? 0 : a % b;
}
inline float fmod(float a, float b) { return std::fmod(a, b); }

// Shift counts use the low five bits.
inline std::int32_t shl(std::int32_t a, std::int32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << (n & 31));
}
inline std::int32_t shr(std::int32_t a, std::int32_t n) { return a >> (n & 31); }
inline std::int32_t ushr(std::int32_t a, std::int32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) >> (n & 31));
}

}  // namespace moss::arith
