#include "script/runtime/iter/StringEachIterator.h"

#include "script/runtime/values/String.h"

namespace moss {

bool StringEachIterator::next(AnyRef* ch) {
  const std::string_view text = string_view_of(text_);
  if (position_ >= static_cast<int>(text.size())) return false;
  const int rest = static_cast<int>(text.size()) - position_;
  int size = first_char_size(text.data() + position_, rest);
  // A zero byte or a character cut short by the end steps one byte.
  if (size < 1) size = 1;
  if (size > rest) size = rest;
  *ch = make_string(text.data() + position_, size);
  position_ += size;
  return true;
}

void StringEachIterator::visit_members(int delta) {
  Base::visit_members(delta);
  text_.visit(delta);
}

}  // namespace moss
