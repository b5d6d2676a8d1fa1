#pragma once
// The header every heap object of the runtime shares: its own value (whose
// type word holds the tag, the finalize mark and the reference count) and the
// virtual operations the collector and the value operations dispatch on.

#include <cstdint>
#include <cstring>
#include <vector>

#include "script/runtime/values/Any.h"

namespace moss {

class VMInterface;
class RefCountingBase;

// Hands an object that a release left unreferenced to the collector, which
// takes its memory back at its next batch unless a reference reappears.
void note_unreferenced(RefCountingBase* object);

// The collector's cycle pass tries one range of its object table at a time
// and keeps, beside the table, each tried object's references from outside
// the range: its count less what the visits with the trial delta find held
// inside the range. Visits with the revive delta mark what they reach live
// and add each object newly found live to the pass's work list, whose
// members are visited in turn. No count changes, so nothing needs restoring
// afterwards, and the objects are only read.
inline constexpr int kTrialDelta = 0x10001;
inline constexpr int kReviveDelta = 0x10000;
// The full collection's search for live objects: visits with this delta
// add a count, as with 1, and mark each target of the range as alive in
// `outside`, so that the search reads the marks instead of the objects.
inline constexpr int kPartitionDelta = 0x10002;
struct CycleTrial {
  // Marks an object found live; the references from outside are >= 0.
  static constexpr std::int32_t kLive = -1;
  std::uint32_t begin = 0;
  std::uint32_t size = 0;  // no range while no pass runs
  std::int32_t* outside = nullptr;
  std::vector<RefCountingBase*>* found = nullptr;
};
inline thread_local CycleTrial cycle_trial;

// Type words at or below this are dead: no count and no finalize mark.
inline constexpr std::uint32_t kDeadTypeWordMax = 63;

class RefCountingBase {
 public:
  explicit RefCountingBase(Tag tag);
  RefCountingBase(const RefCountingBase&) = delete;
  RefCountingBase& operator=(const RefCountingBase&) = delete;
  virtual ~RefCountingBase() = default;

  // The object's own value: names the object under its tag.
  const Any& self_value() const { return self_; }
  Tag tag() const { return self_.tag(); }
  std::uint32_t type_word() const { return self_.type_; }
  std::uint32_t ref_count() const { return self_.type_ >> 7; }
  bool is_pinned() const { return self_.type_ >= kRefCountPinned; }

  void add_ref() {
    if (self_.type_ < kRefCountPinned) self_.type_ += kRefCountUnit;
  }
  // Makes `slot`, which holds no counted value, name `object` without a
  // count: as assigning Any(object), but in one store of the whole value
  // built in registers. A value built in a temporary and copied, or stored
  // field by field, is read back whole by a wide load that must wait for
  // the narrower stores (the callers read a returned value so at once).
  static void name_in(Any& slot, const RefCountingBase* object) {
    write_naming(slot, static_cast<Tag>(object->type_word() & kTagMask), object);
  }

  // Never frees: a count of zero only makes the object collectable.
  void release() {
    if (self_.type_ < kRefCountPinned) {
      self_.type_ -= kRefCountUnit;
      if (self_.type_ <= kDeadTypeWordMax) note_unreferenced(this);
    }
  }
  void add_count(int delta) {
    if (delta == kTrialDelta) return count_inner_reference(cycle_trial);
    if (delta == kReviveDelta) return revive_reference(cycle_trial);
    if (delta == kPartitionDelta) return add_live_reference(cycle_trial);
    const std::uint32_t type = self_.type_;
    if (type >= kRefCountPinned) return;
    const std::int64_t next = static_cast<std::int64_t>(type) + static_cast<std::int64_t>(delta) * kRefCountUnit;
    self_.type_ = next >= kRefCountPinned ? (kRefCountPinned | (type & 0x7F)) : static_cast<std::uint32_t>(next);
    // The listeners' registers count only for the length of a collection:
    // an object they alone held is unreferenced again once they let go, as
    // after a release (the collector ignores this outside its batches).
    if (delta < 0 && self_.type_ <= kDeadTypeWordMax) note_unreferenced(this);
  }

  // The cycle pass's visits (the state passed in to be read once a loop):
  // one reference held from inside the range under trial; a reference from
  // an object found live.
  void count_inner_reference(const CycleTrial& trial) const {
    const std::uint32_t slot = registry_index() - trial.begin;
    if (slot < trial.size) --trial.outside[slot];
  }
  void revive_reference(const CycleTrial& trial) {
    const std::uint32_t slot = registry_index() - trial.begin;
    if (slot < trial.size && trial.outside[slot] != CycleTrial::kLive) {
      trial.outside[slot] = CycleTrial::kLive;
      trial.found->push_back(this);
    }
  }

  void add_live_reference(const CycleTrial& trial) {
    add_ref();
    const std::uint32_t slot = registry_index() - trial.begin;
    if (slot < trial.size) trial.outside[slot] = 1;
  }

  // Objects with the mark and no references are left to the full collection,
  // which runs finalize first.
  void set_finalize_mark(bool on) {
    if (on) self_.type_ |= kFinalizeMark;
    else self_.type_ &= ~kFinalizeMark;
  }
  bool has_finalize_mark() const { return (self_.type_ & kFinalizeMark) != 0; }

  // Byte size the object was allocated with (set by new_object).
  std::uint32_t object_size() const { return object_size_; }
  void set_object_size(std::uint32_t size) { object_size_ = size; }

  // Calls the object on a call prepared on the interpreter.
  virtual void call(VMInterface& vm);
  virtual void define(const Any& primary, const Any& value, const Any& secondary, int accessibility);
  // Undefined when absent; *do_not_cache asks the member cache not to keep it.
  virtual AnyRef lookup_member(const Any& primary, const Any& secondary, bool search_ancestors,
                               int* accessibility, bool* do_not_cache);
  virtual AnyRef owner() const;
  virtual void set_owner(const Any& owner);
  virtual void finalize() {}
  // Adds delta to the count of every value the object holds.
  virtual void visit_members(int /*delta*/) {}
  // Name of a class or function for messages; null for other objects.
  virtual AnyRef definition_name() const;

 protected:
  // The value naming an object whose tag the caller knows, as Any(object)
  // gives it, without reading the object (which may be out of the cache).
  static Any value_naming(Tag tag, const RefCountingBase* object) {
    Any value;
    write_naming(value, tag, object);
    return value;
  }
  static void write_naming(Any& slot, Tag tag, const RefCountingBase* object) {
    static_assert(sizeof(Any) == 2 * sizeof(std::uint64_t) && alignof(Any) == alignof(std::uint64_t));
    // A vector of the two words: a pair of plain words is stored as two.
    using Words [[gnu::vector_size(16)]] = std::uint64_t;
    const Words words = {static_cast<std::uint64_t>(tag), reinterpret_cast<std::uintptr_t>(object)};
    std::memcpy(static_cast<void*>(&slot), &words, sizeof words);
  }
  // The collector's garbage: counting stops, the finalize mark stays.
  void pin() { self_.type_ = kRefCountPinned | (self_.type_ & 0x7F); }

 private:
  friend class ObjectRegistry;
  // The registry's bookkeeping: the object's table index, and the mark of
  // an object waiting in its list of unreferenced objects. Until it is
  // registered the index lies past any table, so no cycle pass's range
  // holds it.
  static constexpr std::uint32_t kUnreferencedMark = 0x80000000u;
  static constexpr std::uint32_t kUnregistered = 0x7FFFFFFFu;
  std::uint32_t registry_index() const { return registry_slot_ & ~kUnreferencedMark; }
  void set_registry_index(std::uint32_t index) { registry_slot_ = (registry_slot_ & kUnreferencedMark) | index; }
  bool unreferenced_mark() const { return (registry_slot_ & kUnreferencedMark) != 0; }
  void set_unreferenced_mark(bool on) {
    registry_slot_ = on ? (registry_slot_ | kUnreferencedMark) : (registry_slot_ & ~kUnreferencedMark);
  }

  Any self_;
  std::uint32_t object_size_ = 0;
  std::uint32_t registry_slot_ = kUnregistered;
};

// Releases through the base type: during a collection the target may
// already be destroyed (and replaced by its tombstone), so the call must not
// go through a pointer to the target's own class.
inline void release_object(RefCountingBase* object) { object->release(); }

// Inline: every object made pays for it.
inline RefCountingBase::RefCountingBase(Tag tag) {
  self_.type_ = tag;
  self_.payload_.p = this;
}

// Not a copy of the object's own value: that reads the type word with the
// padding beside it in one wide load, which cannot take the value from a
// count just stored (a new object's) and waits for the store.
inline Any::Any(const RefCountingBase* object) { RefCountingBase::name_in(*this, object); }

inline void Any::add_ref_if_object() const {
  if (is_ref()) payload_.p->add_ref();
}
inline void Any::release_if_object() const {
  if (is_ref()) payload_.p->release();
}
inline void Any::visit(int delta) const {
  if (is_ref()) payload_.p->add_count(delta);
}

}  // namespace moss
