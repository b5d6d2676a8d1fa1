#pragma once
// Native functions callable from scripts. A static descriptor names the
// adapter that converts arguments for one native signature, the classes self
// and each parameter must belong to, and the parameter count; the method
// checks the call against it, fills named and default arguments and runs the
// adapter.

#include <cstddef>
#include <cstdint>

#include "script/runtime/RefCountingBase.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/Class.h"

namespace moss {

class ClassSymbol;

// What an adapter receives: the function reference, self and the arguments
// in parameter order (checked and filled with defaults).
struct NativeCall {
  const void* function;
  const Any& self;
  const AnyRef* args;
  int arg_count;
};

using NativeThunk = void (*)(VMInterface& vm, const NativeCall& call);
// A native without parameters that only answers a value (a field getter) may
// also offer it directly: the interpreter then reads it like a field, with no
// call frame, the value written straight into the register that wants it
// (a returned 16-byte value costs a store-forwarding stall per read). It
// must not call back into scripts.
using NativeValueThunk = void (*)(const NativeCall& call, Any& out);

// Static record per native entry point. `types` has param_count + 1 entries:
// self's class first, then each parameter's; symbols of Any or Untyped (or
// null) are not checked. `direct`, when the adapter has one, runs the same
// function on arguments already checked and writes its result (undefined
// for none) into `out` without the interpreter: see NativeMethod::call_direct.
struct NativeDescriptor {
  NativeThunk thunk;
  ClassSymbol* const* types;
  std::uint8_t param_count;
  bool varargs;
  NativeValueThunk direct = nullptr;
};

inline constexpr int kMaxNativeFunctionSize = 16;  // a member-function pointer

class NativeMethod : public RefCountingBase {
 public:
  NativeMethod(const NativeDescriptor& descriptor, const void* function, std::size_t function_size,
               Tag tag = TAG_NATIVE_METHOD);
  ~NativeMethod() override;

  // Names parameter i (from 1) and gives it a default; parameters i and
  // later become optional. Returns this method for chaining.
  NativeMethod* param(int i, const Any& name, const Any& default_value);
  NativeMethod* param(int i, const char* name, const Any& default_value);

  int param_count() const { return param_count_; }
  // Parameter i (from 1) as param() named it; null outside 1..param_count().
  const NativeParam* parameter(int i) const {
    return i >= 1 && i <= param_count_ && params_ != nullptr ? &params_[i - 1] : nullptr;
  }
  // The class parameter i (from 1) must belong to; null when it is not
  // checked or i is out of range (what a listing of the natives shows).
  const Class* parameter_class(int i) const {
    return i >= 1 && i <= param_count_ && param_classes_ != nullptr ? param_classes_[i - 1] : nullptr;
  }
  int min_args() const { return min_args_; }
  int max_args() const { return max_args_; }
  // Whether the method runs this native function.
  bool runs(const void* function, std::size_t function_size) const;

  // Offers the value of a call without arguments directly (natives without
  // parameters only; others keep the general call).
  void set_value_thunk(NativeValueThunk thunk) {
    if (param_count_ == 0) value_thunk_ = thunk;
  }
  // A call on self without arguments answered directly into `out` (a
  // register: the collector finds a new object there): false, with `out`
  // untouched, when the general call must run (no direct answer, or a
  // receiver of the wrong class, whose error that call raises).
  // Inline: the interpreter's property read calls it for every native member.
  bool value_of(const Any& self, Any& out) const {
    if (value_thunk_ == nullptr) return false;
    if (self_class_ != nullptr) {
      const Base* object = self.base();
      const bool own_class = object != nullptr && object->get_class() == self_class_;
      if (!own_class && !self.is(self_class_)) return false;
    }
    answer_value(self, out);
    return true;
  }

  // Lets the interpreter call this native without a call frame (see
  // call_direct). Only for natives that neither read the interpreter's call
  // state (their frame, the call depth, the calling scope) nor need their
  // own frame below a script they run; plain operations on their self and
  // arguments. Returns this method for chaining; a null method is ignored.
  static NativeMethod* allow_direct_calls(NativeMethod* method);
  // The same, but only on a self of this class: for a native that is plain
  // on the values of its own class but may run a script on others (a member
  // that a script defined on another class), which keep the general call.
  static NativeMethod* allow_direct_calls_on(NativeMethod* method, Class* self_class);

  // A call with exactly `count` ordered arguments, no named ones, run
  // straight from the registers: false, with nothing run, when the general
  // call must take it (no direct form, another argument count, or a self or
  // argument of the wrong class, whose error that call raises). Otherwise
  // the result is in `out` (undefined for none), the pending exception set if
  // the native raised. Inline: the interpreter's sends call it for every
  // native member.
  bool call_direct(const Any& self, const Any* args, int count, Any& out) const {
    if (direct_ == nullptr || count != param_count_ || !accepts_direct_self(self)) return false;
    for (int i = 0; i < count; ++i) {
      if (param_classes_[i] != nullptr && !args[i].is(param_classes_[i])) return false;
    }
    // Registers hold uncounted values; the adapters read AnyRef arguments as
    // plain values, which share their layout.
    run_direct(NativeCall{function_, self, static_cast<const AnyRef*>(args), count}, out);
    return true;
  }

  void call(VMInterface& vm) override;
  AnyRef owner() const override { return owner_; }
  void set_owner(const Any& owner) override;
  void visit_members(int delta) override;

 protected:
  // Runs the checks and the adapter with the given self.
  void call_with_self(VMInterface& vm, const Any& self);

 private:
  // Runs the value thunk; an allocation failure becomes a script error.
  void answer_value(const Any& self, Any& out) const;
  // Runs the direct thunk; an allocation failure becomes a script error
  // and leaves `out` untouched.
  void run_direct(const NativeCall& call, Any& out) const;
  bool accepts_direct_self(const Any& self) const {
    if (direct_self_class_ == nullptr) return true;
    const Base* object = self.base();
    return (object != nullptr && object->get_class() == direct_self_class_) || self.is(direct_self_class_);
  }

  AnyRef owner_;
  NativeThunk thunk_;
  NativeValueThunk value_thunk_ = nullptr;
  // The descriptor's direct thunk, once allowed (allow_direct_calls).
  NativeValueThunk direct_ = nullptr;
  NativeValueThunk direct_offered_ = nullptr;
  // The class a self must belong to for a direct call: self_class_, or a
  // narrower one (allow_direct_calls_on).
  Class* direct_self_class_ = nullptr;
  unsigned char function_[kMaxNativeFunctionSize] = {};
  Class* self_class_ = nullptr;
  Class** param_classes_ = nullptr;
  NativeParam* params_ = nullptr;
  std::uint8_t param_count_;
  std::uint8_t min_args_;
  std::uint8_t max_args_;
};

// A NativeMethod with a bound self (tag 13).
class NativeFun : public NativeMethod {
 public:
  NativeFun(const NativeDescriptor& descriptor, const void* function, std::size_t function_size,
            const Any& self);
  ~NativeFun() override = default;
  void call(VMInterface& vm) override;
  void visit_members(int delta) override;

 private:
  AnyRef bound_self_;
};

AnyRef make_native_method(const NativeDescriptor& descriptor, const void* function, std::size_t function_size);
AnyRef make_native_fun(const NativeDescriptor& descriptor, const void* function, std::size_t function_size,
                       const Any& self);

}  // namespace moss
