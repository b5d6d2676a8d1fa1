#pragma once
// The header every heap object of the runtime shares: its own value (whose
// type word holds the tag, the finalize mark and the reference count) and the
// virtual operations the collector and the value operations dispatch on.

#include <cstdint>

#include "script/runtime/values/Any.h"

namespace moss {

class VMInterface;
class RefCountingBase;

// Hands an object that a release left unreferenced to the collector, which
// takes its memory back at its next batch unless a reference reappears.
void note_unreferenced(RefCountingBase* object);

// The collector's cycle pass works on the objects of its range only, which
// carry the trial mark in their type word while it runs; visits of these two
// deltas leave every other object alone. The trial delta takes one count
// away. The revive delta gives one back and reports each object it raises
// from zero to the running pass, which then visits that object's members in
// turn.
inline constexpr int kTrialDelta = 0x10001;
inline constexpr int kReviveDelta = 0x10000;
inline constexpr std::uint32_t kTrialMark = 0x20;
class ReviveWatch {
 public:
  virtual void revived(RefCountingBase* object) = 0;

 protected:
  ~ReviveWatch() = default;
};
inline thread_local ReviveWatch* revive_watch = nullptr;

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
  // Never frees: a count of zero only makes the object collectable.
  void release() {
    if (self_.type_ < kRefCountPinned) {
      self_.type_ -= kRefCountUnit;
      if (self_.type_ <= kDeadTypeWordMax) note_unreferenced(this);
    }
  }
  void add_count(int delta) {
    const std::uint32_t type = self_.type_;
    if (type >= kRefCountPinned) return;
    if (delta == kTrialDelta) {
      if (type & kTrialMark) self_.type_ = type - kRefCountUnit;
      return;
    }
    if (delta == kReviveDelta) {
      if (type & kTrialMark) revive();
      return;
    }
    const std::int64_t next = static_cast<std::int64_t>(type) + static_cast<std::int64_t>(delta) * kRefCountUnit;
    self_.type_ = next >= kRefCountPinned ? (kRefCountPinned | (type & 0x7F)) : static_cast<std::uint32_t>(next);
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
    value.type_ = tag;
    value.payload_.p = const_cast<RefCountingBase*>(object);
    return value;
  }
  // The collector's garbage: counting stops, the finalize mark stays.
  void pin() { self_.type_ = kRefCountPinned | (self_.type_ & 0x7F); }

 private:
  friend class ObjectRegistry;
  // The registry's bookkeeping: the object's table index, and the mark of
  // an object waiting in its list of unreferenced objects.
  static constexpr std::uint32_t kUnreferencedMark = 0x80000000u;
  static constexpr std::uint32_t kLiveMark = 0x40000000u;  // found live by the running cycle pass
  static constexpr std::uint32_t kMarks = kUnreferencedMark | kLiveMark;
  std::uint32_t registry_index() const { return registry_slot_ & ~kMarks; }
  void set_registry_index(std::uint32_t index) { registry_slot_ = (registry_slot_ & kMarks) | index; }
  bool live_mark() const { return (registry_slot_ & kLiveMark) != 0; }
  void set_live_mark(bool on) { registry_slot_ = on ? (registry_slot_ | kLiveMark) : (registry_slot_ & ~kLiveMark); }
  bool unreferenced_mark() const { return (registry_slot_ & kUnreferencedMark) != 0; }
  void set_unreferenced_mark(bool on) {
    registry_slot_ = on ? (registry_slot_ | kUnreferencedMark) : (registry_slot_ & ~kUnreferencedMark);
  }

  void set_trial_mark() { self_.type_ |= kTrialMark; }
  // Puts back the type word the object had before the cycle pass tried it.
  void restore_type_word(std::uint32_t type) { self_.type_ = type; }

  void revive() {
    const bool was_dead = self_.type_ < kRefCountUnit;
    self_.type_ = self_.type_ + kRefCountUnit >= kRefCountPinned ? (kRefCountPinned | (self_.type_ & 0x7F))
                                                                  : self_.type_ + kRefCountUnit;
    if (was_dead && revive_watch) revive_watch->revived(this);
  }

  Any self_;
  std::uint32_t object_size_ = 0;
  std::uint32_t registry_slot_ = 0;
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

inline Any::Any(const RefCountingBase* object) : Any(object->self_value()) {
  type_ &= kTagMask;
}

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
