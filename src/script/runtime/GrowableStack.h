#pragma once
// An untyped stack of fixed-size elements that grows by half its capacity
// plus what is pushed; an empty stack owns no storage. Storage keeps one
// spare element below the base so that "top" of an empty stack (one below
// the base) stays inside it.

#include <cstddef>

namespace moss {

class GrowableStack {
 public:
  explicit GrowableStack(std::size_t element_size);
  GrowableStack(const GrowableStack&) = delete;
  GrowableStack& operator=(const GrowableStack&) = delete;
  ~GrowableStack() { release(); }

  std::size_t element_size() const { return element_size_; }
  int size() const { return size_; }
  int capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  void* at(int i) { return base() + static_cast<std::size_t>(i) * element_size_; }
  void* top() { return size_ > 0 ? at(size_ - 1) : nullptr; }

  // Makes room for n more elements beyond the capacity.
  void grow(int n);
  void push(const void* element);
  void pop(int n = 1);
  void resize(int n);
  void insert(int index, const void* elements, int n);
  void erase(int index, int n);
  void reset() { size_ = 0; }
  void copy_from(const GrowableStack& other);
  void release();

 private:
  unsigned char* base() { return storage_ ? storage_ + element_size_ : nullptr; }
  std::size_t storage_bytes() const { return (static_cast<std::size_t>(capacity_) + 1) * element_size_; }

  unsigned char* storage_ = nullptr;
  std::size_t element_size_;
  int size_ = 0;
  int capacity_ = 0;
};

}  // namespace moss
