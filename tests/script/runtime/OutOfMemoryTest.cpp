#include <gtest/gtest.h>

#include <map>

#include "CoreFixture.h"
#include "script/runtime/Environment.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/PoolAllocator.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/Map.h"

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

// Refuses the next `refusals` blocks of one size, so that an allocation of
// that size falls back to the full collection, which runs finalizers.
class RefusingMemory : public MemoryLib {
 public:
  void* allocate(std::size_t size) override {
    if (size == refused_size && refusals > 0) {
      --refusals;
      return nullptr;
    }
    void* p = MemoryLib::allocate(size);
    if (p) sizes[p] = size;
    return p;
  }
  // Every block must come back with the size it was handed out with.
  void free(void* pointer, std::size_t size) override {
    auto found = sizes.find(pointer);
    if (found == sizes.end() || found->second != size) ++wrong_sizes;
    if (found != sizes.end()) sizes.erase(found);
    MemoryLib::free(pointer, size);
  }
  std::size_t refused_size = 0;
  int refusals = 0;
  int wrong_sizes = 0;
  std::map<void*, std::size_t> sizes;
};

// Inserts into a Map when finalized.
struct MapInserter : Base {
  Map* target = nullptr;
  void finalize() override { target->insert(make_string("from the finalizer"), Any(-1)); }
};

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
  void* kept = object_alloc(336);
  object_free(kept, 336);
  EXPECT_EQ(allocator.reusable_blocks(336), 1);
  EXPECT_THROW(object_alloc(2 * LimitedMemory::kLimit), AllocationFailure);
  EXPECT_EQ(allocator.reusable_blocks(336), 0);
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

// A Map doubling its buckets may run a finalizer that inserts into the same
// Map and doubles it first: the later doubling must neither free the newer
// bucket array under the old size nor lose a key.
TEST(MapGrowthTest, AFinalizerGrowingTheMapDuringItsOwnGrowth) {
  RefusingMemory memory;
  EnvSettings settings;
  settings.memory_lib = &memory;
  initialize_environment(settings);
  {
    AnyRef vm = AnyRef::adopt(new_object<RecordingVM>(), class_of_type<RecordingVM>());
    set_current_vm(vm);
    {
      AnyRef m = make_map();
      Map* map = as_map(m);
      for (int i = 0; i < 51; ++i) map->insert(Any(i), Any(i));
      ASSERT_EQ(map->table().bucket_count(), 64);
      AnyRef inserter = AnyRef::adopt(new_object<MapInserter>(), class_of_type<MapInserter>());
      static_cast<MapInserter*>(inserter.base())->target = map;
      inserter.object()->set_finalize_mark(true);
      inserter = null_value();
      // The 52nd key doubles to 128 buckets (1,024 bytes, past the sizes
      // kept for reuse, so the memory library is asked): refused until the
      // full collection, whose finalizer's key doubles the table first.
      static_assert(128 * sizeof(void*) > PoolAllocator::kReuseLimit);
      memory.refused_size = 128 * sizeof(void*);
      memory.refusals = 3;
      map->insert(Any(51), Any(51));
      EXPECT_EQ(memory.refusals, 0);
      EXPECT_EQ(map->size(), 53);
      EXPECT_EQ(map->table().bucket_count(), 128);
      for (int i = 0; i < 52; ++i) EXPECT_EQ(map->find_value(Any(i)).ivalue(), i) << i;
      EXPECT_EQ(map->find_value(make_string("from the finalizer")).ivalue(), -1);
    }
    full_gc();
    set_current_vm(null_value());
  }
  uninitialize_environment();
  EXPECT_EQ(memory.wrong_sizes, 0);
}

}  // namespace
}  // namespace moss::test
