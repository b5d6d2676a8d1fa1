/*
 * Stores a raw native as the bytes of its pointer inside a method object; run_raw loads the
 * pointer back and hands it the whole call.
 */
#include "script/runtime/library/BuiltinBinding.h"

#include <deque>

#include "script/runtime/interp/ScriptVM.h"

namespace moss {

namespace {

void run_raw(VMInterface& vm, const NativeCall& call) {
  adapter::load_function<RawNative>(call)(vm, call);
}

// The count is kept in eight bits, so params must stay within 0 to 255.
NativeDescriptor raw_descriptor(int params, bool varargs) {
  return NativeDescriptor{&run_raw, nullptr, static_cast<std::uint8_t>(params), varargs};
}

}  // namespace

FunctionBinder& keep_binder(FunctionBinder::Fill fill) {
  // A deque leaves its elements in place as it grows, so binder addresses held by class symbols
  // stay valid.
  static std::deque<FunctionBinder> binders;
  return binders.emplace_back(fill);
}

NativeMethod* define_raw(Class& klass, const char* name, RawNative native, int params, bool varargs) {
  return klass.define_native_method(make_interned(name), raw_descriptor(params, varargs), &native, sizeof native);
}

AnyRef make_raw_function(RawNative native, int params, bool varargs) {
  return make_native_method(raw_descriptor(params, varargs), &native, sizeof native);
}

void return_pair(VMInterface& vm, const Any& first, const Any& second) {
  const Any results[2] = {first, second};
  static_cast<ScriptVM&>(vm).return_values(results, 2);
}

}  // namespace moss
