#pragma once
// Iterates the characters of a String, each as a String of its bytes (one
// character by the character-code library).

#include "script/runtime/objects/Base.h"

namespace moss {

class StringEachIterator : public Base {
 public:
  explicit StringEachIterator(const Any& text) : text_(text) {}
  // false at the end; else the next character.
  bool next(AnyRef* ch);
  void visit_members(int delta) override;

 private:
  AnyRef text_;
  int position_ = 0;
};

}  // namespace moss
