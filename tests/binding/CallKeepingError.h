#pragma once
// Calls a script value as the binding does, but hands the raised error to the
// test instead of printing it: tests look at what a script raised.

#include <initializer_list>

#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/Any.h"

namespace YMB::Testing {

inline moss::AnyRef CallKeepingError(const moss::Any& callee, std::initializer_list<moss::AnyRef> arguments,
                                     moss::AnyRef& error) {
  moss::ScriptCall call(moss::ScriptVM::current(), 1);
  for (const moss::AnyRef& argument : arguments) call.arg(argument);
  call.invoke(callee);
  moss::AnyRef result = call.result(0);
  error = call.take_exception();
  return error.is_true() ? moss::AnyRef() : result;
}

}  // namespace YMB::Testing
