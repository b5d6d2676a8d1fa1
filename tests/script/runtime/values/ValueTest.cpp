/*
 * Pins down the value cell that the script runtime passes around: a tag, plus a payload that holds
 * either immediate data or a counted heap object. Truth, class and raw equality are read from
 * these two parts, so the tests check the exact payload bits as well as the visible results. The
 * later tests follow the reference count of a heap object through copies, moves and saturation.
 * Any is used for plain values, while AnyRef is the handle that holds a reference.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "../CoreFixture.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss::test {
namespace {

class ValueTest : public CoreTest {};

TEST_F(ValueTest, TruthinessFollowsTheTagOnly) {
  struct Case {
    const char* what;
    Any value;
    bool truth;
  };
  // Only null, undefined and false are false. Zero and the empty string are true, unlike in C++,
  // because the payload is never consulted.
  const Case cases[] = {
      {"null", null_value(), false},     {"undefined", undefined_value(), false}, {"false", Any(false), false},
      {"true", Any(true), true},         {"Int 0", Any(0), true},                  {"Float 0.0", Any(0.0f), true},
      {"empty string", empty_string(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.is_true(), c.truth) << c.what;
}

TEST_F(ValueTest, RawEqualityComparesTagAndPayloadWithoutCoercion) {
  // Five bytes are too many for an inline string, so these are two heap objects with equal bytes
  // and different payloads.
  AnyRef a = make_string("hello"), b = make_string("hello");
  struct Case {
    const char* what;
    Any left, right;
    bool equal;
  };
  const Case cases[] = {
      {"Int 1 / Float 1.0", Any(1), Any(1.0f), false},
      {"Int 1 / Int 1", Any(1), Any(1), true},
      {"two heap strings of one text", a, b, false},
      {"one heap string", a, a, true},
      {"inline strings", make_small_string("ab", 2), make_small_string("ab", 2), true},
      {"null / undefined", null_value(), undefined_value(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(raw_equal(c.left, c.right), c.equal) << c.what;
}

// A value made where other bytes lay before still has a payload of its own
// bytes and zeros, so raw equality and Map keys do not depend on what the
// memory held (an Int made over leftovers once missed the equal constant
// among a switch's cases in one compiler's build).
TEST_F(ValueTest, ImmediateValuesSetTheWholePayloadWhateverTheMemoryHeld) {
  struct Case {
    const char* what;
    // Each maker constructs its value in the memory it is given. The lambdas capture nothing,
    // which lets them convert to this plain function pointer.
    Any* (*make)(void* where);
    std::uint64_t payload;
  };
  // The 32-bit kinds fill the low half and leave the upper half zero, so Int -1 is 0xFFFFFFFF and
  // is not sign-extended to 64 bits. true and undefined have payload 0 because the tag alone
  // identifies them. "ab" gives 0x6261, with its first byte, 0x61, lowest.
  const Case cases[] = {
      {"null", [](void* where) { return new (where) Any(); }, 0},
      {"Int 200", [](void* where) { return new (where) Any(200); }, 200},
      {"Int -1", [](void* where) { return new (where) Any(-1); }, 0xFFFFFFFFu},
      {"Float 1.5", [](void* where) { return new (where) Any(1.5f); }, std::bit_cast<std::uint32_t>(1.5f)},
      {"Float from a double", [](void* where) { return new (where) Any(0.25); }, std::bit_cast<std::uint32_t>(0.25f)},
      {"true", [](void* where) { return new (where) Any(true); }, 0},
      {"undefined", [](void* where) { return new (where) Any(undefined_value()); }, 0},
      {"inline string", [](void* where) { return new (where) Any(make_small_string("ab", 2)); }, 0x6261},
  };
  for (const Case& c : cases) {
    alignas(Any) unsigned char storage[sizeof(Any)];
    // Any nonzero filler would do: a payload byte that the constructor fails to write shows up as
    // 0xA5 in the comparison.
    std::memset(storage, 0xA5, sizeof storage);
    const Any* made = c.make(storage);
    EXPECT_EQ(made->raw_payload(), c.payload) << c.what;
    // The same value built over zeros must be raw equal to the one built over filler, which checks
    // the tag along with the payload.
    alignas(Any) unsigned char clean[sizeof(Any)] = {};
    EXPECT_TRUE(raw_equal(*made, *c.make(clean))) << c.what;
  }
}

TEST_F(ValueTest, StringsOfThreeBytesAreInlineAndLongerOnesHeapStrings) {
  struct Case {
    const char* text;
    Tag tag;
    int size;
  };
  // Three bytes is the inline limit, so "abc" and "abcd" sit on either side of the switch to a
  // heap object.
  const Case cases[] = {{"", TAG_SMALL_STRING, 0}, {"abc", TAG_SMALL_STRING, 3}, {"abcd", TAG_STRING, 4}};
  for (const Case& c : cases) {
    AnyRef s = make_string(c.text);
    EXPECT_EQ(s.tag(), c.tag) << c.text;
    EXPECT_EQ(s.string_size(), c.size) << c.text;
    EXPECT_EQ(text(s), c.text);
  }
  // An inline string ends at an embedded zero byte.
  EXPECT_EQ(make_small_string("a\0b", 3).string_size(), 1);
}

TEST_F(ValueTest, NumericAccessTruncatesAndIgnoresNonNumbers) {
  EXPECT_EQ(Any(-2.7f).as_int(), -2);
  EXPECT_EQ(Any(2.9f).as_int(), 2);
  // as_int reads numbers only and gives 0 for a string, even one that spells a number. Parsing the
  // text is the job of to_i.
  EXPECT_EQ(make_string("12").as_int(), 0);
  EXPECT_FLOAT_EQ(Any(3).as_float(), 3.0f);
  // 3e10 is far above INT_MAX, which is 2147483647.
  EXPECT_EQ(Any(3e10f).as_int(), INT_MAX);  // saturates instead of undefined behaviour
  EXPECT_TRUE(Any(1).is_number());
  EXPECT_FALSE(null_value().is_number());
}

TEST_F(ValueTest, HandlesCountReferencesAndCopiesKeepOnlyTheTag) {
  AnyRef a = make_string("counted text");
  RefCountingBase* object = a.object();
  EXPECT_EQ(object->ref_count(), 1u);
  {
    AnyRef b = a;
    AnyRef c;
    c = b;
    // The three references are a, b and c. The raw pointer is not counted, so it stays valid only
    // while some handle holds the object.
    EXPECT_EQ(object->ref_count(), 3u);
    // A copy made earlier carries stale upper bits; tests mask them away.
    EXPECT_TRUE(raw_equal(b, a));
    EXPECT_TRUE(b.is_true());
    EXPECT_EQ(b.tag(), TAG_STRING);
  }
  EXPECT_EQ(object->ref_count(), 1u);
  AnyRef moved = std::move(a);
  // A move hands the reference over without touching the count, and leaves the source null so that
  // it releases nothing later.
  EXPECT_EQ(object->ref_count(), 1u);
  EXPECT_TRUE(a.is_null());
}

TEST_F(ValueTest, ASaturatedCountPinsTheObject) {
  AnyRef a = make_string("pinned object");
  RefCountingBase* object = a.object();
  // Drive the count to the top of its range.
  while (!object->is_pinned()) object->add_count(1 << 20);
  // The type word includes the reference count, so comparing the whole word shows that neither the
  // count nor the bits beside it changed.
  const std::uint32_t pinned = object->type_word();
  object->add_ref();
  // One add and two releases would lower an ordinary count by one. On a pinned object they do
  // nothing, so unbalanced calls cannot free it.
  object->release();
  object->release();
  EXPECT_EQ(object->type_word(), pinned);
  full_gc();
  EXPECT_EQ(text(a), "pinned object");
}

TEST_F(ValueTest, ClassOfAValueComesFromItsTag) {
  EXPECT_EQ(Any(1).class_of(), class_of_type<Int>());
  EXPECT_EQ(Any(1.5f).class_of(), class_of_type<Float>());
  EXPECT_EQ(Any(true).class_of(), class_of_type<Bool>());
  EXPECT_EQ(make_string("abcdef").class_of(), class_of_type<String>());
  // Two bytes are stored inline and six on the heap, yet both forms report the same class, so
  // scripts cannot tell them apart by class.
  EXPECT_EQ(make_string("ab").class_of(), class_of_type<String>());
  EXPECT_EQ(make_array(2).class_of(), class_of_type<Array>());
  EXPECT_EQ(null_value().class_of(), class_of_type<Null>());
}

}  // namespace
}  // namespace moss::test
