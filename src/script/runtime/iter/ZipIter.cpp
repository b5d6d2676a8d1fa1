/*
 * Steps several iterators in lockstep and answers their values as one chain. A step replaces each
 * array element by the iterator its call answered, so the next step goes on from there. A loop
 * must therefore start with block_first, which turns the iterables into the iterators block_next
 * needs.
 */
#include "script/runtime/iter/ZipIter.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/iter/ForEach.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {

ZipIter::ZipIter(const Any& iterables) : iterators_(as_array(iterables) ? iterables : make_array()) {}

void ZipIter::step(VMInterface& vm_interface, const char* name) {
  ScriptVM& vm = static_cast<ScriptVM&>(vm_interface);
  Array* iterators = as_array(iterators_);
  AnyRef method = make_interned(name);
  AnyRef collected;
  bool all_going = true;
  // Going backwards lets a value be put in front of the chain so far: values 1, 2, 3 build (3),
  // then (2, (3)), then (1, (2, (3))).
  for (int i = iterators->size() - 1; i >= 0; --i) {
    AnyRef element = iterators->at(i);
    ScriptCall call(vm, 2);
    call.invoke_member(element, method);
    AnyRef next = call.result(0);
    AnyRef value = call.result(1);
    call.finish();
    if (vm.has_pending_exception()) return;
    iterators->set_at(i, next);
    all_going = all_going && next.is_true();
    if (i == iterators->size() - 1) collected = as_values(value) ? value : make_values(value);
    else collected = make_values(value, collected);
  }
  // With no elements all_going stays true, so the size test is what ends an empty zip.
  if (all_going && iterators->size() > 0) {
    const Any results[2] = {self_value(), collected};
    vm.return_values(results, 2);
  } else {
    const Any results[2] = {null_value(), null_value()};
    vm.return_values(results, 2);
  }
}

void ZipIter::block_break(VMInterface& vm) {
  Array* iterators = as_array(iterators_);
  for (int i = 0; i < iterators->size(); ++i) {
    AnyRef element = iterators->at(i);
    // An element that ended was replaced by null in step, so it is told nothing.
    if (element.is_true()) send_block_break(element);
  }
  vm.return_void();
}

void ZipIter::visit_members(int delta) {
  Base::visit_members(delta);
  iterators_.visit(delta);
}

AnyRef make_zip_iter(const Any& iterables) {
  return AnyRef::adopt(new_object<ZipIter>(iterables), class_of_type<ZipIter>());
}

}  // namespace moss
