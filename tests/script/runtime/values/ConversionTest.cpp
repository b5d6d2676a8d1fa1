/*
 * Checks how script values turn into text, numbers, arrays and maps, and how class membership is
 * decided. Some conversions go through a method found on the value's class, so two small native
 * functions are bound as such methods. The tests that convert through a method also check that no
 * error is left behind.
 */
#include <gtest/gtest.h>

#include "../CoreFixture.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/Map.h"

namespace moss::test {
namespace {

class ConversionTest : public CoreTest {};

int string_to_integer(const Any& self) { return string_to_i(self); }
int not_a_string(const Any&) { return 3; }

TEST_F(ConversionTest, ToStringOfEveryKind) {
  struct Case {
    Any value;
    const char* text;
  };
  // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  const Case cases[] = {
      {Any(3), "3"},           {Any(-2147483647 - 1), "-2147483648"}, {Any(0.5f), "0.5"},  {Any(1e20f), "1e+20"},
      {Any(0.1f), "0.1"},      {Any(false), "false"},                  {Any(true), "true"}, {null_value(), "null"},
      {undefined_value(), "undefined"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.value.to_s()), c.text) << c.text;
  AnyRef s = make_string("itself");
  // Six bytes make a heap string, so raw equality here proves that to_s hands back the same object
  // and not an equal copy.
  EXPECT_TRUE(raw_equal(s.to_s(), s));
}

TEST_F(ConversionTest, ToIntegerAndFloat) {
  EXPECT_EQ(null_value().to_i(), 0);
  // Conversion truncates toward zero: rounding down would give -3.
  EXPECT_EQ(Any(-2.7f).to_i(), -2);
  EXPECT_EQ(Any(9).to_i(), 9);
  EXPECT_FLOAT_EQ(Any(2).to_f(), 2.0f);
  EXPECT_FLOAT_EQ(null_value().to_f(), 0.0f);
  // Other values answer through their "to_i" method.
  if (class_of_type<String>()->find_member(make_interned("to_i"), undefined_value(), false).is_undefined())
    define_native_value_method(*class_of_type<String>(), "to_i", &string_to_integer);
  EXPECT_EQ(make_string("-12").to_i(), -12);
  EXPECT_EQ(take_error(), "");
}

TEST_F(ConversionTest, ObjectsWhoseToStringIsNotAStringGiveNull) {
  AnyRef klass = AnyRef::adopt(new_object<Class>(make_string("Odd")), class_of_type<Class>());
  define_native_value_method(*as_class(klass), "to_s", &not_a_string);
  AnyRef instance = AnyRef::adopt(new_object<Base>(), as_class(klass));
  // The bound to_s answers the Int 3. The conversion drops that result and gives null without
  // raising an error.
  EXPECT_TRUE(instance.to_s().is_null());
  EXPECT_EQ(take_error(), "");
}

TEST_F(ConversionTest, ArraysAndMapsConvertToThemselves) {
  AnyRef a = make_array(1);
  AnyRef m = make_map();
  EXPECT_TRUE(raw_equal(a.to_array(), a));
  EXPECT_TRUE(raw_equal(m.to_map(), m));
}

TEST_F(ConversionTest, IsUsesTheClassChain) {
  AnyRef parent = AnyRef::adopt(new_object<Class>(make_string("P")), class_of_type<Class>());
  AnyRef child = AnyRef::adopt(new_object<Class>(make_string("C")), class_of_type<Class>());
  as_class(child)->add_superclass(as_class(parent));
  AnyRef instance = AnyRef::adopt(new_object<Base>(), as_class(child));
  EXPECT_TRUE(instance.is(parent));
  EXPECT_TRUE(instance.is(child));
  // Neither class was linked to Any by hand, yet the chain still reaches it.
  EXPECT_TRUE(instance.is(class_of_type<Any>()));
  EXPECT_FALSE(Any(1).is(parent));
  EXPECT_TRUE(Any(1).is(class_of_type<Int>()));
  // An argument that is not a class answers false and does not fail.
  EXPECT_FALSE(Any(1).is(Any(5)));
}

}  // namespace
}  // namespace moss::test
