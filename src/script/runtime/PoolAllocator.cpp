/*
 * Hands out script memory from per-size pools of small blocks and, above kSmallLimit, from the
 * host's memory library with lists of freed blocks kept for reuse. allocate_slow is where due
 * collections run; it refills an empty pool through add_chunk, whose chunks come from
 * allocate_large like other big blocks and so count towards the threshold that starts an
 * incremental pass. attach must come first, since memory_ is used unchecked, while a null
 * registry_ just leaves out collection. object_alloc and object_free route to the current
 * environment's allocator, or to the C heap without one.
 */
#include "script/runtime/PoolAllocator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/PlatformLibs.h"

namespace moss {
namespace {

constexpr std::size_t kChunkHeader = 16;

// Small blocks come about 130 to 20 a chunk; the larger classes take
// chunks of about four kilobytes.
int blocks_per_chunk(int pool) {
  if (pool < 8) return 128 / (pool + 1) + 3 + 1;
  return static_cast<int>(4096 / PoolAllocator::block_size(pool));
}

std::size_t chunk_bytes(int pool) {
  return PoolAllocator::block_size(pool) * static_cast<std::size_t>(blocks_per_chunk(pool)) + kChunkHeader;
}

}  // namespace

void PoolAllocator::attach(MemoryLib* memory, ObjectRegistry* registry) {
  memory_ = memory;
  registry_ = registry;
  large_total_ = 0;
  threshold_ = kInitialThreshold;
}

void* PoolAllocator::allocate_slow(std::size_t size) {
  if (size == 0) return nullptr;
  if (registry_ && registry_->collection_due()) registry_->run_due_collections();
#if MOSS_GC_STRESS
  if (registry_) registry_->full_collection();
#endif
  if (size > kSmallLimit) return allocate_large(size);
  const int index = pool_index(size);
  Pool& pool = pools_[index];
  if (!pool.free_list) add_chunk(index);
  void* block = pool.free_list;
  pool.free_list = take_link(block, block_size(index));
  ++pool.in_use;
  return block;
}

void PoolAllocator::add_chunk(int index) {
  const int n = blocks_per_chunk(index);
  const std::size_t size = block_size(index);
  auto* chunk = static_cast<unsigned char*>(allocate_large(chunk_bytes(index)));
  Pool& pool = pools_[index];
  std::memset(chunk, 0, kChunkHeader);
  set_link(chunk, pool.chunks);
  pool.chunks = chunk;
  pool.total += n;
  // Read only after allocate_large, whose collection passes may have returned blocks to this pool;
  // they stay chained behind the new ones.
  void* next = pool.free_list;
  // Going backwards leaves the lowest block at the head, so the new blocks are handed out in
  // rising address order.
  for (int i = n - 1; i >= 0; --i) {
    void* block = chunk + kChunkHeader + size * static_cast<std::size_t>(i);
    set_link(block, next);
    poison(block, size);
    next = block;
  }
  pool.free_list = next;
}

void* PoolAllocator::allocate_large(std::size_t size) {
  if (size > kMaxAllocation) throw AllocationFailure();
  large_total_ += size;
  if (registry_ && large_total_ > threshold_) {
    registry_->incremental_pass();
    // Measured after the pass, so the next one waits until the total has grown by more than
    // kThresholdStep.
    threshold_ = large_total_ + kThresholdStep;
  }
  if (reusable_size(size)) {
    if (void* block = reusable_[size / 8]) {
      reusable_[size / 8] = take_link(block, size);
      return block;
    }
  }
  // Room is sought by the cheapest means first: blocks kept for reuse, then dead objects, then
  // cycles and finalizers, and last the library's own last chance.
  void* p = memory_->allocate(size);
  if (!p) {
    release_reusable();
    p = memory_->allocate(size);
  }
  if (!p && registry_) {
    registry_->whole_table_pass();
    p = memory_->allocate(size);
  }
  if (!p && registry_) {
    registry_->full_collection();
    p = memory_->allocate(size);
  }
  if (!p) p = memory_->last_chance_allocate(size);
  if (!p) {
    large_total_ -= size;
    // No recovery point exists: a running interpreter turns the failure into
    // a script error at its boundary; without one nothing can continue.
    if (!current_vm_interface()) {
      std::fprintf(stderr, "moss: out of memory allocating %zu bytes\n", size);
      std::abort();
    }
    throw AllocationFailure();
  }
  return p;
}

void PoolAllocator::free_large(void* pointer, std::size_t size) {
  if (!pointer || size == 0) return;
  // Blocks kept for reuse leave the total too; allocate_large adds them again when it hands them
  // out.
  large_total_ -= size;
  if (reusable_size(size)) {
    set_link(pointer, reusable_[size / 8]);
    // The link stays readable: the leak checker follows no pointer kept
    // in poisoned memory, and the rest of the list hangs from it.
    poison(static_cast<unsigned char*>(pointer) + sizeof(void*), size - sizeof(void*));
    reusable_[size / 8] = pointer;
    return;
  }
  memory_->free(pointer, size);
}

int PoolAllocator::reusable_blocks(std::size_t size) const {
  if (size <= kSmallLimit || !reusable_size(size)) return 0;
  int n = 0;
  for (void* block = reusable_[size / 8]; block; ++n) {
    void* next = take_link(block, size);
    poison(static_cast<unsigned char*>(block) + sizeof(void*), size - sizeof(void*));
    block = next;
  }
  return n;
}

void PoolAllocator::release_reusable() {
  for (std::size_t i = 0; i <= kReuseLimit / 8; ++i) {
    // The size is rebuilt from the index, so a list may hold only blocks of exactly i * 8 bytes.
    const std::size_t size = i * 8;
    void* block = reusable_[i];
    while (block) {
      void* next = take_link(block, size);
      memory_->free(block, size);
      block = next;
    }
    reusable_[i] = nullptr;
  }
}

void PoolAllocator::release_pools() {
  release_reusable();
  for (int i = 0; i < kPools; ++i) {
    Pool& pool = pools_[i];
    const std::size_t chunk_size = chunk_bytes(i);
    void* chunk = pool.chunks;
    while (chunk) {
      // Free blocks inside may still be poisoned, and the link to the previous chunk must be read
      // before the chunk is freed.
      unpoison(chunk, chunk_size);
      void* previous;
      std::memcpy(&previous, chunk, sizeof previous);
      large_total_ -= chunk_size;
      memory_->free(chunk, chunk_size);
      chunk = previous;
    }
    pool = Pool{};
  }
}

void* object_alloc(std::size_t size) {
  if (size == 0) return nullptr;
  if (ScriptEnvironment* env = environment()) return env->allocator.allocate(size);
  if (size > kMaxAllocation) throw AllocationFailure();
  void* p = std::malloc(size);
  if (!p) throw AllocationFailure();
  return p;
}

void object_free(void* pointer, std::size_t size) {
  if (!pointer || size == 0) return;
  // The block goes to whichever allocator is current now, so the same environment, or none, must
  // be current as when it was allocated.
  if (ScriptEnvironment* env = environment()) env->allocator.free(pointer, size);
  else std::free(pointer);
}

}  // namespace moss
