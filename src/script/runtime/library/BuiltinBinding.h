#pragma once
// Helpers the builtin library's binders share: a binder object that runs
// one fill function, registration of such binders on a class symbol, and
// native members defined under a secondary key or answering several results.

#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/String.h"

namespace moss {

class FunctionBinder : public BindBase {
 public:
  using Fill = void (*)(Class&);
  explicit FunctionBinder(Fill fill) : fill_(fill) {}
  void bind(Class& klass) override { fill_(klass); }

 private:
  Fill fill_;
};

// A binder for fill that lives as long as the program.
FunctionBinder& keep_binder(FunctionBinder::Fill fill);

// Stores fill as binder `slot` of T's class symbol under the script name.
template <class T>
void set_class_binder(int slot, const char* name, FunctionBinder::Fill fill) {
  class_symbol<T>().set_binder(&keep_binder(fill), slot, name);
}

// A member taking self as a value first, with self and parameters checked
// against Checked (self type first), defined under the class of Key as its
// secondary key (void: none).
template <class Key, class... Checked, class Fn>
NativeMethod* define_keyed(Class& klass, const char* name, Fn function) {
  Any key = undefined_value();
  if constexpr (!std::is_void_v<Key>) key = Any(class_of_type<Key>());
  return klass.define_native_method(make_interned(name),
                                    native_descriptor<adapter::ValueFree<Fn>, Checked...>(), &function,
                                    sizeof function, key);
}

template <class... Checked, class Fn>
NativeMethod* define_checked(Class& klass, const char* name, Fn function) {
  return define_keyed<void, Checked...>(klass, name, function);
}

// define_checked for a native that only works on its self and arguments
// (no call state read, no script run): the interpreter may call it without
// a call frame.
template <class... Checked, class Fn>
NativeMethod* define_direct(Class& klass, const char* name, Fn function) {
  return NativeMethod::allow_direct_calls(define_checked<Checked...>(klass, name, function));
}

// A free function as a value (a constructor, a function of the builtin
// object), its parameters checked against Checked.
template <class... Checked, class Fn>
AnyRef make_checked_function(Fn function) {
  if constexpr (sizeof...(Checked) == 0)
    return make_native_method(native_descriptor<adapter::Free<Fn>>(), &function, sizeof function);
  else
    return make_native_method(native_descriptor<adapter::Free<Fn>, void, Checked...>(), &function, sizeof function);
}

// The NativeMethod a function value holds, to name its parameters.
inline NativeMethod* native_method_of(const Any& function) { return static_cast<NativeMethod*>(function.object()); }

// A member that reads its own arguments and gives its own results (several
// results, or arguments of any number).
using RawNative = void (*)(VMInterface& vm, const NativeCall& call);
NativeMethod* define_raw(Class& klass, const char* name, RawNative native, int params = 0, bool varargs = false);
// The same as a free-standing function value.
AnyRef make_raw_function(RawNative native, int params = 0, bool varargs = false);

// Gives two results (an iterator step: the next iterator and the value).
void return_pair(VMInterface& vm, const Any& first, const Any& second);

}  // namespace moss
