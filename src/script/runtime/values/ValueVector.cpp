#include "script/runtime/values/ValueVector.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "script/runtime/Allocator.h"

namespace moss {
namespace {

AnyRef* allocate_slots(std::int64_t count) {
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxAllocation / sizeof(AnyRef)) throw AllocationFailure();
  return static_cast<AnyRef*>(object_alloc(static_cast<std::size_t>(count) * sizeof(AnyRef)));
}

}  // namespace

void ValueVector::resize(std::int64_t n) {
  if (n > size_) upsize(n - size_);
  else if (n < size_) downsize(static_cast<int>(size_ - n));
}

void ValueVector::upsize(std::int64_t n) {
  if (n <= 0) return;
  const std::int64_t new_size = size_ + n;
  if (new_size > 0x7FFFFFFF) throw AllocationFailure();
  if (static_cast<std::int64_t>(capacity_) >= new_size) {
    for (int i = size_; i < new_size; ++i) new (&data_[i]) AnyRef();
    size_ = static_cast<int>(new_size);
    return;
  }
  // An empty vector gets n but at least two slots, so that the common pair
  // (built by two appends) takes one allocation; small ones double, so that
  // it does not carry six slots; larger ones grow by size + capacity + n + 3.
  // Empty inline slots count as no storage: a large Array made at once gets
  // exactly its size.
  const bool empty_storage = !data_ || (inline_slots_ && size_ == 0);
  std::int64_t new_capacity = empty_storage    ? std::max<std::int64_t>(n, 2)
                              : capacity_ < 4 ? std::max<std::int64_t>(new_size, 2 * static_cast<std::int64_t>(capacity_))
                                              : static_cast<std::int64_t>(size_) + capacity_ + n + 3;
  if (new_capacity > 0x7FFFFFFF) new_capacity = new_size;
  AnyRef* fresh = allocate_slots(new_capacity);
  // Counted values move bit for bit: the count travels with them.
  if (size_ > 0) std::memcpy(static_cast<void*>(fresh), data_, static_cast<std::size_t>(size_) * sizeof(AnyRef));
  for (std::int64_t i = size_; i < new_size; ++i) new (&fresh[i]) AnyRef();
  free_storage();
  data_ = fresh;
  capacity_ = static_cast<std::uint32_t>(new_capacity);
  inline_slots_ = 0;
  size_ = static_cast<int>(new_size);
}

void ValueVector::downsize(int n) {
  if (n > size_) n = size_;
  for (int i = 0; i < n; ++i) {
    --size_;
    data_[size_].~AnyRef();
  }
}

void ValueVector::grow_and_push_back(const Any& value) {
  AnyRef held(value);  // the value may live in this vector's storage
  upsize(1);
  data_[size_ - 1] = held;
}

void ValueVector::reserve_empty(int n) {
  if (data_ || n <= 0) return;
  data_ = allocate_slots(n);
  capacity_ = static_cast<std::uint32_t>(n);
}

void ValueVector::insert(int index, const Any& value) {
  AnyRef held(value);
  upsize(1);
  // Shift the tail up by one slot; the new last slot is a fresh null.
  if (index < size_ - 1) {
    std::memmove(static_cast<void*>(&data_[index + 1]), &data_[index],
                 static_cast<std::size_t>(size_ - 1 - index) * sizeof(AnyRef));
    new (&data_[index]) AnyRef();
  }
  data_[index] = held;
}

void ValueVector::erase(int index, int n) {
  if (n <= 0) return;
  for (int i = index; i < index + n; ++i) data_[i].~AnyRef();
  std::memmove(static_cast<void*>(&data_[index]), &data_[index + n],
               static_cast<std::size_t>(size_ - index - n) * sizeof(AnyRef));
  size_ -= n;
}

void ValueVector::clear() { downsize(size_); }

void ValueVector::free_storage() {
  if (data_ && !inline_slots_) object_free(data_, static_cast<std::size_t>(capacity_) * sizeof(AnyRef));
}

void ValueVector::destroy() {
  // As clear(), the last value first, without keeping the size up to date
  // at each step: a release never frees, so nothing reads this vector
  // meanwhile.
  AnyRef* const data = data_;
  for (int i = size_ - 1; i >= 0; --i) data[i].~AnyRef();
  size_ = 0;
  free_storage();
  data_ = nullptr;
  capacity_ = 0;
  inline_slots_ = 0;
}

namespace {

// The cycle pass tries and revives every element of every Array it visits:
// a loop of its own for each, the pass's state read once.
[[gnu::noinline]] void try_each(const AnyRef* data, int size) {
  const CycleTrial trial = cycle_trial;
  for (int i = 0; i < size; ++i) {
    if (data[i].is_ref()) data[i].object()->count_inner_reference(trial);
  }
}

[[gnu::noinline]] void revive_each(const AnyRef* data, int size) {
  const CycleTrial trial = cycle_trial;
  for (int i = 0; i < size; ++i) {
    if (data[i].is_ref()) data[i].object()->revive_reference(trial);
  }
}

// Counting visits are rare (full collections): out of line, so that the
// cycle pass's dispatch above them stays a few instructions.
[[gnu::noinline]] void count_each(const AnyRef* data, int size, int delta) {
  for (int i = 0; i < size; ++i) data[i].visit(delta);
}

}  // namespace

void ValueVector::visit_values(int delta) const {
  if (delta == kTrialDelta) try_each(data_, size_);
  else if (delta == kReviveDelta) revive_each(data_, size_);
  else count_each(data_, size_, delta);
}

}  // namespace moss
