// The random generator's sequence is fixed from its start value.
#include <gtest/gtest.h>

#include "script/runtime/library/MathLibrary.h"

namespace moss {
namespace {

TEST(MathLibrary, RandomSequenceFollowsTheMinimalStandardStep) {
  // Runs first in this program: the state starts at 1.
  EXPECT_EQ(next_random(), 16807);
  EXPECT_EQ(next_random(), 282475249);
  EXPECT_EQ(next_random(), 1622650073);
}

}  // namespace
}  // namespace moss
