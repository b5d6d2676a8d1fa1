#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "../CoreFixture.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/PoolAllocator.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NewObject.h"
#include "script/runtime/values/Array.h"

namespace moss::test {
namespace {

struct Plain : Base {
  explicit Plain(int value) : value(value) {}
  int value;
};

// A type whose symbol no environment has bound before its first use here.
struct BoundLate : Base {};

struct Refusing : Base {
  Refusing() { throw std::runtime_error("refused"); }
};

// A Base that already counts its class when it is made.
struct WithVariables : Base {
  WithVariables() { make_instance_variables(); }
};

class NewObjectTest : public CoreTest {
 protected:
  // Registered once, at the table index it names, counted once by `value`.
  static void expectRegistered(const AnyRef& value, std::size_t size) {
    RefCountingBase* object = value.object();
    ASSERT_NE(object, nullptr);
    ObjectRegistry& registry = environment()->registry;
    int found = 0;
    for (int i = 0; i < registry.object_count(); ++i) found += registry.object_at(i) == object ? 1 : 0;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(object->ref_count(), 1u);
    EXPECT_EQ(object->object_size(), size);
    EXPECT_EQ(value.tag(), object->tag());
  }
};

// Every inline maker gives what new_object and AnyRef::adopt gave: a
// registered object of count one with its size and class.
TEST_F(NewObjectTest, MadeObjectsAreRegisteredCountedAndClassed) {
  struct Case {
    const char* name;
    AnyRef (*make)();
    std::size_t size;
    Class* (*klass)();
  };
  const Case cases[] = {
      {"plain of its class", [] { return make_registered_of_class<Plain>(class_of_type<Array>(), 7); },
       sizeof(Plain), [] { return class_of_type<Array>(); }},
      {"plain, class looked up inline",
       [] { return make_registered_of_class<Plain>(bound_class_of_type<Plain>(), 7); }, sizeof(Plain),
       [] { return class_of_type<Plain>(); }},
      {"symbol bound on first use",
       [] { return make_registered_of_class<BoundLate>(bound_class_of_type<BoundLate>()); }, sizeof(BoundLate),
       [] { return class_of_type<BoundLate>(); }},
      {"counting its class already",
       [] { return make_registered_of_class<WithVariables>(class_of_type<Plain>()); }, sizeof(WithVariables),
       [] { return class_of_type<Plain>(); }},
      {"array", [] { return make_array(3); }, sizeof(Array), [] { return class_of_type<Array>(); }},
      {"registered without a class", [] { return make_registered<Array>(std::int64_t{2}); }, sizeof(Array),
       [] { return class_of_type<Array>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnyRef value = c.make();
    expectRegistered(value, c.size);
    EXPECT_EQ(value.class_of(), c.klass());
  }
}

TEST_F(NewObjectTest, AClassAlreadyCountedIsCountedForTheNewClassInstead) {
  Class* first = class_of_type<Plain>();
  Class* second = class_of_type<Array>();
  const std::uint32_t first_count = first->ref_count();
  const std::uint32_t second_count = second->ref_count();
  {
    const AnyRef value = make_registered_of_class<WithVariables>(first);
    EXPECT_EQ(first->ref_count(), first_count + 1);
    static_cast<Base*>(value.base())->set_class(second);
    EXPECT_EQ(first->ref_count(), first_count);
    EXPECT_EQ(second->ref_count(), second_count + 1);
  }
  full_gc();
  EXPECT_EQ(second->ref_count(), second_count);
}

TEST_F(NewObjectTest, AConstructorThatThrowsGivesItsBlockBack) {
  // The class is bound first: binding a symbol newer than the environment
  // registers its class. Then nothing is left for a collection on the way
  // to free from the same pool.
  Class* klass = class_of_type<Plain>();
  full_gc();
  PoolAllocator& allocator = environment()->allocator;
  const int pool = PoolAllocator::pool_index(sizeof(Refusing));
  const int in_use = allocator.blocks_in_use(pool);
  const int objects = environment()->registry.object_count();
  EXPECT_THROW(make_registered_of_class<Refusing>(klass), std::runtime_error);
  EXPECT_THROW(make_registered<Refusing>(), std::runtime_error);
  EXPECT_EQ(allocator.blocks_in_use(pool), in_use);
  EXPECT_EQ(environment()->registry.object_count(), objects);
}

}  // namespace
}  // namespace moss::test
