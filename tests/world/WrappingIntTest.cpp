// The counters scripts may set: their steps wrap at the ends of the 32-bit
// range as the script language's ints do, and read as plain ints.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "world/WrappingInt.h"

namespace YMB {
namespace {

TEST(WrappingIntTest, StepsWrapAtBothEnds) {
  struct Case {
    const char* name;
    int start;
    int (*step)(WrappingInt&);
    int want;
  };
  const Case cases[] = {
      {"++ at the top", INT_MAX, [](WrappingInt& v) { return int(++v); }, INT_MIN},
      {"-- at the bottom", INT_MIN, [](WrappingInt& v) { return int(--v); }, INT_MAX},
      {"postfix ++ keeps the old value", INT_MAX, [](WrappingInt& v) { return v++; }, INT_MAX},
      {"+= past the top", INT_MAX - 1, [](WrappingInt& v) { return int(v += 5); }, INT_MIN + 3},
      {"-= past the bottom", INT_MIN + 1, [](WrappingInt& v) { return int(v -= 3); }, INT_MAX - 1},
      {"a sum", INT_MAX, [](WrappingInt& v) { return int(v + 1); }, INT_MIN},
      {"a difference", INT_MIN, [](WrappingInt& v) { return int(v - 1); }, INT_MAX},
      {"a product", 0x40000000, [](WrappingInt& v) { return int(v * 4); }, 0},
      {"a product by an int on the left", INT_MAX, [](WrappingInt& v) { return int(100 * v); }, -100},
      {"inside the range as before", 41, [](WrappingInt& v) { return int(++v * 2 - 2); }, 82},
  };
  for (const Case& c : cases) {
    WrappingInt value;
    value = c.start;
    EXPECT_EQ(c.step(value), c.want) << c.name;
  }
}

// A 64-bit operand at the ends of its own range: the result is the exact
// one's low 32 bits, with no wider sum or product overflowing on the way
// (the sanitizer build stops on any).
TEST(WrappingIntTest, WideOperandsAtTheirEndsWrapWithoutOverflow) {
  constexpr std::int64_t kTop = INT64_MAX;     // low 32 bits: -1
  constexpr std::int64_t kBottom = INT64_MIN;  // low 32 bits: 0
  constexpr std::uint64_t kAllBits = UINT64_MAX;
  struct Case {
    const char* name;
    int start;
    int (*step)(WrappingInt&);
    int want;
  };
  const Case cases[] = {
      {"+= the top", INT_MAX, [](WrappingInt& v) { return int(v += kTop); }, INT_MAX - 1},
      {"+= the bottom", INT_MIN, [](WrappingInt& v) { return int(v += kBottom); }, INT_MIN},
      {"-= the bottom", INT_MAX, [](WrappingInt& v) { return int(v -= kBottom); }, INT_MAX},
      {"-= the top", INT_MIN, [](WrappingInt& v) { return int(v -= kTop); }, INT_MIN + 1},
      {"-= all bits unsigned", INT_MAX, [](WrappingInt& v) { return int(v -= kAllBits); }, INT_MIN},
      {"a sum with the top", INT_MAX, [](WrappingInt& v) { return int(v + kTop); }, INT_MAX - 1},
      {"a sum with the top on the left", INT_MIN, [](WrappingInt& v) { return int(kTop + v); }, INT_MAX},
      {"a difference from the top", INT_MIN, [](WrappingInt& v) { return int(v - kTop); }, INT_MIN + 1},
      {"the top less the bottom", INT_MIN, [](WrappingInt& v) { return int(kTop - v); }, INT_MAX},
      {"the bottom less the top", INT_MAX, [](WrappingInt& v) { return int(kBottom - v); }, INT_MIN + 1},
      {"a product with the top", INT_MAX, [](WrappingInt& v) { return int(v * kTop); }, INT_MIN + 1},
      {"a product with the bottom", INT_MIN, [](WrappingInt& v) { return int(v * kBottom); }, 0},
      {"the top times the bottom of int", INT_MIN, [](WrappingInt& v) { return int(kTop * v); }, INT_MIN},
      {"a product with all bits unsigned", 3, [](WrappingInt& v) { return int(v * kAllBits); }, -3},
  };
  for (const Case& c : cases) {
    WrappingInt value;
    value = c.start;
    EXPECT_EQ(c.step(value), c.want) << c.name;
  }
}

// Two counters together, or a counter negated, would read as plain ints
// and overflow unseen: the type refuses them.
template <typename T>
concept Negatable = requires(T v) { -v; };
template <typename T>
concept Summable = requires(T a, T b) { a + b; };
template <typename T>
concept Subtractable = requires(T a, T b) { a - b; };
template <typename T>
concept Multipliable = requires(T a, T b) { a * b; };
static_assert(!Negatable<WrappingInt> && !Summable<WrappingInt> && !Subtractable<WrappingInt> &&
              !Multipliable<WrappingInt>);
static_assert(Negatable<int> && Summable<int>);

TEST(WrappingIntTest, ReadsAsAnIntBesideFloatsAndInConditionals) {
  WrappingInt count;
  count = 7;
  EXPECT_DOUBLE_EQ(count * 0.5, 3.5);
  EXPECT_EQ(count / 2, 3);
  EXPECT_EQ(count % 4, 3);
  const bool odd = count % 2 == 1;
  EXPECT_EQ(odd ? count : 0, 7);
  EXPECT_EQ(WrapToInt32(std::int64_t{INT_MAX} * 100 + 1), -99);
}

}  // namespace
}  // namespace YMB
