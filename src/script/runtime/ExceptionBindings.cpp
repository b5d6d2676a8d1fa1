// The exception classes: Exception with its methods, and the error classes
// the runtime raises, each inheriting StandardError (which, with
// AssertionFailed, inherits Exception).

#include "script/runtime/Array.h"
#include "script/runtime/Class.h"
#include "script/runtime/ClassRegistry.h"
#include "script/runtime/Exception.h"
#include "script/runtime/NativeAdapters.h"
#include "script/runtime/ScriptVM.h"
#include "script/runtime/String.h"

namespace moss {

namespace {

// The first positional argument wins; without one, the message is looked up as the named argument
// "message", with the empty string passed along for that lookup. A receiver that is not an
// Exception is left untouched, and the call still returns void.
void exception_initialize(VMInterface& vm) {
  if (Exception* e = as_exception(vm.call_self())) {
    ScriptVM& svm = static_cast<ScriptVM&>(vm);
    e->initialize(vm.ordered_arg_count() > 0 ? vm.arg(0) : svm.named_arg(make_interned("message"), empty_string()));
  }
  vm.return_void();
}

// A receiver that is not an Exception yields the empty string, not an error; exception_message
// does the same.
AnyRef exception_to_s(const Any& self) {
  Exception* e = as_exception(self);
  return e ? e->to_s() : AnyRef(empty_string());
}

AnyRef exception_message(const Any& self) {
  Exception* e = as_exception(self);
  return e ? e->message() : AnyRef(empty_string());
}

// Hands back the result of calling "each" on the backtrace, not the backtrace object itself. A
// receiver that is not an Exception gives a null reference.
AnyRef exception_backtrace(const Any& self) {
  Exception* e = as_exception(self);
  return e ? e->backtrace().call_method(make_interned("each")) : AnyRef();
}

void exception_append_backtrace(const Any& self, const Any& file, int line, const Any& function_name) {
  if (Exception* e = as_exception(self)) e->append_backtrace(file, line, function_name);
}

// The new object starts with an empty message; exception_initialize puts the real text in.
void make_exception_instance(VMInterface& vm, const NativeCall&) {
  AnyRef value = make_exception(class_of_type<Exception>(), empty_string());
  vm.return_value(value);
}

class ExceptionPrebind : public BindBase {
 public:
  void bind(Class& klass) override {
    // Static, so one descriptor serves each bind call and lives until the program exits.
    static const NativeDescriptor constructor{&make_exception_instance, nullptr, 0, true};
    AnyRef ctor = AnyRef::adopt(new_object<NativeMethod>(constructor, nullptr, 0));
    klass.set_constructor(ctor);
  }
};

// Only initialize reads its arguments from the interpreter itself, so it is defined through a raw
// descriptor; the other methods are plain functions over values that define_native_value_method
// wraps.
class ExceptionMembers : public BindBase {
 public:
  void bind(Class& klass) override {
    // The lambda captures nothing, so it converts to the plain function pointer the descriptor
    // holds; it exists to drop the NativeCall parameter.
    static const NativeDescriptor initialize{[](VMInterface& vm, const NativeCall&) { exception_initialize(vm); },
                                             nullptr, 0, true};
    klass.define_native_method("initialize", initialize, nullptr, 0);
    define_native_value_method(klass, "to_s", &exception_to_s);
    define_native_value_method(klass, "message", &exception_message);
    define_native_value_method(klass, "backtrace", &exception_backtrace);
    define_native_value_method(klass, "append_backtrace", &exception_append_backtrace);
  }
};

// Error classes are script-inheritable: not native, below StandardError.
template <class Super>
class ErrorPrebind : public BindBase {
 public:
  // The parent comes from the template argument: ErrorPrebind<StandardError> bound to IOError
  // gives the chain IOError, StandardError, Exception.
  void bind(Class& klass) override {
    klass.clear_flag(kClassNative);
    klass.add_superclass(class_of_type<Super>());
  }
};

// The class symbols are given the addresses of these binders, so they must live as long as the
// symbols do. One ErrorPrebind object can serve many classes because bind receives the class to
// work on as its argument.
ExceptionPrebind exception_prebind;
ExceptionMembers exception_members;
ErrorPrebind<Exception> below_exception;
ErrorPrebind<StandardError> below_standard_error;

// Fills slot A only: an error class gets no member binder of its own and relies on its superclass
// chain for to_s, message and the rest.
template <class T>
void name_error(const char* name, BindBase* binder) {
  class_symbol<T>().set_binder(binder, BINDER_A, name);
}

}  // namespace

void register_exception_classes() {
  // The initialiser of a function-local static runs once, even with several threads calling, so
  // repeated calls register nothing twice.
  static const bool registered = [] {
  // Exception uses two slots: A for the constructor and 0 for the methods.
  class_symbol<Exception>().set_binder(&exception_prebind, BINDER_A, "Exception");
  class_symbol<Exception>().set_binder(&exception_members, BINDER_0, "Exception");
  name_error<StandardError>("StandardError", &below_exception);
  name_error<AssertionFailed>("AssertionFailed", &below_exception);
  name_error<RuntimeError>("RuntimeError", &below_standard_error);
  name_error<IOError>("IOError", &below_standard_error);
  name_error<EOSError>("EOSError", &below_standard_error);
  name_error<LogicError>("LogicError", &below_standard_error);
  name_error<CastError>("CastError", &below_standard_error);
  name_error<ArgumentError>("ArgumentError", &below_standard_error);
  name_error<YieldError>("YieldError", &below_standard_error);
  name_error<InstanceVariableError>("InstanceVariableError", &below_standard_error);
  name_error<UnsupportedError>("UnsupportedError", &below_standard_error);
  name_error<RedefinedError>("RedefinedError", &below_standard_error);
  name_error<AccessibilityError>("AccessibilityError", &below_standard_error);
  name_error<CompileError>("CompileError", &below_standard_error);
  return true;
  }();
  (void)registered;
}

namespace {
// Before any environment exists, so that every environment names the classes.
const bool kRegisteredAtStart = (register_exception_classes(), true);
}  // namespace

}  // namespace moss
