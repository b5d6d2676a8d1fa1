#pragma once
// A growable vector of counted script values; the store of Arrays, frames and
// instance-variable blocks. Memory comes from the environment's allocator.

#include <cstdint>
#include <new>

#include "script/runtime/values/Any.h"

namespace moss {

class ValueVector {
 public:
  ValueVector() = default;
  ValueVector(const ValueVector&) = delete;
  ValueVector& operator=(const ValueVector&) = delete;
  // Scope objects and functions often end with no storage: tested inline.
  ~ValueVector() {
    if (data_) destroy();
  }

  int size() const { return size_; }
  int capacity() const { return static_cast<int>(capacity_); }
  bool empty() const { return size_ == 0; }
  AnyRef* data() { return data_; }
  const AnyRef* data() const { return data_; }
  AnyRef& operator[](int i) { return data_[i]; }
  const AnyRef& operator[](int i) const { return data_[i]; }

  // Counts are checked in 64 bits: a size the allocator cannot give throws
  // AllocationFailure, never wraps.
  void resize(std::int64_t n);
  void upsize(std::int64_t n);   // n new null slots at the end
  void downsize(int n);          // releases the last min(n, size) values
  void push_back(const Any& value) {
    // With room to spare the value is counted in place; it may live in this
    // vector's storage, which then stays where it is.
    if (size_ < static_cast<int>(capacity_)) {
      new (&data_[size_]) AnyRef(value);
      ++size_;
    } else {
      grow_and_push_back(value);
    }
  }
  // Gives a vector without storage `count` slots of raw memory that its
  // owner keeps beside it (a small Array's own slots): they are used until
  // the vector outgrows them, and never handed to the allocator.
  void use_inline_slots(void* slots, int count) {
    if (data_) return;
    data_ = static_cast<AnyRef*>(slots);
    capacity_ = static_cast<std::uint32_t>(count);
    inline_slots_ = 1;
  }
  // Gives a vector without storage room for exactly n values (n >= 1): an
  // Array literal whose length is known need not grow while it is filled.
  // Does nothing once the vector has storage.
  void reserve_empty(int n);
  void insert(int index, const Any& value);
  void erase(int index, int n);
  void clear();                  // releases every value, keeps the storage
  void destroy();                // releases every value and the storage
  void visit(int delta) const {
    if (size_ != 0) visit_values(delta);
  }

 private:
  void grow_and_push_back(const Any& value);
  void visit_values(int delta) const;

  // Storage from the allocator, or the owner's inline slots.
  void free_storage();

  AnyRef* data_ = nullptr;
  int size_ = 0;
  // Sizes stop below 2^31 (upsize checks), so the flag fits beside the
  // capacity and the vector stays 16 bytes.
  std::uint32_t capacity_ : 31 = 0;
  std::uint32_t inline_slots_ : 1 = 0;
};

}  // namespace moss
