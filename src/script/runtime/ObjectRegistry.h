#pragma once
// The collector: every registered object in one table. The incremental pass
// frees dead objects (count 0, no finalize mark) in two windows of 256
// entries; the whole-table pass does the same everywhere; the full
// collection also finds cycles by trial deletion and runs finalizers.
//
// Between passes two automatic collections keep the heap near its live
// size: objects that a release leaves unreferenced are listed and freed in
// batches (interpreter registers hold no counts, so each batch first makes
// them visible through the listeners), and a cycle pass frees unreachable
// cycles among the objects registered since the last one. Neither runs
// finalizers: finalizable objects and everything they reach stay for the
// full collection.

#include <cstddef>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "script/runtime/RefCountingBase.h"

namespace moss {

class CollectionListener;

class ObjectRegistry {
 public:
  static constexpr int kWindow = 256;
  // A batch of unreferenced objects is freed once this many are listed, plus
  // a share per listener since every batch visits the listeners' registers.
  static constexpr std::size_t kReleaseBatch = 512;
  static constexpr std::size_t kReleaseBatchPerListener = 256;
  // An automatic cycle pass runs once this many objects were registered
  // since the last one. It tries only those (references from older objects
  // count as outside ones), unless the older part has doubled since it was
  // last tried, when it tries the whole table.
  // The wait starts short, so that garbage cycles are taken back while their
  // blocks are still in the cache and before the heap touches new pages; a
  // pass after which more than a quarter of its objects survived doubles it
  // (up to the maximum), since trying live objects again soon costs a walk
  // over them for nothing, and any other pass puts it back to the minimum.
  static constexpr std::size_t kCyclePassMinimum = 2048;
  static constexpr std::size_t kCyclePassMaximum = 16384;
  static constexpr int kSurvivorTries = 2;

  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // Adds one count (owned by the adopting handle) and a table entry.
  void register_object(RefCountingBase* object) {
    object->add_ref();
    object->set_registry_index(static_cast<std::uint32_t>(objects_.size()));
    objects_.push_back(object);
    if (objects_.size() >= cycle_pass_size_) collection_due_ = true;
  }
  // A new object whose only holder is an interpreter register: registered
  // without a count and listed as unreferenced, as register_object and the
  // release of the handle it counts for would leave it, without the calls.
  void register_unreferenced(RefCountingBase* object) {
    object->set_registry_index(static_cast<std::uint32_t>(objects_.size()));
    objects_.push_back(object);
    if (objects_.size() >= cycle_pass_size_) collection_due_ = true;
    // As note_unreferenced would; a new object carries no listed mark.
    if (disable_count_ != 0 && !freeing_unreferenced_) return;
    list_unreferenced(object);
  }
  int object_count() const { return static_cast<int>(objects_.size()); }
  RefCountingBase* object_at(int i) const { return objects_[static_cast<std::size_t>(i)]; }

  void incremental_pass();
  void whole_table_pass();
  void full_collection();

  // A release left the object without count or finalize mark.
  void note_unreferenced(RefCountingBase* object);
  // Set when a batch of unreferenced objects or a cycle pass is due; the
  // allocator runs them before its next allocation.
  bool collection_due() const { return collection_due_; }
  void run_due_collections();
  // Registrations from the last cycle pass to the next automatic one.
  std::size_t cycle_pass_wait() const { return cycle_pass_wait_; }
  // Frees every listed object still unreferenced once the listeners'
  // registers are visible; objects held only by registers stay listed.
  void free_unreferenced();
  // Trial deletion over the whole table without finalizers.
  void collect_cycles();
  void disable() { ++disable_count_; }
  void enable() { --disable_count_; }
  bool disabled() const { return disable_count_ != 0; }

  void add_listener(CollectionListener* listener);
  void remove_listener(CollectionListener* listener);

  // Environment end: a full collection without finalizers, then every
  // remaining object is destroyed whatever its count.
  void teardown();

 private:
  int sweep(int begin, int end, int count);
  [[gnu::noinline]] void list_unreferenced(RefCountingBase* object);
  [[gnu::noinline]] void list_growing(RefCountingBase* object);
  void notify_before();
  void notify_after();
  // Trial deletion over [begin, end): live objects move to the front of the
  // range; returns the end of the live part.
  int trial_deletion(int begin, int end);
  int partition_live(int begin, int end);
  // The cycle pass's trial of [begin, end): references from outside the
  // range count as outside ones. One walk from the objects counted from
  // outside through everything they reach, then a stable split of the
  // range: live in table order, then the garbage.
  // Each of the `boundaries` (positions in [begin, end]) becomes the end of
  // the live entries that lay below it.
  int try_range(int begin, int end, std::size_t* boundaries, int boundary_count);
  // Entries removed: no part reaches past the table.
  void clamp_parts() {
    for (std::size_t& end : part_ends_) end = std::min(end, objects_.size());
  }
  // The entry at `hole`, below `count` (the table's end), is gone: each part
  // from the hole's on gives its last entry to the hole of the part before,
  // so that no object changes part, and the entry at count - 1 is left
  // unused. Answers count - 1. Most holes are young: inline.
  std::size_t fill_hole(std::size_t hole, std::size_t count) {
    if (hole < part_ends_.back()) hole = pass_hole_through_parts(hole);
    const std::size_t last = count - 1;
    if (last != hole) place(static_cast<int>(hole), objects_[last]);
    return last;
  }
  // Moves the hole of an older part to the young part's start; answers
  // where it is now.
  std::size_t pass_hole_through_parts(std::size_t hole);
  // Destroys, then frees, the objects of [begin, end) and drops their
  // entries; `pin` unless their counts are still true (the cycle pass's).
  void free_range(int begin, int end, bool pin = true);
  // Entries from `begin` on moved: their objects learn their new index.
  void reindex_from(int begin);
  void place(int index, RefCountingBase* object) {
    objects_[static_cast<std::size_t>(index)] = object;
    object->set_registry_index(static_cast<std::uint32_t>(index));
  }
  bool is_registered(const RefCountingBase* object) const;
  // Drops the list of unreferenced objects (before passes that free by
  // their own rules).
  void forget_unreferenced();
  void schedule_cycle_pass();
  // Sets the wait before the next automatic pass from how many of the
  // objects a pass tried survived it.
  void adapt_cycle_pass_wait(std::size_t tried, std::size_t survived);
  // The cycle pass leaves listed what only registers held when it began (a
  // tree a stale register still names): the next batch frees it once the
  // register moved on, where without the list nothing would look at it again
  // before a whole-table pass. The pass's garbage (the objects of [begin,
  // end) not found live) leaves the list before it is freed.
  void drop_garbage_from_unreferenced(int begin, int end);

  std::vector<RefCountingBase*> objects_;
  std::vector<CollectionListener*> listeners_;
  std::vector<RefCountingBase*> unreferenced_;
  std::vector<RefCountingBase*> held_;  // scratch of free_unreferenced
  // Scratch of try_range.
  std::vector<RefCountingBase*> revive_work_;
  std::vector<RefCountingBase*> garbage_;
  // References from outside the range, per object under trial; all zero
  // between passes.
  std::vector<std::int32_t> outside_;
  // The table's parts by age: [0, part_ends_[0]) is old (survived
  // kSurvivorTries + 1 cycle passes, or a full collection), each next part
  // survived one pass fewer, and what lies past the last end was never
  // tried. whole_pass_size_ is where the old part next gets tried again.
  std::array<std::size_t, kSurvivorTries + 1> part_ends_{};
  std::size_t whole_pass_size_ = kCyclePassMinimum;
  std::size_t release_batch_ = kReleaseBatch;
  std::size_t cycle_pass_size_ = kCyclePassMinimum;
  std::size_t cycle_pass_wait_ = kCyclePassMinimum;
  int cursor_ = 0;
  int disable_count_ = 0;
  bool no_finalize_ = false;
  bool freeing_unreferenced_ = false;
  bool collection_due_ = false;
};

// Script-visible collection controls of the current environment.
void gc();
void full_gc();
void disable_gc();
void enable_gc();

}  // namespace moss
