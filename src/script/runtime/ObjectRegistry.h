#pragma once
// The collector: every registered object in one table. The incremental pass
// frees dead objects (count 0, no finalize mark) in two windows of 256
// entries; the whole-table pass does the same everywhere; the full
// collection also finds cycles by trial deletion and runs finalizers.

#include <cstdint>
#include <vector>

namespace moss {

class RefCountingBase;
class CollectionListener;

class ObjectRegistry {
 public:
  static constexpr int kWindow = 256;

  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // Adds one count (owned by the adopting handle) and a table entry.
  void register_object(RefCountingBase* object);
  int object_count() const { return static_cast<int>(objects_.size()); }
  RefCountingBase* object_at(int i) const { return objects_[static_cast<std::size_t>(i)]; }

  void incremental_pass();
  void whole_table_pass();
  void full_collection();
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
  void notify_before();
  void notify_after();
  // Trial deletion over [begin, end): live objects move to the front of the
  // range; returns the end of the live part.
  int trial_deletion(int begin, int end);
  int partition_live(int begin, int end);

  std::vector<RefCountingBase*> objects_;
  std::vector<CollectionListener*> listeners_;
  int cursor_ = 0;
  int disable_count_ = 0;
  bool no_finalize_ = false;
};

// Script-visible collection controls of the current environment.
void gc();
void full_gc();
void disable_gc();
void enable_gc();

}  // namespace moss
