#pragma once
// The environment's allocator: blocks of up to 256 bytes come from
// size-class pools, larger ones from the memory library; large blocks drive
// the automatic collection.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace moss {

class RefCountingBase;

// Thrown when memory cannot be had even after a full collection, or when a
// size is impossible. The interpreter turns it into a script error at its
// native-call boundary; nothing below catches it.
class AllocationFailure : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "script memory exhausted"; }
};

// Null for size 0. The same size must be given again to object_free.
void* object_alloc(std::size_t size);
void object_free(void* pointer, std::size_t size);

// Largest block object_alloc will try to get (sizes are checked before any
// arithmetic can overflow).
inline constexpr std::size_t kMaxAllocation = std::size_t{1} << 32;

// Allocates and constructs an object of type T; the caller adopts it
// (AnyRef::adopt) before anything else can collect.
template <class T, class... Args>
T* new_object(Args&&... args) {
  void* memory = object_alloc(sizeof(T));
  T* object;
  try {
    object = new (memory) T(std::forward<Args>(args)...);
  } catch (...) {
    object_free(memory, sizeof(T));
    throw;
  }
  object->set_object_size(static_cast<std::uint32_t>(sizeof(T)));
  return object;
}

// A standard allocator over object_alloc, for containers inside objects.
template <class T>
struct ScriptAllocator {
  using value_type = T;
  ScriptAllocator() = default;
  template <class U>
  ScriptAllocator(const ScriptAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > kMaxAllocation / sizeof(T)) throw AllocationFailure();
    return static_cast<T*>(object_alloc(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { object_free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ScriptAllocator<U>&) const { return true; }
};

}  // namespace moss
