#pragma once
// What the object model needs of an interpreter: the pending exception, the
// call being answered (arguments, self, results) and the sequence by which
// native code calls script code. The interpreter (ScriptVM) implements it.

#include "script/runtime/values/Any.h"

namespace moss {

// The exception classes runtime errors are raised as.
enum class ErrorKind {
  StandardError,
  RuntimeError,
  IOError,
  EOSError,
  LogicError,
  CastError,
  ArgumentError,
  YieldError,
  InstanceVariableError,
  UnsupportedError,
  RedefinedError,
  AccessibilityError,
  AssertionFailed,
  CompileError,
};

// A named parameter of a native method and the value it takes when no
// argument is given for it.
struct NativeParam {
  AnyRef name;
  AnyRef default_value = undefined_value();
};

class VMInterface {
 public:
  virtual ~VMInterface() = default;

  // ---- pending exception ----
  virtual bool has_pending_exception() const = 0;
  // Makes an exception of the kind's class with the message (a String) and
  // sets it pending, unless one is pending already.
  virtual void raise_error(ErrorKind kind, const Any& message) = 0;

  // ---- the call being answered ----
  virtual int ordered_arg_count() const = 0;
  virtual int named_arg_count() const = 0;
  virtual const Any& arg(int i) const = 0;
  virtual const Any& named_arg_name(int i) const = 0;
  virtual const Any& named_arg_value(int i) const = 0;
  // Parameters from the ordered count up to `count` - 1 take the named
  // argument whose name is raw-equal to theirs, else their default; the
  // values go to out[ordered count] on. They are written apart from the
  // argument registers, where the named pairs still lie.
  void bind_native_params(const NativeParam* params, int count, AnyRef* out) const;
  virtual const Any& call_self() const = 0;
  virtual void set_call_self(const Any& self) = 0;
  // Whether the callee has given its results (or declared it gives none).
  virtual bool call_answered() const = 0;
  virtual void return_value(const Any& value) = 0;
  virtual void return_void() = 0;

  // ---- native code calling script code ----
  // setup_call, push_arg/push_named_arg, invoke (Any::invoke or
  // invoke_member), result, cleanup_call; then take the pending exception.
  virtual void setup_call(int results_wanted, const Any& self) = 0;
  virtual void push_arg(const Any& value) = 0;
  virtual void push_named_arg(const Any& name, const Any& value) = 0;
  // Result i the callee gave to the current call (after invoke).
  virtual AnyRef result(int i) = 0;
  virtual void cleanup_call() = 0;

  // ---- native recursion ----
  // Native code recursing through script values without running scripts
  // (printing nested containers) counts its levels: false, with a script
  // error pending, past the interpreter's depth limit.
  virtual bool enter_native_level() { return true; }
  virtual void leave_native_level() {}
};

}  // namespace moss
