#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "script/runtime/Environment.h"
#include "script/runtime/PoolAllocator.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"

namespace moss::test {
namespace {

// A memory library that refuses every block above a limit.
class LimitedMemory : public MemoryLib {
 public:
  void* allocate(std::size_t size) override { return size > kLimit ? nullptr : MemoryLib::allocate(size); }
  void* last_chance_allocate(std::size_t) override {
    ++last_chance_calls;
    return nullptr;
  }
  static constexpr std::size_t kLimit = 1 << 20;
  int last_chance_calls = 0;
};

AnyRef make_big_array(int n) { return make_array(n); }

class OutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnvSettings settings;
    settings.memory_lib = &memory_;
    initialize_environment(settings);
    vm_ = AnyRef::adopt(new_object<RecordingVM>(), class_of_type<RecordingVM>());
    set_current_vm(vm_);
  }
  void TearDown() override {
    vm_ = null_value();
    uninitialize_environment();
  }
  LimitedMemory memory_;
  AnyRef vm_;
};

TEST_F(OutOfMemoryTest, ExhaustionAfterEveryFallbackRaises) {
  EXPECT_THROW(object_alloc(2 * LimitedMemory::kLimit), AllocationFailure);
  EXPECT_EQ(memory_.last_chance_calls, 1);
  // The environment goes on working.
  AnyRef small = make_array(4);
  EXPECT_EQ(as_array(small)->size(), 4);
}

TEST_F(OutOfMemoryTest, BlocksKeptForReuseGoBackBeforeTheCollections) {
  PoolAllocator& allocator = environment()->allocator;
  void* kept = object_alloc(136);
  object_free(kept, 136);
  EXPECT_EQ(allocator.reusable_blocks(136), 1);
  EXPECT_THROW(object_alloc(2 * LimitedMemory::kLimit), AllocationFailure);
  EXPECT_EQ(allocator.reusable_blocks(136), 0);
}

TEST_F(OutOfMemoryTest, NativeCallsTurnExhaustionIntoAScriptError) {
  AnyRef holder = AnyRef::adopt(new_object<Class>(make_string("Big")), class_of_type<Class>());
  define_native(*as_class(holder), "make", &make_big_array);
  AnyRef method = as_class(holder)->own_member(make_interned("make"), undefined_value());
  AnyRef result = method.call(Any(1 << 20));
  ErrorKind kind;
  EXPECT_EQ(static_cast<RecordingVM*>(vm_.base())->take_error(&kind), "out of memory");
  EXPECT_EQ(kind, ErrorKind::RuntimeError);
  EXPECT_FALSE(result.tag() == TAG_ARRAY);
}

TEST_F(OutOfMemoryTest, WithoutAnInterpreterExhaustionStopsWithALogLine) {
  set_current_vm(null_value());
  EXPECT_DEATH(object_alloc(2 * LimitedMemory::kLimit), "out of memory");
  set_current_vm(vm_);
}

}  // namespace
}  // namespace moss::test
