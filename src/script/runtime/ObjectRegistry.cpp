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

// Dead for the sweeping passes: no count and no finalize mark.
bool is_dead(const RefCountingBase* object) { return object->type_word() <= 63; }
bool is_alive(const RefCountingBase* object) { return object->type_word() >= kRefCountUnit; }

// What a destroyed object leaves until its memory is freed: a valid object
// holding the byte size, so that destructors of other garbage objects may
// still release references to it.
class Tombstone final : public RefCountingBase {
 public:
  explicit Tombstone(std::uint32_t size) : RefCountingBase(TAG_BASE) { set_object_size(size); }
};

void destroy(RefCountingBase* object) {
  const std::uint32_t size = object->object_size();
  object->~RefCountingBase();
  new (static_cast<void*>(object)) Tombstone(size);
}

void free_destroyed(RefCountingBase* object) {
  const std::uint32_t size = object->object_size();
  object->~RefCountingBase();
  object_free(object, size);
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

void ObjectRegistry::register_object(RefCountingBase* object) {
  object->add_ref();
  objects_.push_back(object);
}

int ObjectRegistry::sweep(int begin, int end, int count) {
  for (int i = end - 1; i >= begin; --i) {
    RefCountingBase* object = objects_[static_cast<std::size_t>(i)];
    if (!is_dead(object)) continue;
    destroy(object);
    free_destroyed(object);
    --count;
    objects_[static_cast<std::size_t>(i)] = objects_[static_cast<std::size_t>(count)];
  }
  return count;
}

void ObjectRegistry::notify_before() {
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->before_collect();
}

void ObjectRegistry::notify_after() {
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->after_collect();
}

void ObjectRegistry::incremental_pass() {
  if (disable_count_ != 0) return;
  disable();
  notify_before();
  const int old_count = object_count();
  int count = sweep(std::max(old_count - kWindow, 0), old_count, old_count);
  count = sweep(std::min(cursor_, count), std::min(cursor_ + kWindow, count), count);
  notify_after();
  // Entries [count, old_count) were moved into holes; objects registered by
  // destructors sit after old_count and stay.
  objects_.erase(objects_.begin() + count, objects_.begin() + old_count);
  cursor_ += kWindow;
  if (cursor_ > object_count()) cursor_ = 0;
  enable();
}

void ObjectRegistry::whole_table_pass() {
  if (disable_count_ != 0) return;
  disable();
  notify_before();
  const int old_count = object_count();
  int count = sweep(0, old_count, old_count);
  notify_after();
  objects_.erase(objects_.begin() + count, objects_.begin() + old_count);
  enable();
}

int ObjectRegistry::partition_live(int begin, int end) {
  int live_end = begin;
  bool found = true;
  while (found) {
    found = false;
    for (int i = live_end; i < end; ++i) {
      RefCountingBase* object = objects_[static_cast<std::size_t>(i)];
      if (!is_alive(object)) continue;
      // Its targets regain the references it holds, which may make later
      // entries alive in this same scan.
      object->visit_members(1);
      std::swap(objects_[static_cast<std::size_t>(i)], objects_[static_cast<std::size_t>(live_end)]);
      ++live_end;
      found = true;
    }
  }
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

void ObjectRegistry::full_collection() {
  if (disable_count_ != 0) return;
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
    for (int i = b; i < end; ++i) destroy(objects_[static_cast<std::size_t>(i)]);
    for (int i = b; i < end; ++i) free_destroyed(objects_[static_cast<std::size_t>(i)]);
    objects_.erase(objects_.begin() + b, objects_.begin() + end);
    if (b == a) break;
    a = b;
  }
  if (cursor_ > object_count()) cursor_ = 0;
  enable();
}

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
  const int count = object_count();
  for (int i = 0; i < count; ++i) destroy(objects_[static_cast<std::size_t>(i)]);
  for (int i = 0; i < count; ++i) free_destroyed(objects_[static_cast<std::size_t>(i)]);
  objects_.clear();
  listeners_.clear();
  enable();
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
