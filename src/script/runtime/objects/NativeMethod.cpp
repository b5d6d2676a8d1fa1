/*
 * Wraps a native function as a script callable and checks each interpreted call before running it.
 * The constructor copies the function's bytes and resolves the classes to check; param() then adds
 * names and defaults. A call passes the count check, the self check, argument binding and the
 * parameter checks in that order, then reaches the adapter's thunk. Direct calls skip all of this
 * and must be allowed per method. Running out of memory in a native becomes a script error here
 * instead of unwinding into the interpreter.
 */
#include "script/runtime/objects/NativeMethod.h"

#include <cstring>
#include <memory>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/Errors.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

// The class a parameter must belong to; null when it is not checked.
Class* checked_class(ClassSymbol* symbol) {
  if (!symbol) return nullptr;
  Class* c = bound_class(*symbol);
  // These two classes accept any value, so the check is dropped rather than run on each call.
  if (c == class_of_type<Any>() || c == class_of_type<Untyped>()) return nullptr;
  return c;
}

// Number 0 stands for self; parameters count from 1.
void raise_type_error(const Any& method, int number, Class* required, const Any& value) {
  Class* given = value.class_of();
  raise_error(ErrorKind::ArgumentError, "MRE1001",
              {{"object", method.object_name()},
               {"no", Any(number)},
               {"required", Any(required)},
               {"type", given ? Any(given) : null_value()}});
}

}  // namespace

NativeMethod::NativeMethod(const NativeDescriptor& descriptor, const void* function, std::size_t function_size,
                           Tag tag)
    : RefCountingBase(tag), thunk_(descriptor.thunk), direct_offered_(descriptor.direct),
      param_count_(descriptor.param_count) {
  if (descriptor.varargs) {
    min_args_ = 0;
    max_args_ = 255;
  } else {
    min_args_ = max_args_ = param_count_;
  }
  // The bytes of the pointer are stored, not a converted pointer, because member-function pointers
  // differ in size and type from plain ones. The adapter copies them back into the exact type.
  if (function && function_size > 0)
    std::memcpy(function_, function, function_size < sizeof function_ ? function_size : sizeof function_);
  // Entry 0 of the descriptor's types is self, so parameter i is checked against entry i + 1.
  self_class_ = checked_class(descriptor.types ? descriptor.types[0] : nullptr);
  if (param_count_ > 0) {
    param_classes_ = static_cast<Class**>(object_alloc(param_count_ * sizeof(Class*)));
    params_ = static_cast<NativeParam*>(object_alloc(param_count_ * sizeof(NativeParam)));
    for (int i = 0; i < param_count_; ++i) {
      param_classes_[i] = checked_class(descriptor.types ? descriptor.types[i + 1] : nullptr);
      // object_alloc gives raw memory, so each parameter is constructed in place and the
      // destructor must destroy it the same way.
      new (&params_[i]) NativeParam();
    }
  }
}

bool NativeMethod::runs(const void* function, std::size_t function_size) const {
  // The size test comes first: it keeps the comparison inside the stored bytes.
  return function_size <= sizeof function_ && std::memcmp(function_, function, function_size) == 0;
}

NativeMethod::~NativeMethod() {
  if (param_count_ > 0) {
    for (int i = 0; i < param_count_; ++i) params_[i].~NativeParam();
    object_free(params_, param_count_ * sizeof(NativeParam));
    object_free(param_classes_, param_count_ * sizeof(Class*));
  }
}

// Parameters count from 1, and an index out of range is ignored. Describing one makes it and those
// after it optional for the count check: with three parameters, param(2, ...) leaves a minimum of
// 1 and a maximum of 3. The method itself is returned so that calls can be chained.
NativeMethod* NativeMethod::param(int i, const Any& name, const Any& default_value) {
  if (i < 1 || i > param_count_) return this;
  params_[i - 1].name = to_interned(name);
  params_[i - 1].default_value = default_value;
  if (i - 1 < min_args_) min_args_ = static_cast<std::uint8_t>(i - 1);
  return this;
}

NativeMethod* NativeMethod::param(int i, const char* name, const Any& default_value) {
  // Holds a reference to the default while the name is being interned.
  AnyRef held = default_value;
  return param(i, make_interned(name), held);
}

void NativeMethod::call(VMInterface& vm) { call_with_self(vm, vm.call_self()); }

void NativeMethod::answer_value(const Any& self, Any& out) const {
  try {
    // The thunk gets no argument array, so it must not read arguments.
    value_thunk_(NativeCall{function_, self, nullptr, 0}, out);
  } catch (const AllocationFailure&) {
    raise_error_text(ErrorKind::RuntimeError, "out of memory");
    out = null_value();
  }
}

// Publishes the direct form offered by the descriptor, which may be null, together with the self
// class a direct call has to match. A null method passes through, so a definition's result can be
// handed in unchecked.
NativeMethod* NativeMethod::allow_direct_calls(NativeMethod* method) {
  // A variadic native reads its extra arguments from the interpreter.
  if (method && method->max_args_ == method->param_count_) {
    method->direct_ = method->direct_offered_;
    method->direct_self_class_ = method->self_class_;
  }
  return method;
}

NativeMethod* NativeMethod::allow_direct_calls_on(NativeMethod* method, Class* self_class) {
  allow_direct_calls(method);
  // Set after allow_direct_calls, which would otherwise overwrite it with the method's own self
  // class.
  if (method) method->direct_self_class_ = self_class;
  return method;
}

// Checks neither self nor arguments; the caller must have done so. If the native runs out of
// memory, the adapter has not written out yet, so it keeps its earlier value.
void NativeMethod::run_direct(const NativeCall& call, Any& out) const {
  try {
    direct_offered_(call, out);
  } catch (const AllocationFailure&) {
    raise_error_text(ErrorKind::RuntimeError, "out of memory");
  }
}

void NativeMethod::call_with_self(VMInterface& vm, const Any& self_value) {
  // The native may drop the last outside reference to this method or to self, so both are held
  // until the call ends.
  AnyRef keep = Any(this);
  AnyRef self = self_value;
  const int n = vm.ordered_arg_count();
  // Raising an error returns here normally, so each failed check has to leave the function itself.
  if (n < min_args_ || n > max_args_) {
    if (min_args_ == 0 && max_args_ == 0) {
      raise_error(ErrorKind::ArgumentError, "MRE1007", {{"object", keep.object_name()}, {"value", Any(n)}});
    } else {
      raise_error(ErrorKind::ArgumentError, "MRE1006",
                  {{"object", keep.object_name()},
                   {"min", Any(static_cast<int>(min_args_))},
                   {"max", Any(static_cast<int>(max_args_))},
                   {"value", Any(n)}});
    }
    return;
  }
  if (self_class_ && !self.is(self_class_)) {
    raise_type_error(keep, 0, self_class_, self);
    return;
  }
  // Natives without parameters (the script objects' getters among them) have
  // nothing to gather, bind or check: their thunks never read an argument.
  if (param_count_ == 0 && n == 0) {
    NativeCall call{function_, self, nullptr, 0};
    try {
      thunk_(vm, call);
    } catch (const AllocationFailure&) {
      raise_error_text(ErrorKind::RuntimeError, "out of memory");
    }
    return;
  }
  // Every argument is gathered before anything is bound, so a named
  // argument can never be overwritten by the binding of another.
  const int count = n > param_count_ ? n : param_count_;
  // Most natives take few arguments: no allocation for them, and only the
  // slots the call uses are made and released.
  constexpr int kInlineArgs = 8;
  alignas(AnyRef) unsigned char inline_storage[kInlineArgs * sizeof(AnyRef)];
  std::vector<AnyRef> heap_args;
  AnyRef* args;
  if (count > kInlineArgs) {
    heap_args.resize(static_cast<std::size_t>(count));
    args = heap_args.data();
  } else {
    // The construct call returns the end of the range; subtracting count leads back to the first
    // slot.
    args = std::uninitialized_value_construct_n(reinterpret_cast<AnyRef*>(inline_storage), count) - count;
  }
  // Destroys the inline slots on every way out, including a failed type check. For heap arguments
  // it is given nothing to do, since the vector owns them.
  struct InlineArgs {
    AnyRef* first;
    int count;
    ~InlineArgs() { std::destroy_n(first, count); }
  } inline_args{count > kInlineArgs ? nullptr : args, count > kInlineArgs ? 0 : count};
  for (int i = 0; i < n; ++i) args[i] = vm.arg(i);
  vm.bind_native_params(params_, param_count_, args);
  // Checking after binding covers the values binding supplied as well. Extra variadic arguments
  // lie past param_count_ and are not checked.
  for (int i = 0; i < param_count_; ++i) {
    if (param_classes_[i] && !args[i].is(param_classes_[i])) {
      raise_type_error(keep, i + 1, param_classes_[i], args[i]);
      return;
    }
  }
  NativeCall call{function_, self, args, count};
  try {
    thunk_(vm, call);
  } catch (const AllocationFailure&) {
    raise_error_text(ErrorKind::RuntimeError, "out of memory");
  }
}

void NativeMethod::set_owner(const Any& owner) { offer_owner(owner_, owner); }

// Visits the counted references this object holds. The class pointers are raw and uncounted, so
// they are left out; a new counted field has to be added here.
void NativeMethod::visit_members(int delta) {
  owner_.visit(delta);
  for (int i = 0; i < param_count_; ++i) {
    params_[i].name.visit(delta);
    params_[i].default_value.visit(delta);
  }
}

NativeFun::NativeFun(const NativeDescriptor& descriptor, const void* function, std::size_t function_size,
                     const Any& self)
    : NativeMethod(descriptor, function, function_size, TAG_NATIVE_FUN), bound_self_(self) {}

void NativeFun::call(VMInterface& vm) {
  // The bound self replaces the caller's, in the interpreter too, so a native that asks the
  // interpreter for self sees the same object. The local copy keeps it alive during the call.
  AnyRef self = bound_self_;
  vm.set_call_self(self);
  call_with_self(vm, self);
}

void NativeFun::visit_members(int delta) {
  NativeMethod::visit_members(delta);
  bound_self_.visit(delta);
}

AnyRef make_native_method(const NativeDescriptor& descriptor, const void* function, std::size_t function_size) {
  return AnyRef::adopt(new_object<NativeMethod>(descriptor, function, function_size));
}

AnyRef make_native_fun(const NativeDescriptor& descriptor, const void* function, std::size_t function_size,
                       const Any& self) {
  return AnyRef::adopt(new_object<NativeFun>(descriptor, function, function_size, self));
}

}  // namespace moss
