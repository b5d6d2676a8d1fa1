/*
 * Implements a class that fills in its missing string-named members by running modules found along
 * a list of paths. A lookup first tries the ordinary class members; on a miss it loads and calls
 * one module after another until one gives a value, defines that value as a public member and
 * looks it up again, so later lookups find it without loading. The set-up hook builds the shared
 * instance as a singleton with one starting path, while script-made instances start with none.
 */
#include "script/runtime/library/LibObject.h"

#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

LibObject::LibObject(const Any& name) : Class(name), load_path_(make_array()) {}

// Values that are not Strings are ignored, so lookup_member can read each entry as text.
void LibObject::append_load_path(const Any& path) {
  if (path.is_string()) as_array(load_path_)->push_back(path);
}

AnyRef LibObject::lookup_member(const Any& primary, const Any& secondary, bool search_ancestors, int* accessibility,
                                bool* do_not_cache) {
  AnyRef hit = Class::lookup_member(primary, secondary, search_ancestors, accessibility, do_not_cache);
  if (!hit.is_undefined() || !primary.is_string()) return hit;
  // Holds a reference to this object while module code runs, since that code could drop the
  // others.
  AnyRef keep = Any(this);
  // The loop walks a copy: a module may append paths while it runs, and those count from the next
  // lookup on.
  AnyRef paths = as_array(load_path_)->clone();
  ScriptVM& vm = ScriptVM::current();
  for (int i = 0; i < as_array(paths)->size(); ++i) {
    std::string module(string_view_of(as_array(paths)->at(i)));
    module += "/";
    module += string_view_of(primary);
    AnyRef code = load_module(make_string(module));
    if (!code.is_true()) {
      AnyRef exception = vm.take_exception();
      // A module that does not compile stops the search with its error pending again. Other load
      // failures are dropped and the next path is tried.
      if (exception.is(class_of_type<CompileError>())) {
        vm.set_pending_exception(exception);
        return AnyRef(undefined_value());
      }
      continue;
    }
    AnyRef value = code.call();
    // A module that raises also ends the search; its exception is discarded and a plain lookup
    // decides the answer.
    if (vm.has_pending_exception()) {
      vm.take_exception();
      return Class::lookup_member(primary, secondary, search_ancestors, accessibility, do_not_cache);
    }
    if (value.is_undefined()) continue;
    define(primary, value, secondary, KIND_PUBLIC);
    // Looking the new member up again, instead of returning value, lets the base class fill
    // accessibility and the cache flag as for an ordinary hit.
    return Class::lookup_member(primary, secondary, search_ancestors, accessibility, do_not_cache);
  }
  // A miss must not be cached, as a path or module may appear later.
  if (do_not_cache) *do_not_cache = true;
  return AnyRef(undefined_value());
}

void LibObject::visit_members(int delta) {
  Class::visit_members(delta);
  load_path_.visit(delta);
}

LibObject* lib_library() { return dynamic_cast<LibObject*>(lib_object().base()); }

namespace {

AnyRef make_lib() {
  AnyRef lib = AnyRef::adopt(new_object<LibObject>(make_string("lib")), class_of_type<LibObject>());
  auto* made = static_cast<LibObject*>(lib.base());
  // Scripts send to lib itself: as a singleton it is its own class, and it
  // keeps the Lib members through its superclass.
  made->make_singleton();
  made->add_superclass(class_of_type<LibObject>());
  made->append_load_path(make_string("."));
  return lib;
}

void lib_append_load_path(const Any& self, const Any& path) {
  if (auto* lib = dynamic_cast<LibObject*>(self.base())) lib->append_load_path(path);
}

void lib_new(VMInterface& vm, const NativeCall&) {
  vm.return_value(AnyRef::adopt(new_object<LibObject>(empty_string()), class_of_type<LibObject>()));
}

}  // namespace

void register_lib_object() {
  static const bool registered = [] {
    set_class_binder<LibObject>(BINDER_A, "Lib", +[](Class& k) {
      k.add_superclass(class_of_type<Class>());
      k.set_constructor(make_raw_function(&lib_new));
    });
    set_class_binder<LibObject>(BINDER_0, "Lib", +[](Class& k) {
      define_checked<LibObject, String>(k, "append_load_path", &lib_append_load_path);
    });
    environment_hooks().make_lib = &make_lib;
    return true;
  }();
  (void)registered;
}

}  // namespace moss
