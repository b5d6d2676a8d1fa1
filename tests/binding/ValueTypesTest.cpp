// The value classes and the constants as scripts see them.
#include <gtest/gtest.h>

#include "BindingWorldFixture.h"

namespace YMB {
namespace {

using Testing::BindingWorldFixture;

class ValueTypesTest : public BindingWorldFixture {};

// One script and the text its result must print as; an expected value is compared as text, so "5"
// also fixes how a whole float is written.
struct ValueCase {
  const char* source;
  const char* expected;
};

TEST_F(ValueTypesTest, OperationsGiveNewValues) {
  // The edge rows fix the arithmetic. op_add wraps while mul_f stops at the top of the int range.
  // mul_f cuts towards zero, so -3 * 2.5 = -7.5 gives -7, but center_position rounds down, so -3 /
  // 2 = -1.5 gives -2. A zero divisor leaves its own field as it was: 9 / 0 stays 9 while 8 / 2
  // gives 4. Squares that only share an edge do not collide, and op_add_assign changes its object
  // but returns a copy, so b.x = 9 leaves a.x at 2.
  const ValueCase cases[] = {
      {"return lib::Vector2(3, 4).length", "5"},
      {"v: lib::Vector2(3, 4); v.normalize(); return v", "YMB::Vector2: x[0.6] y[0.8]"},
      {"v: lib::Vector2(); v.normalize(); return v", "YMB::Vector2: x[0] y[0]"},
      {"return lib::Vector2::buildByRadian(0, 2)", "YMB::Vector2: x[2] y[0]"},
      {"a: lib::Vector2(1, 1); b: a.op_add_assign(lib::Vector2(1, 0)); b.x = 9; return [a.x, b.x]", "[2, 9]"},
      {"return lib::Vector2(5, 6).op_sub(lib::Vector2(1, 2))", "YMB::Vector2: x[4] y[4]"},
      {"return lib::Vector2(1, 2).op_neg()", "YMB::Vector2: x[-1] y[-2]"},
      {"return lib::Square(0, 0, 10, 10).is_collision(lib::Square(10, 0, 20, 10))", "false"},
      {"return lib::Square(0, 0, 10, 10).is_collision(lib::Square(9, 9, 20, 20))", "true"},
      {"s: lib::Square(1, 1, 4, 8); return [s.width, s.height, s.center_position]", "[3, 7, YMB::Vector2: x[2] y[4]]"},
      {"return lib::Square(-3, 0, 0, 0).center_position.x", "-2"},
      {"c: lib::Color(); return [c.r, c.g, c.b, c.a]", "[1, 1, 1, 1]"},
      {"return lib::Square()", "YMB::Square: x1[0] y1[0] x2[0] y2[0]"},
      {"return lib::Square(1, 2, 3, 4).div_f(0)", "YMB::Square: x1[1] y1[2] x2[3] y2[4]"},
      {"return lib::Square(8, 9, 10, 12).op_div(lib::Square(2, 0, 5, 4))", "YMB::Square: x1[4] y1[9] x2[2] y2[3]"},
      {"return lib::Square(2147483647, 0, 0, 0).op_add(lib::Square(1, 0, 0, 0)).x", "-2147483648"},
      {"return lib::Square(3, -3, 0, 0).mul_f(2.5)", "YMB::Square: x1[7] y1[-7] x2[0] y2[0]"},
      {"return lib::Square(1, 0, 0, 0).mul_f(1.0e30).x", "2147483647"},
      {"v: lib::Vector3(1, 2, 3); v.z = 7; return [v.x, v.y, v.z]", "[1, 2, 7]"},
      {"return [lib::ymb::OUTSIDE, lib::ymb::ALPHA_REVERSE, lib::ymb::E_O_WATER_UP, lib::ymb::LAYER_PEAK]",
       "[-1, 9, 1123, 76]"},
      {"return [lib::graphic::ROT_ORDER_ZYX, lib::graphic::TEXADDRESS_CLAMP, lib::ymb::SCRIPT_ROOT]",
       "[5, 3, data/script]"},
      {"return [lib::ymb::PRIORITY_EFFECT, lib::ymb::PRIORITY_PLAYER_MAIN, lib::ymb::SHUTTER_TOP_UP]", "[1, 29, 16]"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(text(run(c.source)), c.expected);
    // Checked for each row, so a script that raised an error cannot pass on its text alone.
    EXPECT_EQ(errorKey(), "");
  }
}

TEST_F(ValueTypesTest, SquareHasNoSettersAndArgumentsAreChecked) {
  run("s: lib::Square(1, 2, 3, 4); s.set_x(5)");
  EXPECT_NE(errorKey(), "");
  // A fraction is refused where an int is expected, not cut to 1, and here the exact key matters,
  // unlike in the two checks around it.
  run("return lib::Square(1.5, 0, 0, 0)");
  EXPECT_EQ(errorKey(), "MRE1001");
  run("return lib::Vector2(1, 2).op_add(3)");
  EXPECT_NE(errorKey(), "");
}

}  // namespace
}  // namespace YMB
