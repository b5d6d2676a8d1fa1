#pragma once
// Size-class pools (8 to 64 bytes in steps of 8, then to 256 in steps of 16)
// and the large-block accounting that starts automatic collections.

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
  // Blocks up to this size come from the pools. Function objects, scope
  // objects and closures (136 to 208 bytes) are made and dropped as often
  // as Arrays, so they get pools of their own size class too: allocation
  // stays inline and the objects of one kind lie together in memory.
  static constexpr std::size_t kSmallLimit = 256;
  static constexpr std::size_t kFineLimit = 64;  // up to here classes step by 8, above by 16
  static constexpr int kPools = 8 + 12;
  static constexpr unsigned char kPoolOfStep[kSmallLimit / 8] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  8,  9,  9,  10, 10, 11, 11,
      12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19};
  static constexpr std::size_t kInitialThreshold = 5120;
  static constexpr std::size_t kThresholdStep = 20480;
  // Large blocks up to this size (multiples of 8: every object and value
  // vector) are kept on a list of their exact size when freed and handed
  // out again, so mid-sized arrays do not go through the memory library
  // each time. They still count as large blocks while in use.
  static constexpr std::size_t kReuseLimit = 512;

  // The pool of a block size in 1..kSmallLimit, and the size of its blocks.
  // A table by eight-byte step: the inline paths pay one load for it.
  static constexpr int pool_index(std::size_t size) { return kPoolOfStep[(size - 1) / 8]; }
  static constexpr std::size_t block_size(int pool) {
    return pool < 8 ? static_cast<std::size_t>(pool + 1) * 8 : kFineLimit + static_cast<std::size_t>(pool - 7) * 16;
  }

  PoolAllocator() = default;
  PoolAllocator(const PoolAllocator&) = delete;
  PoolAllocator& operator=(const PoolAllocator&) = delete;

  void attach(MemoryLib* memory, ObjectRegistry* registry);
  // Small blocks come straight off their pool's free list unless a
  // collection is due; everything else takes the out-of-line path.
  void* allocate(std::size_t size) {
#if !MOSS_GC_STRESS
    if (size - 1 < kSmallLimit && !(registry_ && registry_->collection_due())) {
      const int index = pool_index(size);
      Pool& pool = pools_[index];
      if (void* block = pool.free_list) {
        pool.free_list = take_link(block, block_size(index));
        // The next block of this size is wanted soon, and the list hands
        // out blocks freed a while ago: ask for it now, for writing.
        __builtin_prefetch(pool.free_list, 1);
        ++pool.in_use;
        return block;
      }
    }
#endif
    return allocate_slow(size);
  }
  void free(void* pointer, std::size_t size) {
    if (pointer && size - 1 < kSmallLimit) {
      const int index = pool_index(size);
      Pool& pool = pools_[index];
      set_link(pointer, pool.free_list);
      poison(pointer, block_size(index));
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
  void add_chunk(int pool);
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
