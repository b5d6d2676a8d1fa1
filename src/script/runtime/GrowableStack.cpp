/*
 * Stores elements as raw bytes in one block and moves them with memcpy and memmove, so element
 * types must tolerate bytewise copying and get no constructor or destructor calls. Sizes and
 * capacities count elements, without the spare one. Whatever grows the stack may move the block,
 * so pointers from at and top go stale.
 */
#include "script/runtime/GrowableStack.h"

#include <cstdint>
#include <cstring>

#include "script/runtime/Allocator.h"

namespace moss {

GrowableStack::GrowableStack(std::size_t element_size) : element_size_(element_size) {}

// From empty, pushing one at a time gives capacities 1, then 1+0+1+2 = 4, then 4+2+1+2 = 9.
void GrowableStack::grow(int n) {
  const std::int64_t e = capacity_;
  const std::int64_t wanted = e > 0 ? e + e / 2 + n + 2 : n;
  if (wanted <= e) return;
  // Tested before a field changes, so this throw leaves the stack as it was; the extra 1 is the
  // spare element.
  if (wanted > 0x7FFFFFFF || static_cast<std::uint64_t>(wanted + 1) > kMaxAllocation / element_size_)
    throw AllocationFailure();
  const int old_capacity = capacity_;
  unsigned char* old = storage_;
  capacity_ = static_cast<int>(wanted);
  storage_ = static_cast<unsigned char*>(object_alloc(storage_bytes()));
  if (old) {
    std::memcpy(storage_, old, (static_cast<std::size_t>(size_) + 1) * element_size_);
    object_free(old, (static_cast<std::size_t>(old_capacity) + 1) * element_size_);
  }
}

void GrowableStack::push(const void* element) {
  if (size_ == capacity_) grow(1);
  std::memcpy(at(size_), element, element_size_);
  ++size_;
}

void GrowableStack::pop(int n) { size_ = n >= size_ ? 0 : size_ - n; }

void GrowableStack::resize(int n) {
  if (n > capacity_) grow(n - capacity_);
  // Added elements are zeroed, and a negative n empties the stack.
  if (n > size_) std::memset(at(size_), 0, static_cast<std::size_t>(n - size_) * element_size_);
  size_ = n < 0 ? 0 : n;
}

void GrowableStack::insert(int index, const void* elements, int n) {
  if (n <= 0 || index < 0 || index > size_) return;
  if (size_ + n > capacity_) grow(size_ + n - capacity_);
  std::memmove(at(index + n), at(index), static_cast<std::size_t>(size_ - index) * element_size_);
  std::memcpy(at(index), elements, static_cast<std::size_t>(n) * element_size_);
  size_ += n;
}

void GrowableStack::erase(int index, int n) {
  if (n <= 0 || index < 0 || index + n > size_) return;
  std::memmove(at(index), at(index + n), static_cast<std::size_t>(size_ - index - n) * element_size_);
  size_ -= n;
}

void GrowableStack::copy_from(const GrowableStack& other) {
  // Emptied first, so growing does not copy elements about to be overwritten. Both stacks must
  // have the same element size.
  size_ = 0;
  if (other.size_ > capacity_) grow(other.size_ - capacity_);
  if (other.size_ > 0) std::memcpy(base(), other.storage_ + element_size_, static_cast<std::size_t>(other.size_) * element_size_);
  size_ = other.size_;
}

void GrowableStack::release() {
  // storage_bytes reads capacity_, so the block is freed before the capacity is cleared.
  if (storage_) object_free(storage_, storage_bytes());
  storage_ = nullptr;
  size_ = capacity_ = 0;
}

}  // namespace moss
