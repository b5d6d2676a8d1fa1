#pragma once
// A member of Iterable standing for an Iterator member of the same name:
// calling it sends "each" to this, then the name with the same arguments to
// the iterator "each" gave, and answers every result the caller wants.

#include "script/runtime/objects/Base.h"

namespace moss {

class ScriptVM;

class IterableForwarder : public Base {
 public:
  explicit IterableForwarder(const Any& name) : name_(name) {}
  void call(VMInterface& vm) override;
  void visit_members(int delta) override;

 private:
  AnyRef name_;
};

AnyRef make_iterable_forwarder(const Any& name);

// Answers the running native call by sending `name` to `target` with the
// call's own arguments, wanting as many results as the caller wants.
void forward_native_call(ScriptVM& vm, const Any& target, const Any& name);

}  // namespace moss
