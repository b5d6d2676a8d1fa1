/*
 * Tests two small compound values: chains that bundle several values, and ranges over ints and
 * floats. A range carries two bounds and a kind whose two bits say which ends are left out.
 * Iteration and membership both have to respect those bits, also at the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../CoreFixture.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/values/Values.h"

namespace moss::test {
namespace {

class ValuesRangeTest : public CoreTest {};

TEST_F(ValuesRangeTest, ChainsOfValues) {
  AnyRef single = make_values(Any(1));
  EXPECT_EQ(as_values(single)->size(), 1);
  AnyRef chain = make_values({Any(1), Any(2), Any(3)});
  EXPECT_EQ(as_values(chain)->size(), 3);
  EXPECT_EQ(as_values(chain)->at(2).ivalue(), 3);
  EXPECT_EQ(as_values(chain)->at(0).ivalue(), 1);
  // An index past the end answers undefined, so no bounds check is needed before the call.
  EXPECT_TRUE(as_values(chain)->at(5).is_undefined());
  EXPECT_EQ(text(as_values(make_values({Any(1), Any(2)}))->to_s()), "(1, 2)");
}

TEST_F(ValuesRangeTest, ChainEquality) {
  AnyRef a = make_values({Any(1), Any(2)});
  AnyRef b = make_values({Any(1), Any(2)});
  AnyRef c = make_values({Any(1), Any(2), Any(3)});
  EXPECT_TRUE(as_values(a)->op_eq(*as_values(b)));
  // The shorter chain is a prefix of the longer one. Testing both directions catches a comparison
  // that stops when one side runs out.
  EXPECT_FALSE(as_values(a)->op_eq(*as_values(c)));
  EXPECT_FALSE(as_values(c)->op_eq(*as_values(a)));
}

// Collects the ints of a range in order. The argument must hold an IntRange, and v is read only
// after next has reported a value.
std::vector<int> iterate(const Any& range) {
  std::vector<int> out;
  AnyRef iter = static_cast<IntRange*>(range.base())->each();
  int v;
  while (static_cast<IntRangeIter*>(iter.base())->next(&v)) out.push_back(v);
  return out;
}

TEST_F(ValuesRangeTest, IntegerRangesIterateByTheirKindBits) {
  struct Case {
    int kind;
    std::vector<int> values;
  };
  // Bit 1 of the number, worth 1, drops the right end and the bit worth 2 drops the left. Kind 3
  // sets both, so 1 to 5 gives 2, 3, 4.
  const Case cases[] = {{0, {1, 2, 3, 4, 5}}, {1, {1, 2, 3, 4}}, {2, {2, 3, 4, 5}}, {3, {2, 3, 4}}};
  for (const Case& c : cases) EXPECT_EQ(iterate(make_int_range(1, 5, c.kind)), c.values) << c.kind;
  EXPECT_TRUE(iterate(make_int_range(5, 1, 0)).empty());
}

TEST_F(ValuesRangeTest, BoundsAtTheIntExtremes) {
  AnyRef top = make_int_range(INT_MAX - 1, INT_MAX, 0);
  // The last value is INT_MAX, so the iterator must stop without stepping past it, which would
  // overflow.
  EXPECT_EQ(iterate(top), (std::vector<int>{INT_MAX - 1, INT_MAX}));
  auto* r = static_cast<IntRange*>(top.base());
  EXPECT_TRUE(r->contains(INT_MAX));
  // Kind 2 drops the left end, which is the only value in this range, so nothing remains.
  AnyRef bottom = make_int_range(INT_MIN, INT_MIN, 2);
  EXPECT_TRUE(iterate(bottom).empty());
}

TEST_F(ValuesRangeTest, Membership) {
  auto* closed_open = static_cast<IntRange*>(make_int_range(1, 5, 1).base());
  AnyRef keep = Any(closed_open);
  EXPECT_FALSE(closed_open->contains(5));
  EXPECT_TRUE(closed_open->contains(1));
  // Membership compares against the bounds, so 4.5 belongs to this int range although iteration
  // would never yield it.
  EXPECT_TRUE(closed_open->contains(4.5f));
  AnyRef f = make_float_range(1.0f, 5.0f, 0);
  EXPECT_TRUE(static_cast<FloatRange*>(f.base())->contains(5.0f));
  AnyRef open = make_float_range(1.0f, 5.0f, 3);
  EXPECT_FALSE(static_cast<FloatRange*>(open.base())->contains(5.0f));
  EXPECT_FALSE(static_cast<FloatRange*>(open.base())->contains(1.0f));
  EXPECT_EQ(f.class_of(), class_of_type<FloatRange>());
}

}  // namespace
}  // namespace moss::test
