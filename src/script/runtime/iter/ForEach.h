#pragma once
// Native loop drivers over the iteration protocol: an iterable answers
// "block_first" with (iterator, values...), the iterator answers
// "block_next" the same way, and a null iterator ends the loop. Arrays and
// Maps are stepped natively. A driver destroyed before its iterator ended
// sends "block_break" to it once.

#include "script/runtime/values/Any.h"

namespace moss {

class ForEach {
 public:
  // `values` per step: 1 (ForEach1), 2 (ForEach2, key and value) or 3.
  ForEach(const Any& iterable, int values);
  ~ForEach();
  ForEach(const ForEach&) = delete;
  ForEach& operator=(const ForEach&) = delete;

  // One step; false at the end or when a step raised (the exception stays
  // pending on the interpreter).
  bool next();
  const AnyRef& value(int i) const { return values_[i]; }
  const AnyRef& iterator() const { return iterator_; }

 private:
  bool native_step();

  AnyRef iterator_;
  AnyRef values_[3];
  int value_count_;
  int native_index_ = 0;
  bool first_ = true;
  bool native_ = false;
};

// Sends "block_break" to an iterator with the missing-member-is-no-error
// flag, finishing the call itself when no member accepted it.
void send_block_break(const Any& iterator);

}  // namespace moss
