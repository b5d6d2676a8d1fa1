// The builtin "debug" object (enable, disable and the hook slots) and the
// members of the HookInfo record handed to hooks.

#include "script/runtime/library/DebugBindings.h"

#include "script/runtime/interp/DebugState.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/objects/Frame.h"

namespace moss {

namespace {

// Exposes the interpreter's debug state to scripts. The functions of the debug object ignore their
// receiver and go straight to debug::state(), so a hook stored by one call is what a later call
// reads back. The HookInfo members work on the record passed as receiver instead, which info()
// unwraps. Members are attached by binder callbacks, so register_debug_bindings has to install
// these before either class is bound. DebugFunctions is never defined: it is a tag type that keys
// the debug object's class.
struct DebugFunctions;

void enable(const Any&) { debug::state().enable(); }
void disable(const Any&) { debug::state().disable(); }
bool is_enabled(const Any&) { return debug::state().is_enabled(); }

// The slot is a template argument, not a parameter, so that every hook gets a plain function of
// its own whose address define_checked can take.
template <int Slot>
AnyRef hook(const Any&) { return debug::state().hook(Slot); }
template <int Slot>
void set_hook(const Any&, const Any& value) { debug::state().set_hook(Slot, value); }

debug::HookInfo* info(const Any& self) { return debug::as_hook_info(self); }
// Shallow copy: the fields are assigned one by one, so the clone refers to the same exception and
// frame as the original. A field added to HookInfo has to be added here too, or clones lose it.
AnyRef info_clone(const Any& self) {
  AnyRef copy = AnyRef::adopt(new_object<debug::HookInfo>(), class_of_type<debug::HookInfo>());
  debug::HookInfo* from = info(self);
  debug::HookInfo* to = info(copy);
  // If either conversion gives null, the new record is returned as constructed.
  if (from && to) {
    to->kind = from->kind;
    to->line = from->line;
    to->file_name = from->file_name;
    to->function_name = from->function_name;
    to->exception = from->exception;
    to->variables_frame = from->variables_frame;
    to->vm = from->vm;
  }
  return copy;
}
int info_kind(const Any& self) { return info(self)->kind; }
int info_line(const Any& self) { return info(self)->line; }
AnyRef info_fun_name(const Any& self) { return info(self)->function_name; }
AnyRef info_file_name(const Any& self) { return info(self)->file_name; }
AnyRef info_exception(const Any& self) { return info(self)->exception; }
AnyRef info_variables_frame(const Any& self) { return info(self)->variables_frame; }
// Stores the number as given; it is not limited to the constants 1 to 4 defined on the class.
void info_set_kind(const Any& self, int v) { info(self)->kind = v; }
void info_set_line(const Any& self, int v) { info(self)->line = v; }
void info_set_fun_name(const Any& self, const Any& v) { info(self)->function_name = v; }
void info_set_file_name(const Any& self, const Any& v) { info(self)->file_name = v; }
void info_set_exception(const Any& self, const Any& v) { info(self)->exception = v; }
void info_set_variables_frame(const Any& self, const Any& v) { info(self)->variables_frame = v; }

void fill_debug(Class& k) {
  define_checked(k, "enable", &enable);
  define_checked(k, "disable", &disable);
  define_checked(k, "is_enabled", &is_enabled);
  define_checked(k, "breakpoint_hook", &hook<debug::HOOK_BREAKPOINT>);
  define_checked(k, "call_hook", &hook<debug::HOOK_CALL>);
  define_checked(k, "return_hook", &hook<debug::HOOK_RETURN>);
  define_checked(k, "throw_hook", &hook<debug::HOOK_THROW>);
  define_checked(k, "set_breakpoint_hook", &set_hook<debug::HOOK_BREAKPOINT>);
  define_checked(k, "set_call_hook", &set_hook<debug::HOOK_CALL>);
  define_checked(k, "set_return_hook", &set_hook<debug::HOOK_RETURN>);
  define_checked(k, "set_throw_hook", &set_hook<debug::HOOK_THROW>);
}

void fill_hook_info(Class& k) {
  using debug::HookInfo;
  define_checked<HookInfo>(k, "clone", &info_clone);
  define_checked<HookInfo>(k, "kind", &info_kind);
  define_checked<HookInfo>(k, "line", &info_line);
  define_checked<HookInfo>(k, "fun_name", &info_fun_name);
  define_checked<HookInfo>(k, "file_name", &info_file_name);
  define_checked<HookInfo>(k, "exception", &info_exception);
  define_checked<HookInfo>(k, "variables_frame", &info_variables_frame);
  // The template arguments after HookInfo list the parameter types of the setter, in order.
  define_checked<HookInfo, Int>(k, "set_kind", &info_set_kind);
  define_checked<HookInfo, Int>(k, "set_line", &info_set_line);
  define_checked<HookInfo, String>(k, "set_fun_name", &info_set_fun_name);
  define_checked<HookInfo, String>(k, "set_file_name", &info_set_file_name);
  define_checked<HookInfo, Any>(k, "set_exception", &info_set_exception);
  define_checked<HookInfo, Frame>(k, "set_variables_frame", &info_set_variables_frame);
  // Literal numbers that scripts compare with kind(); they must stay equal to what the code
  // filling in HookInfo::kind writes.
  k.define("LINE", Any(1));
  k.define("CALL", Any(2));
  k.define("RETURN", Any(3));
  k.define("THROW", Any(4));
}

}  // namespace

// The class itself is the object handed out, and it is prebound first so that scripts never
// receive it unprepared.
AnyRef debug_object() {
  Class* d = class_of_type<DebugFunctions>();
  d->prebind();
  return AnyRef(Any(d));
}

// The static initializer runs the lambda once; further calls change nothing.
void register_debug_bindings() {
  static const bool registered = [] {
    set_class_binder<DebugFunctions>(BINDER_A, "debug::Debug", +[](Class& k) { k.make_singleton(); });
    set_class_binder<DebugFunctions>(BINDER_0, "debug::Debug", &fill_debug);
    // This stage runs the boot piece "debug" rather than defining native members.
    set_class_binder<DebugFunctions>(BINDER_1, "debug::Debug", +[](Class&) { run_boot_piece("debug"); });
    set_class_binder<debug::HookInfo>(BINDER_0, "debug::HookInfo", &fill_hook_info);
    return true;
  }();
  (void)registered;
}

}  // namespace moss
