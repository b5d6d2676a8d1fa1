/*
 * Builds and walks chains of head/tail pairs; a chain ends at the first tail that is not itself a
 * pair. Counting, indexing and printing follow the tails in a loop, while equality steps through
 * two chains together and may call a head's own op_eq method.
 */
#include "script/runtime/values/Values.h"
#include "script/runtime/interp/NativeStack.h"

#include <string>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/NativeLevel.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/String.h"

namespace moss {

AnyRef make_values(const Any& head, const Any& tail) {
  return AnyRef::adopt(new_object<Values>(head, tail));
}

AnyRef make_values(std::initializer_list<Any> values) {
  std::vector<AnyRef> held(values.begin(), values.end());
  AnyRef chain = undefined_value();
  // Linked back to front, since a pair takes its tail at construction: {1, 2} makes (2,
  // undefined), then (1, that pair). An empty list gives plain undefined.
  for (auto it = held.rbegin(); it != held.rend(); ++it) chain = make_values(*it, chain);
  return chain;
}

Values* as_values(const Any& value) {
  return value.tag() == TAG_VALUES ? static_cast<Values*>(value.object()) : nullptr;
}

int Values::size() const {
  int n = 1;
  for (const Values* v = as_values(tail_); v; v = as_values(v->tail_)) ++n;
  return n;
}

AnyRef Values::at(int i) const {
  const Values* v = this;
  for (int step = 0; step < i; ++step) {
    v = as_values(v->tail_);
    if (!v) return undefined_value();
  }
  return v->head_;
}

bool Values::op_eq(const Values& other) const {
  NativeLevel level;
  if (!level.entered()) return false;
  // Counted references keep the current pairs alive while a head's op_eq runs.
  AnyRef left = Any(this), right = Any(&other);
  AnyRef op_eq_name = make_interned("op_eq");
  for (;;) {
    const Values* l = as_values(left);
    const Values* r = as_values(right);
    AnyRef lh = l->head_, rh = r->head_;
    if (!raw_equal(lh, rh)) {
      AnyRef answer;
      with_stack_room([&] { answer = lh.call_method(op_eq_name, rh); });
      if (!answer.is_true()) return false;
    }
    AnyRef lt = l->tail_, rt = r->tail_;
    // Chains of different length are unequal: if left ends first, right must end here too.
    if (lt.is_undefined()) return rt.is_undefined();
    if (!rt.is_true() || !as_values(rt) || !as_values(lt)) return false;
    left = lt;
    right = rt;
  }
}

AnyRef Values::to_s() const {
  AnyRef keep = Any(this);
  std::string text = "(";
  bool first = true;
  for (const Values* v = this; v; v = as_values(v->tail_)) {
    if (!first) text += ", ";
    first = false;
    AnyRef s = v->head_.to_s();
    // An error in the second head still returns "(a, )", so callers must check for the pending
    // error.
    if (error_pending()) break;
    text.append(s.string_data(), static_cast<std::size_t>(s.string_size()));
  }
  text += ")";
  return make_string(text);
}

}  // namespace moss
