#pragma once
// An int that a script may set to any 32-bit value and the game then counts
// on (a task's step and frame counters, an enemy's counters): its arithmetic
// wraps at the ends as the script language's own ints do, so a counter a
// script left at the top of the range steps to the bottom, never into
// undefined arithmetic. It reads as a plain int everywhere else.

#include <concepts>
#include <cstdint>

namespace YMB {

// The 32-bit value of a wider result, as a two's-complement int keeps it.
constexpr int WrapToInt32(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

class WrappingInt {
 public:
  constexpr WrappingInt() = default;
  // Explicit, so that a conditional with an int beside it reads as an int.
  constexpr explicit WrappingInt(int value) : value_(value) {}
  constexpr WrappingInt& operator=(int value) {
    value_ = value;
    return *this;
  }
  constexpr operator int() const { return value_; }
  // Where the script binding reads and writes the field as an int.
  constexpr int& raw() { return value_; }

  constexpr WrappingInt& operator++() { return *this += 1; }
  constexpr WrappingInt& operator--() { return *this -= 1; }
  constexpr int operator++(int) {
    const int before = value_;
    ++*this;
    return before;
  }
  template <std::integral T>
  constexpr WrappingInt& operator+=(T step) {
    value_ = FromBits(Bits(value_) + Bits(step));
    return *this;
  }
  template <std::integral T>
  constexpr WrappingInt& operator-=(T step) {
    value_ = FromBits(Bits(value_) - Bits(step));
    return *this;
  }
  // Negated, the int would overflow at the bottom of the range; and two
  // counters are never summed or multiplied together: such an expression
  // would quietly read both as plain ints, so it does not compile.
  WrappingInt operator-() const = delete;

  // Sums, differences and products with whole numbers wrap too; with a
  // floating-point number the int is converted as before.
  template <std::integral T>
  friend constexpr WrappingInt operator+(WrappingInt a, T b) {
    return WrappingInt(FromBits(Bits(a.value_) + Bits(b)));
  }
  template <std::integral T>
  friend constexpr WrappingInt operator+(T a, WrappingInt b) {
    return b + a;
  }
  template <std::integral T>
  friend constexpr WrappingInt operator-(WrappingInt a, T b) {
    return WrappingInt(FromBits(Bits(a.value_) - Bits(b)));
  }
  template <std::integral T>
  friend constexpr WrappingInt operator-(T a, WrappingInt b) {
    return WrappingInt(FromBits(Bits(a) - Bits(b.value_)));
  }
  template <std::integral T>
  friend constexpr WrappingInt operator*(WrappingInt a, T b) {
    return WrappingInt(FromBits(Bits(a.value_) * Bits(b)));
  }
  template <std::integral T>
  friend constexpr WrappingInt operator*(T a, WrappingInt b) {
    return b * a;
  }
  friend WrappingInt operator+(WrappingInt, WrappingInt) = delete;
  friend WrappingInt operator-(WrappingInt, WrappingInt) = delete;
  friend WrappingInt operator*(WrappingInt, WrappingInt) = delete;

 private:
  // The low 32 bits of a whole number of any width. Sums, differences and
  // products are taken on these in unsigned 32-bit arithmetic, which wraps
  // by definition and keeps the exact result's low bits, so an operand as
  // wide as 64 bits cannot overflow an intermediate.
  template <std::integral T>
  static constexpr std::uint32_t Bits(T value) {
    return static_cast<std::uint32_t>(value);
  }
  static constexpr int FromBits(std::uint32_t bits) { return static_cast<int>(bits); }

  int value_ = 0;
};

}  // namespace YMB
