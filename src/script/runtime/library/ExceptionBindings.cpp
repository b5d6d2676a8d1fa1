// The exception classes: Exception with its methods, and the error classes
// the runtime raises, each inheriting StandardError (which, with
// AssertionFailed, inherits Exception).

#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/Exception.h"

namespace moss {

namespace {

// Binds the script-visible exception classes. Exception gets a constructor and its methods here,
// each forwarding to the native object behind the receiver, while the error classes only get a
// superclass and take their behaviour from it. Registration just stores binder callbacks by type,
// and a static initializer at the end of the file triggers it during program start.
AnyRef exception_new(const Any& message) { return make_exception(class_of_type<Exception>(), message); }

void exception_initialize(const Any& self, const Any& message) { as_exception(self)->initialize(message); }
AnyRef exception_to_s(const Any& self) { return as_exception(self)->to_s(); }
AnyRef exception_message(const Any& self) { return as_exception(self)->message(); }
// Hands out the result of calling "each" on the stored backtrace, not the container itself.
AnyRef exception_backtrace(const Any& self) {
  return as_exception(self)->backtrace().call_method(make_interned("each"));
}
void exception_append_backtrace(const Any& self, const Any& file, int line, const Any& function_name) {
  as_exception(self)->append_backtrace(file, line, function_name);
}

// The constructor's one argument is declared String and falls back to the empty string when a
// script leaves the message out.
void prebind_exception(Class& k) {
  AnyRef ctor = make_checked_function<String>(&exception_new);
  native_method_of(ctor)->param(1, "message", empty_string());
  k.set_constructor(ctor);
}

void fill_exception(Class& k) {
  // Repeats the constructor's default, since initialize can be called on its own; here the message
  // is declared Any.
  define_checked<Exception, Any>(k, "initialize", &exception_initialize)->param(1, "message", empty_string());
  define_checked<Exception>(k, "to_s", &exception_to_s);
  define_checked<Exception>(k, "message", &exception_message);
  define_checked<Exception>(k, "backtrace", &exception_backtrace);
  define_checked<Exception, Any, Int, Any>(k, "append_backtrace", &exception_append_backtrace);
}

// Error classes are script-inheritable: not native, below Super.
template <class Super>
void prebind_error(Class& k) {
  k.clear_flag(kClassNative);
  k.add_superclass(class_of_type<Super>());
}

// Shorthand for errors placed directly below StandardError. They get no member binder, so message,
// backtrace and the rest reach them through StandardError from Exception.
template <class T>
void name_error(const char* name) {
  set_class_binder<T>(BINDER_A, name, &prebind_error<StandardError>);
}

}  // namespace

// Guarded by a static, so an explicit call after the one made at program start does nothing.
void register_exception_classes() {
  static const bool registered = [] {
    set_class_binder<Exception>(BINDER_A, "Exception", &prebind_exception);
    set_class_binder<Exception>(BINDER_0, "Exception", &fill_exception);
    set_class_binder<StandardError>(BINDER_A, "StandardError", &prebind_error<Exception>);
    // AssertionFailed is a sibling of StandardError, so code that selects StandardError does not
    // cover it.
    set_class_binder<AssertionFailed>(BINDER_A, "AssertionFailed", &prebind_error<Exception>);
    name_error<RuntimeError>("RuntimeError");
    name_error<IOError>("IOError");
    name_error<EOSError>("EOSError");
    name_error<LogicError>("LogicError");
    name_error<CastError>("CastError");
    name_error<ArgumentError>("ArgumentError");
    name_error<YieldError>("YieldError");
    name_error<InstanceVariableError>("InstanceVariableError");
    name_error<UnsupportedError>("UnsupportedError");
    name_error<RedefinedError>("RedefinedError");
    name_error<AccessibilityError>("AccessibilityError");
    name_error<CompileError>("CompileError");
    return true;
  }();
  (void)registered;
}

namespace {
// Before any environment exists, so that every environment names the classes.
const bool kRegisteredAtStart = (register_exception_classes(), true);
}  // namespace

}  // namespace moss
