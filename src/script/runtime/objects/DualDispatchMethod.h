#pragma once
// Forwards an operator to the implementation selected by the class of its
// first argument: `a + b` sends ("op_add", class of b) to a.

#include "script/runtime/objects/Base.h"

namespace moss {

class DualDispatchMethod : public Base {
 public:
  explicit DualDispatchMethod(const Any& name) : name_(name) {}
  const AnyRef& name() const { return name_; }

  void call(VMInterface& vm) override;
  AnyRef owner() const override { return owner_; }
  void set_owner(const Any& owner) override;
  void visit_members(int delta) override;

 private:
  AnyRef owner_;
  AnyRef name_;
};

}  // namespace moss
