#pragma once
// What the object model needs of an interpreter: the pending exception, the
// call being answered (arguments, self, results) and the sequence by which
// native code calls script code. The interpreter (ScriptVM) implements it.

#include "script/runtime/Any.h"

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
};

}  // namespace moss
