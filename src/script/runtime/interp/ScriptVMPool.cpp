#include "script/runtime/interp/ScriptVMPool.h"

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/Array.h"

namespace moss {

void ScriptVMPool::open() { idle_ = make_array(); }

void ScriptVMPool::close() { idle_ = null_value(); }

AnyRef ScriptVMPool::take() {
  if (Array* idle = as_array(idle_); idle && !idle->empty()) {
    AnyRef vm = idle->back();
    idle->pop_back();
    return vm;
  }
  return environment_hooks().make_vm();
}

void ScriptVMPool::give_back(const AnyRef& vm) {
  ScriptVM::of(vm)->reset();
  // A closed pool still takes interpreters back: a fiber may end during
  // clean-up, after the pool was closed.
  if (!as_array(idle_)) idle_ = make_array();
  as_array(idle_)->push_back(vm);
}

int ScriptVMPool::idle_count() const {
  const Array* idle = as_array(idle_);
  return idle ? idle->size() : 0;
}

}  // namespace moss
