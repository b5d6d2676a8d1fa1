/*
 * Exercises an untyped stack that is told only the element size and copies elements in through
 * pointers. The tests store ints and read them back through contents, comparing whole sequences
 * after growth, insertion, erasure, resizing and copying.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "script/runtime/GrowableStack.h"

namespace moss::test {
namespace {

class GrowableStackTest : public CoreTest {};

std::vector<int> contents(GrowableStack& s) {
  std::vector<int> out;
  for (int i = 0; i < s.size(); ++i) out.push_back(*static_cast<int*>(s.at(i)));
  return out;
}

TEST_F(GrowableStackTest, GrowsByHalfPlusWhatIsPushed) {
  GrowableStack s(sizeof(int));
  EXPECT_EQ(s.capacity(), 0);
  int v = 1;
  s.push(&v);
  EXPECT_EQ(s.capacity(), 1);
  v = 2;
  s.push(&v);
  // The old capacity 1, its half rounded down to 0, the 1 element pushed and 2 spare make 4. The
  // first push, from an empty stack, got exactly 1.
  EXPECT_EQ(s.capacity(), 1 + 0 + 1 + 2);
  for (v = 3; v <= 10; ++v) s.push(&v);
  EXPECT_EQ(contents(s), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(GrowableStackTest, InsertEraseResizeAndCopy) {
  GrowableStack s(sizeof(int));
  const int first[] = {1, 4};
  s.insert(0, first, 2);
  const int middle[] = {2, 3};
  s.insert(1, middle, 2);
  EXPECT_EQ(contents(s), (std::vector<int>{1, 2, 3, 4}));
  s.erase(1, 2);
  EXPECT_EQ(contents(s), (std::vector<int>{1, 4}));
  s.erase(1, 5);  // out of range: nothing
  EXPECT_EQ(s.size(), 2);
  // Growing fills the new elements with zero bytes, which read as the int 0.
  s.resize(4);
  EXPECT_EQ(contents(s), (std::vector<int>{1, 4, 0, 0}));
  s.resize(1);
  EXPECT_EQ(contents(s), (std::vector<int>{1}));
  GrowableStack copy(sizeof(int));
  copy.copy_from(s);
  EXPECT_EQ(contents(copy), (std::vector<int>{1}));
  // Popping 3 from a stack of 1 stops at empty, and top then answers null.
  s.pop(3);
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.top(), nullptr);
}

}  // namespace
}  // namespace moss::test
