// The counters scripts may set: their steps wrap at the ends of the 32-bit
// range as the script language's ints do, and read as plain ints.
#include <gtest/gtest.h>

#include <climits>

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
      {"the negation of the bottom", INT_MIN, [](WrappingInt& v) { return int(-v); }, INT_MIN},
      {"inside the range as before", 41, [](WrappingInt& v) { return int(++v * 2 - 2); }, 82},
  };
  for (const Case& c : cases) {
    WrappingInt value;
    value = c.start;
    EXPECT_EQ(c.step(value), c.want) << c.name;
  }
}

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
