/*
 * Checks arrays from their script rules down to their storage: indexes, edits, counts, growth,
 * equality and iteration. Tests build an array through the fixture, call it directly as an Array
 * and then compare both the pending error and the contents, since a refused call must leave the
 * array as it was. The storage tests look at capacities and at the allocator's block counts, so
 * they depend on the growth rule and on the number of slots inside the object.
 */
#include <gtest/gtest.h>

#include <string>

#include "../CoreFixture.h"
#include "script/runtime/PoolAllocator.h"
#include "script/runtime/iter/ArrayIter.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"

namespace moss::test {
namespace {

class ArrayTest : public CoreTest {
 protected:
  AnyRef list(std::initializer_list<int> values) {
    AnyRef a = make_array();
    for (int v : values) as_array(a)->push_back(Any(v));
    return a;
  }
  // Gives an empty vector for a value that is no array, so a comparison fails instead of crashing.
  // The elements are read as ints and must be ints.
  static std::vector<int> ints(const Any& value) {
    std::vector<int> out;
    Array* a = as_array(value);
    for (int i = 0; a && i < a->size(); ++i) out.push_back(a->at(i).ivalue());
    return out;
  }
};

// Valid indexes run from -size to size - 1, and a negative one counts from the end: with three
// elements, -1 is place 2 and -3 is place 0.
TEST_F(ArrayTest, ElementIndexRule) {
  AnyRef a = list({1, 2, 3});
  struct Case {
    int index;
    bool valid;
    int value;
  };
  // The two extreme values catch index arithmetic that overflows and wraps round into the valid
  // range.
  const Case cases[] = {{0, true, 1}, {2, true, 3}, {-1, true, 3}, {-3, true, 1}, {3, false, 0}, {-4, false, 0},
                        {INT32_MIN, false, 0}, {INT32_MAX, false, 0}};
  for (const Case& c : cases) {
    AnyRef v = as_array(a)->op_at(c.index);
    if (c.valid) {
      EXPECT_EQ(v.ivalue(), c.value) << c.index;
      EXPECT_EQ(take_error(), "") << c.index;
    } else {
      // A refused read answers undefined rather than null, which an element could hold.
      EXPECT_TRUE(v.is_undefined()) << c.index;
      ErrorKind kind;
      EXPECT_EQ(take_error(&kind), message("MRE1020")) << c.index;
      EXPECT_EQ(kind, ErrorKind::RuntimeError);
    }
  }
  as_array(a)->op_set_at(-1, Any(9));
  // Writing at the size is refused and does not append; the array still has three elements
  // afterwards.
  as_array(a)->op_set_at(3, Any(9));
  EXPECT_EQ(take_error(), message("MRE1020"));
  EXPECT_EQ(ints(a), (std::vector<int>{1, 2, 9}));
}

TEST_F(ArrayTest, InsertEraseSliceRules) {
  struct Case {
    const char* what;
    // A plain function pointer, so results that slice and splice return go out through the second
    // parameter.
    void (*op)(Array&, AnyRef*);
    bool error;
    std::vector<int> after;
  };
  // For insert, -1 means behind the last element, not before it as the read rule would suggest.
  // For erase, -1 is the last element. A slice of count 0 is allowed even from place 5 of three,
  // while a count that runs past the end is an error.
  const Case cases[] = {
      {"insert -1 appends", [](Array& a, AnyRef*) { a.insert(-1, Any(4)); }, false, {1, 2, 3, 4}},
      {"insert at size appends", [](Array& a, AnyRef*) { a.insert(3, Any(4)); }, false, {1, 2, 3, 4}},
      {"insert at 0", [](Array& a, AnyRef*) { a.insert(0, Any(0)); }, false, {0, 1, 2, 3}},
      {"insert past size + 1", [](Array& a, AnyRef*) { a.insert(5, Any(4)); }, true, {1, 2, 3}},
      {"erase past end", [](Array& a, AnyRef*) { a.erase(1, 5); }, true, {1, 2, 3}},
      {"erase -1", [](Array& a, AnyRef*) { a.erase(-1); }, false, {1, 2}},
      {"erase middle two", [](Array& a, AnyRef*) { a.erase(0, 2); }, false, {3}},
      {"erase negative count", [](Array& a, AnyRef*) { a.erase(0, -1); }, true, {1, 2, 3}},
      {"slice 5, 0", [](Array& a, AnyRef* r) { *r = a.slice(5, 0); }, false, {1, 2, 3}},
      {"slice past end", [](Array& a, AnyRef* r) { *r = a.slice(1, 5); }, true, {1, 2, 3}},
      {"splice", [](Array& a, AnyRef* r) { *r = a.splice(1, 2); }, false, {1}},
      {"push_front", [](Array& a, AnyRef*) { a.push_front(Any(0)); }, false, {0, 1, 2, 3}},
      {"pop_front", [](Array& a, AnyRef*) { a.pop_front(); }, false, {2, 3}},
  };
  for (const Case& c : cases) {
    // Made anew for each row, because most of the operations change it.
    AnyRef a = list({1, 2, 3});
    AnyRef result = undefined_value();
    c.op(*as_array(a), &result);
    EXPECT_EQ(!take_error().empty(), c.error) << c.what;
    EXPECT_EQ(ints(a), c.after) << c.what;
  }
  AnyRef a = list({1, 2, 3});
  AnyRef empty_slice = as_array(a)->slice(5, 0);
  EXPECT_EQ(as_array(empty_slice)->size(), 0);
  EXPECT_TRUE(as_array(a)->slice(1, 5).is_null());
  // Clears the error of the refused slice just above, so it is not left pending.
  take_error();
  EXPECT_EQ(ints(as_array(a)->splice(1, 2)), (std::vector<int>{2, 3}));
}

TEST_F(ArrayTest, PopOnEmptyRaises) {
  AnyRef a = make_array();
  as_array(a)->pop_back();
  EXPECT_EQ(take_error(), message("MRE1020"));
}

TEST_F(ArrayTest, CountsFromScriptsAreChecked) {
  // A negative count raises, yet the call still hands back a usable empty array.
  AnyRef negative = make_array(-1);
  ErrorKind kind;
  EXPECT_EQ(take_error(&kind), message("MRE1020"));
  EXPECT_EQ(kind, ErrorKind::RuntimeError);
  EXPECT_EQ(as_array(negative)->size(), 0);
  AnyRef a = list({1});
  as_array(a)->resize(-5);
  EXPECT_EQ(take_error(&kind), message("MRE1020"));
  EXPECT_EQ(kind, ErrorKind::RuntimeError);
  // Cut down to 32 bits this count would be 0 and would empty the array, so it has to be checked
  // at full width. Sizes too large to allocate throw a C++ exception instead of leaving a script
  // error.
  EXPECT_THROW(as_array(a)->resize(std::int64_t{1} << 40), AllocationFailure);
  EXPECT_THROW(as_array(a)->resize(INT32_MAX), AllocationFailure);
  // Neither the refused nor the throwing calls touched the element.
  EXPECT_EQ(ints(a), (std::vector<int>{1}));
  as_array(a)->resize(3);
  EXPECT_EQ(as_array(a)->size(), 3);
  EXPECT_TRUE(as_array(a)->at(2).is_null());
}

TEST_F(ArrayTest, VectorGrowthStartsAtTwoThenDoublesThenIsGeometric) {
  // A bare vector has no slots inside an object to start from, so its capacity begins at 0, unlike
  // that of an Array.
  ValueVector v;
  EXPECT_EQ(v.capacity(), 0);
  const int expected[] = {2, 2, 4, 4, 12};  // the fifth: 4 + 4 + 1 + 3
  for (int i = 0; i < 5; ++i) {
    v.push_back(Any(i));
    EXPECT_EQ(v.capacity(), expected[i]) << "after " << i + 1 << " pushes";
  }
  // The storage was replaced at the first, third and fifth push; the values must have moved along
  // each time.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i].ivalue(), i);
}

TEST_F(ArrayTest, SmallArraysKeepTheirValuesInsideTheObject) {
  PoolAllocator& pools = environment()->allocator;
  // The pool that serves the block of 12 slots an outgrown array needs. The 12, like the index 4
  // below, holds while kInlineSlots is 4.
  const int slot_pool = PoolAllocator::pool_index(12 * sizeof(AnyRef));
  const int blocks_before = pools.blocks_in_use(slot_pool);
  AnyRef a = make_array();
  ValueVector& v = as_array(a)->values();
  EXPECT_EQ(v.capacity(), Array::kInlineSlots);
  const AnyRef* inside = v.data();
  // Strings instead of ints, so the later move is tried on counted objects.
  for (int i = 0; i < Array::kInlineSlots; ++i) v.push_back(make_string("value " + std::to_string(i)));
  // The same address as before the pushes: nothing has moved out of the object yet.
  EXPECT_EQ(v.data(), inside);
  // Outgrowing the slots moves every value into a block of 4 + 4 + 1 + 3.
  v.push_back(Any(4));
  EXPECT_EQ(v.capacity(), 12);
  EXPECT_EQ(pools.blocks_in_use(slot_pool), blocks_before + 1);
  for (int i = 0; i < Array::kInlineSlots; ++i) EXPECT_EQ(text(v[i]), "value " + std::to_string(i));
  EXPECT_EQ(v[4].ivalue(), 4);
  a = null_value();
  // The block goes back once the array itself is collected, so the count is compared after a full
  // collection.
  full_gc();
  EXPECT_EQ(pools.blocks_in_use(slot_pool), blocks_before);
}

TEST_F(ArrayTest, LargeArraysMadeAtOnceGetExactlyTheirSize) {
  struct Case {
    std::int64_t size;
    int capacity;
  };
  // A size known from the start gets exactly that many slots: 5 gives 5, where pushing one by one
  // would give 12. Up to four elements stay in the object, and a clone follows the same rule.
  const Case cases[] = {{0, Array::kInlineSlots}, {3, Array::kInlineSlots}, {4, Array::kInlineSlots}, {5, 5}, {1000, 1000}};
  for (const Case& c : cases) {
    AnyRef a = make_array(c.size);
    EXPECT_EQ(as_array(a)->size(), c.size);
    EXPECT_EQ(as_array(a)->values().capacity(), c.capacity) << c.size;
    AnyRef copy = as_array(a)->clone();
    EXPECT_EQ(as_array(copy)->values().capacity(), c.capacity) << c.size;
  }
}

TEST_F(ArrayTest, PushingAnElementOfTheSameArrayKeepsItAlive) {
  AnyRef a = make_array();
  as_array(a)->push_back(make_string("first element"));
  // Some of these pushes grow the storage while the value comes from that same storage. Letting go
  // of the old slots before taking the value would lose it.
  for (int i = 0; i < 20; ++i) as_array(a)->push_back(as_array(a)->at(0));
  EXPECT_EQ(text(as_array(a)->at(20)), "first element");
}

TEST_F(ArrayTest, JoinToStringAndClone) {
  AnyRef a = make_array();
  as_array(a)->push_back(Any(1));
  as_array(a)->push_back(str("a"));
  EXPECT_EQ(text(as_array(a)->join(empty_string())), "1a");
  EXPECT_EQ(text(as_array(a)->join(str("-"))), "1-a");
  EXPECT_EQ(text(as_array(a)->to_s()), "[1, a]");
  AnyRef copy = as_array(a)->clone();
  as_array(copy)->push_back(Any(2));
  EXPECT_EQ(as_array(a)->size(), 2);
  // The clone has its own storage: it holds three elements and the original still two, which makes
  // five.
  AnyRef both = as_array(a)->cat(*as_array(copy));
  EXPECT_EQ(as_array(both)->size(), 5);
  // Source and target are the same array. A loop that ran up to the growing size would not end;
  // the result must be 2 + 2.
  as_array(a)->cat_assign(*as_array(a));
  EXPECT_EQ(as_array(a)->size(), 4);
}

bool string_op_eq(const Any& self, const Any& other) { return string_equal(self, other); }

TEST_F(ArrayTest, EqualityAsksElementsThroughTheirClasses) {
  // Strings answer "op_eq" by text, registered under the String class.
  // (Unless the builtin bindings already did.)
  Class* string_class = class_of_type<String>();
  auto fn = &string_op_eq;
  if (string_class->find_member(make_interned("op_eq"), Any(string_class), false).is_undefined())
    string_class->define_native_method(make_interned("op_eq"), native_descriptor<adapter::ValueFree<decltype(fn)>>(),
                                       &fn, sizeof fn, Any(string_class));
  AnyRef a = make_array(), b = make_array();
  // Two separate string objects with one text. Comparing them by identity would call the arrays
  // different.
  as_array(a)->push_back(make_string("same text"));
  as_array(b)->push_back(make_string("same text"));
  EXPECT_TRUE(as_array(a)->op_eq(*as_array(b)));
  // Arrays of different length are unequal, and finding that out raises no error.
  as_array(b)->push_back(Any(1));
  EXPECT_FALSE(as_array(a)->op_eq(*as_array(b)));
  EXPECT_EQ(take_error(), "");
  AnyRef c = make_array(), d = make_array();
  as_array(c)->push_back(make_string("some text"));
  as_array(d)->push_back(make_string("other text"));
  EXPECT_FALSE(as_array(c)->op_eq(*as_array(d)));
}

}  // namespace
}  // namespace moss::test

namespace moss::test {
namespace {

TEST_F(ArrayTest, IteratorsWalkForwardSeeingPushesAndBackwardWithoutChanging) {
  AnyRef a = make_array();
  for (int i = 1; i <= 3; ++i) as_array(a)->push_back(Any(i));
  AnyRef back = make_array_iter(a, true);
  AnyRef v;
  std::vector<int> seen;
  while (static_cast<ArrayIter*>(back.base())->next(&v)) seen.push_back(v.ivalue());
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  AnyRef forward = make_array_iter(a);
  seen.clear();
  while (static_cast<ArrayIter*>(forward.base())->next(&v)) {
    seen.push_back(v.ivalue());
    // Pushed while the last element is being visited, so the walk goes on only if next reads the
    // size afresh. Pushing at 3 alone lets the loop end.
    if (v.ivalue() == 3) as_array(a)->push_back(Any(4));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace moss::test
