/*
 * Drives a loop over an iterable: iterator_ holds first the iterable, then whatever iterator each
 * protocol call answers, and the loop lasts while it is true. Native walks keep the container
 * there and advance native_index_ instead. Both paths leave iterator_ untrue at the end, which
 * tells the destructor that no break is owed.
 */
#include "script/runtime/iter/ForEach.h"

#include "script/runtime/values/Array.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {

ForEach::ForEach(const Any& iterable, int values) : iterator_(iterable), value_count_(values) {
  // Arrays and Maps are walked natively; everything else speaks the protocol.
  native_ = as_array(iterable) || (value_count_ == 2 && as_map(iterable));
}

ForEach::~ForEach() {
  if (iterator_.is_true() && !native_) send_block_break(iterator_);
}

bool ForEach::native_step() {
  if (const Array* array = as_array(iterator_)) {
    if (native_index_ >= array->size()) {
      iterator_ = null_value();
      return false;
    }
    if (value_count_ == 1) {
      values_[0] = array->at(native_index_);
    } else {
      values_[0] = Any(native_index_);
      values_[1] = array->at(native_index_);
    }
    ++native_index_;
    return true;
  }
  const Map* map = as_map(iterator_);
  const MapTable::Node* node = map->table().first();
  // No node pointer is kept between steps: the walk starts again at the first node and passes
  // native_index_ nodes.
  for (int i = 0; node && i < native_index_; ++i) node = MapTable::next(node);
  if (!node) {
    iterator_ = null_value();
    return false;
  }
  values_[0] = node->key;
  values_[1] = node->value;
  ++native_index_;
  return true;
}

bool ForEach::next() {
  if (!iterator_.is_true()) return false;
  if (native_) return native_step();
  ScriptVM& vm = ScriptVM::current();
  // One result is for the iterator, the others for the values: a two-value loop wants 3.
  const int wanted = value_count_ + 1;
  ScriptCall call(vm, wanted);
  call.invoke_member(iterator_, make_interned(first_ ? "block_first" : "block_next"));
  first_ = false;
  AnyRef next_iterator = call.result(0);
  for (int i = 0; i < value_count_; ++i) values_[i] = call.result(i + 1);
  call.finish();
  // A step that raised drops the iterator, so the destructor sends it no break.
  iterator_ = vm.has_pending_exception() ? AnyRef() : next_iterator;
  return iterator_.is_true();
}

void send_block_break(const Any& iterator) {
  ScriptVM& vm = ScriptVM::current();
  ScriptCall call(vm, 0);
  call.invoke_member(iterator, make_interned("block_break"), undefined_value(), true, true);
  if (!vm.call_answered()) vm.finish_native_call();
  call.finish();
}

}  // namespace moss
