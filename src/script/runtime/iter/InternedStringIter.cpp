/*
 * Copies the intern table into an Array on construction, then next reads that Array by position.
 */
#include "script/runtime/iter/InternedStringIter.h"

#include "script/runtime/Environment.h"
#include "script/runtime/values/Array.h"

namespace moss {

InternedStringIter::InternedStringIter() {
  const InternTable& table = environment()->interned;
  strings_ = make_array(table.size());
  Array* strings = as_array(strings_);
  // The index carries over from one callback to the next, so the strings fill the slots from 0
  // without gaps.
  int i = 0;
  table.for_each([strings, &i](const AnyRef& text) { strings->set_at(i++, text); });
}

bool InternedStringIter::next(AnyRef* text) {
  const Array* strings = as_array(strings_);
  if (position_ >= strings->size()) return false;
  *text = strings->at(position_++);
  return true;
}

void InternedStringIter::visit_members(int delta) {
  Base::visit_members(delta);
  strings_.visit(delta);
}

}  // namespace moss
