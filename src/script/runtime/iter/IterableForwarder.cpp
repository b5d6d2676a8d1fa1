/*
 * Answers one native call by making another: call gets an iterator from its self, and
 * forward_native_call repeats the running call on it. Values cross between the two calls in local
 * holders, arguments on the way in and results on the way out.
 */
#include "script/runtime/iter/IterableForwarder.h"

#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/values/Arguments.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {

void IterableForwarder::call(VMInterface& vm) {
  AnyRef iterator = vm.call_self().call_method(make_interned("each"));
  // An exception from "each" ends the call here, before its answer is used as an iterator.
  if (vm.has_pending_exception()) return vm.return_void();
  forward_native_call(static_cast<ScriptVM&>(vm), iterator, name_);
}

void IterableForwarder::visit_members(int delta) {
  Base::visit_members(delta);
  name_.visit(delta);
}

AnyRef make_iterable_forwarder(const Any& name) {
  return AnyRef::adopt(new_object<IterableForwarder>(name), class_of_type<IterableForwarder>());
}

void forward_native_call(ScriptVM& vm, const Any& target, const Any& name) {
  // A counted reference of its own keeps the target alive through the call, whatever becomes of
  // the caller's.
  AnyRef keep_target = target;
  const int wanted = vm.top_frame().wanted;
  // The new call's arguments go where the running call's may still lie:
  // take them out first.
  AnyRef arguments = vm.make_arguments();
  const auto* args = static_cast<const Arguments*>(arguments.base());
  ScriptCall call(vm, wanted, keep_target);
  for (int i = 0; i < args->size(); ++i) call.arg(args->at(i));
  if (const Map* named = args->named_map()) {
    for (const MapTable::Node* node = named->table().first(); node; node = MapTable::next(node))
      call.named_arg(node->key, node->value);
  }
  call.invoke_member(keep_target, name);
  // Results are read while the inner call is still current and pushed only after it is finished,
  // so that they answer the outer call.
  std::vector<AnyRef> results;
  results.reserve(static_cast<std::size_t>(wanted));
  for (int i = 0; i < wanted; ++i) results.push_back(call.result(i));
  call.finish();
  if (vm.has_pending_exception()) return vm.return_void();
  for (const AnyRef& result : results) vm.push_result(result);
  vm.finish_native_call();
}

}  // namespace moss
