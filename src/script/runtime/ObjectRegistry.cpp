#include "script/runtime/ObjectRegistry.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "script/runtime/Allocator.h"
#include "script/runtime/CollectionListener.h"
#include "script/runtime/Environment.h"
#include "script/runtime/RefCountingBase.h"

namespace moss {
namespace {

// How many listed objects ahead free_unreferenced asks the memory for.
constexpr std::size_t kLookAhead = 8;

// Dead for the sweeping passes: no count and no finalize mark.
bool is_dead(const RefCountingBase* object) { return object->type_word() <= kDeadTypeWordMax; }
bool is_alive(const RefCountingBase* object) { return object->type_word() >= kRefCountUnit; }

// What a destroyed object leaves until its memory is freed: a valid object
// holding the byte size, so that destructors of other garbage objects may
// still release references to it.
// Pinned, like the garbage it replaces, so that releases reaching it do
// nothing.
class Tombstone final : public RefCountingBase {
 public:
  explicit Tombstone(std::uint32_t size) : RefCountingBase(TAG_BASE) {
    set_object_size(size);
    pin();
  }
};

void destroy(RefCountingBase* object) {
  const std::uint32_t size = object->object_size();
  object->~RefCountingBase();
  new (static_cast<void*>(object)) Tombstone(size);
}

// Gives freed blocks back to the running environment's pools, looked up
// once for a whole loop of frees rather than once a block.
class BlockReturn {
 public:
  BlockReturn() : env_(environment()) {}
  void operator()(void* block, std::size_t size) const {
    if (env_ && size != 0) env_->allocator.free(block, size);
    else object_free(block, size);
  }

 private:
  ScriptEnvironment* env_;
};

void free_destroyed(RefCountingBase* object, const BlockReturn& give_back) {
  const std::uint32_t size = object->object_size();
  object->~RefCountingBase();
  give_back(object, size);
}

// A tombstone owns nothing: its memory goes back without a destructor call.
void free_tombstone(RefCountingBase* tombstone, const BlockReturn& give_back) {
  give_back(tombstone, tombstone->object_size());
}

// Swaps the thread's current interpreter with the stored one for the
// length of a full collection.
class StoredVMSwap {
 public:
  StoredVMSwap() : env_(environment()) { swap(); }
  ~StoredVMSwap() { swap(); }

 private:
  void swap() {
    if (!env_) return;
    AnyRef current = current_vm();
    set_current_vm(env_->threads.stored_vm);
    env_->threads.stored_vm = current;
  }
  ScriptEnvironment* env_;
};

}  // namespace

void ObjectRegistry::reindex_from(int begin) {
  for (std::size_t i = static_cast<std::size_t>(begin); i < objects_.size(); ++i) {
    objects_[i]->set_registry_index(static_cast<std::uint32_t>(i));
  }
}

std::size_t ObjectRegistry::pass_hole_through_parts(std::size_t hole) {
  for (std::size_t& end : part_ends_) {
    if (hole >= end) continue;
    const std::size_t last = --end;
    if (last != hole) place(static_cast<int>(hole), objects_[last]);
    hole = last;
  }
  return hole;
}

bool ObjectRegistry::is_registered(const RefCountingBase* object) const {
  const std::size_t index = object->registry_index();
  return index < objects_.size() && objects_[index] == object;
}

int ObjectRegistry::sweep(int begin, int end, int count) {
  const BlockReturn give_back;
  for (int i = end - 1; i >= begin; --i) {
    RefCountingBase* object = objects_[static_cast<std::size_t>(i)];
    // A listed object is left to free_unreferenced, which owns the list.
    if (!is_dead(object) || object->unreferenced_mark()) continue;
    destroy(object);
    free_destroyed(object, give_back);
    // Entries from above fill the hole (none when it is the last entry: the
    // freed object is not to be touched again).
    count = static_cast<int>(fill_hole(static_cast<std::size_t>(i), static_cast<std::size_t>(count)));
  }
  return count;
}

void ObjectRegistry::notify_before() {
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->before_collect();
}

void ObjectRegistry::notify_after() {
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->after_collect();
}

void ObjectRegistry::note_unreferenced(RefCountingBase* object) {
  // Objects released during a pass, or while collection is disabled, are
  // left to the sweeping passes; those listed already stay listed once.
  // These answers come without the listing's register saves.
  if (disable_count_ != 0 && !freeing_unreferenced_) return;
  if (object->unreferenced_mark()) return;
  list_unreferenced(object);
}

void ObjectRegistry::list_unreferenced(RefCountingBase* object) {
  // The list's growth goes out of line: this path needs no register saves.
  if (unreferenced_.size() == unreferenced_.capacity()) [[unlikely]] return list_growing(object);
  if (unreferenced_.size() >= unreferenced_.capacity()) __builtin_unreachable();
  object->set_unreferenced_mark(true);
  unreferenced_.push_back(object);
  if (unreferenced_.size() >= release_batch_) collection_due_ = true;
}

void ObjectRegistry::list_growing(RefCountingBase* object) {
  unreferenced_.reserve(2 * unreferenced_.capacity() + kReleaseBatch);
  list_unreferenced(object);
}

void ObjectRegistry::run_due_collections() {
  collection_due_ = false;
  if (unreferenced_.size() >= release_batch_) free_unreferenced();
  if (objects_.size() >= cycle_pass_size_) collect_cycles();
}

void ObjectRegistry::free_unreferenced() {
  if (disable_count_ != 0 || unreferenced_.empty()) return;
  disable();
  freeing_unreferenced_ = true;
  notify_before();
  // Freeing an object may release the last counts of others; they join the
  // list and are freed in the same loop.
  // Most holes lie in the young part, the table's last entry fills them.
  std::size_t young_begin = part_ends_.back();
  const BlockReturn give_back;
  while (!unreferenced_.empty()) {
    // The earliest of a batch have left the cache by now: each first look
    // would wait for memory. Ask for the ones a few steps ahead meanwhile
    // (for writing: their blocks go back to the pools).
    if (unreferenced_.size() > kLookAhead) __builtin_prefetch(unreferenced_[unreferenced_.size() - 1 - kLookAhead], 1);
    RefCountingBase* object = unreferenced_.back();
    unreferenced_.pop_back();
    // A counted object needs no second look: if only registers count it,
    // their release in after_collect lists it again (the list is still
    // open then), as does any release to zero later in this loop.
    if (!is_dead(object)) {
      object->set_unreferenced_mark(false);
      continue;
    }
    if (!is_registered(object)) {
      held_.push_back(object);
      continue;
    }
    const std::size_t hole = object->registry_index();
    if (hole < young_begin) {
      fill_hole(hole, objects_.size());
      young_begin = part_ends_.back();
    } else if (RefCountingBase* last = objects_.back(); last != object) {
      place(static_cast<int>(hole), last);
    }
    objects_.pop_back();
    free_destroyed(object, give_back);
  }
  notify_after();
  freeing_unreferenced_ = false;
  // Unregistered when looked at: listed again if it has since joined the
  // table and is still unreferenced.
  for (RefCountingBase* object : held_) {
    if (is_dead(object) && is_registered(object)) unreferenced_.push_back(object);
    else object->set_unreferenced_mark(false);
  }
  held_.clear();
  release_batch_ = kReleaseBatch + kReleaseBatchPerListener * listeners_.size() + unreferenced_.size();
  if (cursor_ > object_count()) cursor_ = 0;
  enable();
}

void ObjectRegistry::forget_unreferenced() {
  for (RefCountingBase* object : unreferenced_) object->set_unreferenced_mark(false);
  unreferenced_.clear();
}

void ObjectRegistry::drop_garbage_from_unreferenced(int begin, int end) {
  std::size_t kept = 0;
  for (RefCountingBase* object : unreferenced_) {
    const std::size_t slot = object->registry_index() - static_cast<std::size_t>(begin);
    const bool garbage = is_registered(object) && slot < static_cast<std::size_t>(end - begin) &&
                         outside_[slot] != CycleTrial::kLive;
    if (garbage) object->set_unreferenced_mark(false);
    else unreferenced_[kept++] = object;
  }
  unreferenced_.resize(kept);
}

void ObjectRegistry::incremental_pass() {
  if (disable_count_ != 0) return;
  free_unreferenced();
  disable();
  notify_before();
  const int old_count = object_count();
  int count = sweep(std::max(old_count - kWindow, 0), old_count, old_count);
  count = sweep(std::min(cursor_, count), std::min(cursor_ + kWindow, count), count);
  notify_after();
  // Entries [count, old_count) were moved into holes; objects registered by
  // destructors sit after old_count and stay.
  objects_.erase(objects_.begin() + count, objects_.begin() + old_count);
  reindex_from(count);
  clamp_parts();
  cursor_ += kWindow;
  if (cursor_ > object_count()) cursor_ = 0;
  enable();
}

void ObjectRegistry::whole_table_pass() {
  if (disable_count_ != 0) return;
  free_unreferenced();
  disable();
  notify_before();
  const int old_count = object_count();
  int count = sweep(0, old_count, old_count);
  notify_after();
  objects_.erase(objects_.begin() + count, objects_.begin() + old_count);
  reindex_from(count);
  clamp_parts();
  enable();
}

int ObjectRegistry::partition_live(int begin, int end) {
  // Beside each entry: whether its object is alive (has a count). The scans
  // read these instead of the objects, which are mostly out of the cache,
  // and the visits keep them up to date; the order found is the same.
  const std::size_t size = static_cast<std::size_t>(end - begin);
  // All zero between passes: cleared again below.
  if (outside_.size() < size) outside_.resize(size);
  std::int32_t* alive = outside_.data();
  for (std::size_t k = 0; k < size; ++k) alive[k] = is_alive(objects_[static_cast<std::size_t>(begin) + k]) ? 1 : 0;
  cycle_trial = CycleTrial{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(size), alive, nullptr};
  int live_end = begin;
  bool found = true;
  while (found) {
    found = false;
    for (int i = live_end; i < end; ++i) {
      if (alive[i - begin] == 0) continue;
      RefCountingBase* object = objects_[static_cast<std::size_t>(i)];
      // Its targets regain the references it holds, which may make later
      // entries alive in this same scan.
      object->visit_members(kPartitionDelta);
      RefCountingBase* first = objects_[static_cast<std::size_t>(live_end)];
      place(live_end, object);
      place(i, first);
      std::swap(alive[live_end - begin], alive[i - begin]);
      ++live_end;
      found = true;
    }
  }
  cycle_trial = CycleTrial{};
  std::fill(alive, alive + size, 0);
  return live_end;
}

int ObjectRegistry::try_range(int begin, int end, std::size_t* boundaries, int boundary_count) {
  // Beside each object of the range: its count, less a reference for each
  // the visits find held inside the range. What is left counts from outside
  // the range (older objects, the listeners' registers). Finalizable
  // objects, and what they reach, are left to the full collection.
  constexpr std::int32_t kFinalizable = std::int32_t{1} << 30;
  const std::size_t size = static_cast<std::size_t>(end - begin);
  // All zero between passes: the split clears each entry it reads.
  if (outside_.size() < size) outside_.resize(size);
  std::int32_t* outside = outside_.data();
  RefCountingBase* const* range = objects_.data() + begin;
  cycle_trial = CycleTrial{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(size), outside, &revive_work_};
  for (std::size_t i = 0; i < size; ++i) {
    RefCountingBase* object = range[i];
    outside[i] += static_cast<std::int32_t>(object->ref_count()) + (object->has_finalize_mark() ? kFinalizable : 0);
    object->visit_members(kTrialDelta);
  }
  // One walk from the objects counted from outside through everything they
  // reach in the range.
  revive_work_.clear();
  for (std::size_t i = 0; i < size; ++i) {
    if (outside[i] <= 0) continue;
    outside[i] = CycleTrial::kLive;
    revive_work_.push_back(range[i]);
  }
  while (!revive_work_.empty()) {
    RefCountingBase* object = revive_work_.back();
    revive_work_.pop_back();
    object->visit_members(kReviveDelta);
  }
  cycle_trial = CycleTrial{};
  drop_garbage_from_unreferenced(begin, end);
  // Live objects first in table order, then the garbage. Only the live
  // objects that move are touched.
  garbage_.clear();
  int live_end = begin;
  int boundary = 0;
  for (int i = begin; i < end; ++i) {
    while (boundary < boundary_count && boundaries[boundary] <= static_cast<std::size_t>(i)) {
      boundaries[boundary++] = static_cast<std::size_t>(live_end);
    }
    RefCountingBase* object = objects_[static_cast<std::size_t>(i)];
    const bool live = outside[i - begin] == CycleTrial::kLive;
    outside[i - begin] = 0;
    if (!live) {
      garbage_.push_back(object);
      continue;
    }
    // Up to the first garbage the live objects stay where they are.
    if (live_end != i) place(live_end, object);
    ++live_end;
  }
  while (boundary < boundary_count) boundaries[boundary++] = static_cast<std::size_t>(live_end);
  // The garbage only waits for free_range: its entries need no index.
  int index = live_end;
  for (RefCountingBase* object : garbage_) objects_[static_cast<std::size_t>(index++)] = object;
  garbage_.clear();
  return live_end;
}

int ObjectRegistry::trial_deletion(int begin, int end) {
  notify_before();
  for (int i = begin; i < end; ++i) objects_[static_cast<std::size_t>(i)]->visit_members(-1);
  int live = partition_live(begin, end);
  for (int i = live; i < end; ++i) objects_[static_cast<std::size_t>(i)]->visit_members(1);
  notify_after();
  return live;
}

void ObjectRegistry::free_range(int begin, int end, bool pin) {
  // Pinned garbage ignores the releases of the other garbage's destructors:
  // no count to keep, no listing as unreferenced.
  if (pin) {
    for (int i = begin; i < end; ++i) objects_[static_cast<std::size_t>(i)]->pin();
  }
  for (int i = begin; i < end; ++i) destroy(objects_[static_cast<std::size_t>(i)]);
  const BlockReturn give_back;
  // Last destroyed, first freed: those blocks are still in the cache.
  for (int i = end - 1; i >= begin; --i) free_tombstone(objects_[static_cast<std::size_t>(i)], give_back);
  objects_.erase(objects_.begin() + begin, objects_.begin() + end);
  reindex_from(begin);
  clamp_parts();
}

void ObjectRegistry::full_collection() {
  if (disable_count_ != 0) return;
  free_unreferenced();
  forget_unreferenced();
  StoredVMSwap swap;
  disable();
  int a = object_count();
  while (a > 0) {
    int b = trial_deletion(0, a);
    int end = a;
    if (!no_finalize_) {
      bool finalized = false;
      for (int i = b; i < a; ++i) {
        RefCountingBase* object = objects_[static_cast<std::size_t>(i)];
        if (object->has_finalize_mark()) {
          object->finalize();
          finalized = true;
        }
      }
      if (finalized) {
        // Finalizers may have made objects or revived garbage.
        end = object_count();
        b = trial_deletion(b, end);
      }
    }
    free_range(b, end);
    if (b == a) break;
    a = b;
  }
  part_ends_.fill(objects_.size());
  whole_pass_size_ = std::max(kCyclePassMinimum, 2 * objects_.size());
  if (cursor_ > object_count()) cursor_ = 0;
  schedule_cycle_pass();
  enable();
}

void ObjectRegistry::collect_cycles() {
  if (disable_count_ != 0) return;
  free_unreferenced();
  disable();
  const int count = object_count();
  clamp_parts();
  // A garbage cycle among the old objects stays until their part has
  // doubled; trying them every time would make each pass as costly as the
  // whole live heap.
  const bool whole = part_ends_[0] >= whole_pass_size_;
  const int begin = whole ? 0 : static_cast<int>(part_ends_[0]);
  notify_before();
  // The survivors of each part join the next older one.
  const int live = try_range(begin, count, part_ends_.data() + 1, kSurvivorTries);
  std::copy(part_ends_.begin() + 1, part_ends_.end(), part_ends_.begin());
  part_ends_.back() = static_cast<std::size_t>(live);
  notify_after();
  // The garbage keeps its true counts: the releases among it count down, and
  // with collection disabled none of it is listed again.
  free_range(live, count, false);
  adapt_cycle_pass_wait(static_cast<std::size_t>(count - begin), static_cast<std::size_t>(live - begin));
  if (whole) whole_pass_size_ = std::max(kCyclePassMinimum, 2 * part_ends_[0]);
  if (cursor_ > object_count()) cursor_ = 0;
  schedule_cycle_pass();
  enable();
}

void ObjectRegistry::adapt_cycle_pass_wait(std::size_t tried, std::size_t survived) {
  if (4 * survived > tried) cycle_pass_wait_ = std::min(2 * cycle_pass_wait_, kCyclePassMaximum);
  else cycle_pass_wait_ = kCyclePassMinimum;
}

void ObjectRegistry::schedule_cycle_pass() { cycle_pass_size_ = objects_.size() + cycle_pass_wait_; }

void ObjectRegistry::add_listener(CollectionListener* listener) { listeners_.push_back(listener); }

void ObjectRegistry::remove_listener(CollectionListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  *it = listeners_.back();
  listeners_.pop_back();
}

void ObjectRegistry::teardown() {
  no_finalize_ = true;
  full_collection();
  disable();
  free_range(0, object_count());
  listeners_.clear();
  enable();
}

void note_unreferenced(RefCountingBase* object) {
  if (ScriptEnvironment* env = environment()) env->registry.note_unreferenced(object);
}

void gc() {
  if (ScriptEnvironment* env = environment()) env->registry.incremental_pass();
}
void full_gc() {
  if (ScriptEnvironment* env = environment()) env->registry.full_collection();
}
void disable_gc() {
  if (ScriptEnvironment* env = environment()) env->registry.disable();
}
void enable_gc() {
  if (ScriptEnvironment* env = environment()) env->registry.enable();
}

}  // namespace moss
