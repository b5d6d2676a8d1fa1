#pragma once
// Multiple values (tag 10): a chain of (head, tail) pairs through which a
// function returns several results; the last tail is undefined.

#include <initializer_list>

#include "script/runtime/RefCountingBase.h"

namespace moss {

class Values : public RefCountingBase {
 public:
  Values(const Any& head, const Any& tail) : RefCountingBase(TAG_VALUES), head_(head), tail_(tail) {}

  const AnyRef& head() const { return head_; }
  const AnyRef& tail() const { return tail_; }
  int size() const;
  // The head after i tail steps; undefined past the end.
  AnyRef at(int i) const;
  bool op_eq(const Values& other) const;
  AnyRef to_s() const;

  void visit_members(int delta) override {
    head_.visit(delta);
    tail_.visit(delta);
  }

 private:
  AnyRef head_;
  AnyRef tail_;
};

AnyRef make_values(const Any& head, const Any& tail = undefined_value());
// A chain of the given values (a single value is still one Values).
AnyRef make_values(std::initializer_list<Any> values);
Values* as_values(const Any& value);

}  // namespace moss
