#pragma once
// Eight size-class pools (8 to 64 bytes) and the large-block accounting that
// starts automatic collections.

#include <cstddef>
#include <cstring>

#include "script/runtime/ObjectRegistry.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace moss {

class MemoryLib;

class PoolAllocator {
 public:
  static constexpr std::size_t kSmallLimit = 64;
  static constexpr int kPools = 8;
  static constexpr std::size_t kInitialThreshold = 5120;
  static constexpr std::size_t kThresholdStep = 20480;
  // Large blocks up to this size (multiples of 8: every object and value
  // vector) are kept on a list of their exact size when freed and handed
  // out again, so closures, scope objects and small arrays do not go
  // through the memory library each time. They still count as large
  // blocks while in use.
  static constexpr std::size_t kReuseLimit = 256;

  PoolAllocator() = default;
  PoolAllocator(const PoolAllocator&) = delete;
  PoolAllocator& operator=(const PoolAllocator&) = delete;

  void attach(MemoryLib* memory, ObjectRegistry* registry);
  // Small blocks come straight off their pool's free list unless a
  // collection is due; everything else takes the out-of-line path.
  void* allocate(std::size_t size) {
#if !MOSS_GC_STRESS
    if (size - 1 < kSmallLimit && !(registry_ && registry_->collection_due())) {
      Pool& pool = pools_[(size - 1) / 8];
      if (void* block = pool.free_list) {
        pool.free_list = take_link(block, (size + 7) / 8 * 8);
        ++pool.in_use;
        return block;
      }
    }
#endif
    return allocate_slow(size);
  }
  void free(void* pointer, std::size_t size) {
    if (pointer && size - 1 < kSmallLimit) {
      Pool& pool = pools_[(size - 1) / 8];
      set_link(pointer, pool.free_list);
      poison(pointer, (size + 7) / 8 * 8);
      pool.free_list = pointer;
      --pool.in_use;
      return;
    }
    free_large(pointer, size);
  }
  // Returns every pool chunk to the memory library (environment end).
  void release_pools();

  std::size_t large_total() const { return large_total_; }
  std::size_t threshold() const { return threshold_; }
  void set_threshold(std::size_t threshold) { threshold_ = threshold; }
  int blocks_in_use(int pool) const { return pools_[pool].in_use; }
  // Freed large blocks of this exact size waiting for reuse.
  int reusable_blocks(std::size_t size) const;
  int blocks_total(int pool) const { return pools_[pool].total; }

 private:
  struct Pool {
    void* free_list = nullptr;
    void* chunks = nullptr;
    int total = 0;
    int in_use = 0;
  };
  // Free blocks are poisoned so that a use after free is caught even though
  // the memory stays with the allocator.
  static void poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
  }
  static void unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
  }
  // The link a free block keeps in its first word (unpoisoned to read it).
  static void* take_link(void* block, std::size_t block_size) {
    unpoison(block, block_size);
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
  }
  static void set_link(void* block, void* next) { std::memcpy(block, &next, sizeof next); }
  void* allocate_slow(std::size_t size);
  void free_large(void* pointer, std::size_t size);
  void add_chunk(int k);
  void* allocate_large(std::size_t size);
  static bool reusable_size(std::size_t size) { return size <= kReuseLimit && size % 8 == 0; }
  // Hands every block kept for reuse back to the memory library.
  void release_reusable();

  MemoryLib* memory_ = nullptr;
  ObjectRegistry* registry_ = nullptr;
  std::size_t large_total_ = 0;
  std::size_t threshold_ = kInitialThreshold;
  Pool pools_[kPools];
  void* reusable_[kReuseLimit / 8 + 1] = {};  // by size / 8, linked through their first word
};

}  // namespace moss
