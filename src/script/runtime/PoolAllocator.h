#pragma once
// Eight size-class pools (8 to 64 bytes) and the large-block accounting that
// starts automatic collections.

#include <cstddef>

namespace moss {

class MemoryLib;
class ObjectRegistry;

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
  void* allocate(std::size_t size);
  void free(void* pointer, std::size_t size);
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
