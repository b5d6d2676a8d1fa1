/*
 * Fills the builtin class with the names script code starts from: classes, free functions, the
 * standard streams and the library objects. It works in two stages. Static initialisation
 * registers the binders of the native classes and puts four set-up functions into the environment
 * hooks. Those functions do their work only when the hooks are called, and they reach their target
 * through builtin() and environment(), so an environment has to exist by then.
 */
#include "script/runtime/library/BuiltinLibrary.h"

#include <string>

#include "script/runtime/values/Arguments.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/values/ChRange.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/interp/Fiber.h"
#include "script/runtime/library/DebugBindings.h"
#include "script/runtime/library/FilesystemEntries.h"
#include "script/runtime/iter/InternedStringIter.h"
#include "script/runtime/library/Format.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/library/MathLibrary.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/peg/PegLibrary.h"
#include "script/runtime/values/Range.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/iter/StringEachIterator.h"
#include "script/runtime/interp/Thread.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/iter/ZipIter.h"

namespace moss {

namespace {

Class& builtin_class() { return *as_class(builtin()); }

// T may be a type that is only declared, such as Iterator or Iterable: it serves as the key of its
// class and no object of it is made here.
template <class T>
void name_class(const char* name) {
  builtin_class().define(name, Any(class_of_type<T>()));
}

void define_function(const char* name, const AnyRef& function) { builtin_class().define(name, function); }

template <class Fn>
void define_free(const char* name, Fn function) {
  // No types are named, so make_checked_function takes its branch without parameter checks. The
  // functions bound this way take Any and convert it themselves, as format and text do with to_s.
  define_function(name, make_checked_function(function));
}

// ---------------------------------------------------------------- builtin functions

void replace_text_map(const Any& entries, bool clear_first) {
  Map* target = as_map(text_map());
  const Map* source = as_map(entries);
  // Both maps are checked before the clear, so assigning a value that is no Map leaves the present
  // texts as they were.
  if (!target || !source) return;
  if (clear_first) target->clear();
  target->cat_assign(*source);
}
void assign_text_map(const Any& entries) { replace_text_map(entries, true); }
void append_text_map(const Any& entries) { replace_text_map(entries, false); }
AnyRef format_function(const Any& text) { return make_format(text.to_s()); }
AnyRef text_function(const Any& key) { return make_text(key.to_s()); }
AnyRef compile_function(const Any& source) { return compile(source); }
AnyRef compile_file_function(const Any& path) { return compile_file(path); }
AnyRef open_function(const Any& path, const Any& mode) { return open_file(path, mode); }
// The caller's innermost scope; the native call itself is the top frame.
AnyRef current_context() { return ScriptVM::current().capture_scope(0, 1); }

AnyRef interned_strings() {
  return AnyRef::adopt(new_object<InternedStringIter>(), class_of_type<InternedStringIter>());
}

// CompileError(message, errors): the message, a line feed, then the error
// lines joined by a tab and a line feed.
void compile_error_initialize(VMInterface& vm, const NativeCall& call) {
  // The two arguments are joined into one text first, so Exception's own initialize sees a single
  // message, as it would for other exceptions.
  if (Exception* e = as_exception(vm.call_self())) e->initialize(compile_error_message(call.args[0], call.args[1]));
  vm.return_void();
}

void fill_compile_error(Class& k) {
  NativeMethod* m = define_raw(k, "initialize", &compile_error_initialize, 2);
  // Parameters are counted from 1 while arguments are counted from 0: "message" names args[0] and
  // "errors" names args[1]. The defaults make both of them optional.
  if (m) m->param(1, "message", empty_string())->param(2, "errors", make_array());
}

// ---------------------------------------------------------------- set-up steps

void bind_builtins() {
  // The value bound to a name is the class itself. Making an object by that name goes through the
  // constructor its binder set, so a class without one cannot be made this way just because it is
  // listed here.
  name_class<Any>("Any");
  name_class<String>("String");
  name_class<Int>("Int");
  name_class<Float>("Float");
  name_class<Null>("Null");
  name_class<Undefined>("Undefined");
  name_class<Bool>("Bool");
  name_class<IntRange>("IntRange");
  name_class<FloatRange>("FloatRange");
  name_class<ChRange>("ChRange");
  name_class<Exception>("Exception");
  name_class<StandardError>("StandardError");
  name_class<RuntimeError>("RuntimeError");
  name_class<IOError>("IOError");
  name_class<EOSError>("EOSError");
  name_class<LogicError>("LogicError");
  name_class<CastError>("CastError");
  name_class<ArgumentError>("ArgumentError");
  name_class<YieldError>("YieldError");
  name_class<InstanceVariableError>("InstanceVariableError");
  name_class<UnsupportedError>("UnsupportedError");
  name_class<RedefinedError>("RedefinedError");
  name_class<AccessibilityError>("AccessibilityError");
  name_class<AssertionFailed>("AssertionFailed");
  name_class<CompileError>("CompileError");
  name_class<Array>("Array");
  name_class<Values>("Values");
  name_class<Map>("Map");
  name_class<Set>("Set");
  // The script name differs from the class symbol's name, which is "ZipIter". Calling zip(a, b)
  // runs the constructor that the class's binder set, and that collects the arguments.
  name_class<ZipIter>("zip");
  name_class<Arguments>("Arguments");
  name_class<Fun>("Fun");
  name_class<Fiber>("Fiber");
  name_class<Code>("Code");
  name_class<Frame>("Frame");
  name_class<Class>("Class");
  builtin_class().define("lib", lib_object());
  name_class<NativeMethod>("NativeMethod");
  name_class<LibObject>("Lib");
  name_class<Thread>("Thread");
  name_class<Mutex>("Mutex");
  name_class<Stream>("Stream");
  name_class<MemoryStream>("MemoryStream");
  name_class<StringStream>("StringStream");
  name_class<FileStream>("FileStream");
  name_class<Format>("Format");
  name_class<Text>("Text");
  define_free("assign_text_map", &assign_text_map);
  define_free("append_text_map", &append_text_map);
  define_free("format", &format_function);
  define_free("text", &text_function);
  // The builtin object is also a member of itself, so script code can get hold of it by name.
  builtin_class().define("builtin", builtin());
  name_class<Iterator>("Iterator");
  name_class<Iterable>("Iterable");
  define_free("current_context", &current_context);
  define_free("compile_file", &compile_file_function);
  define_free("compile", &compile_function);
  define_free("gc", &gc);
  define_free("full_gc", &full_gc);
  define_free("disable_gc", &disable_gc);
  define_free("enable_gc", &enable_gc);
  // Built by hand, not by define_free, because the method object is needed to name its second
  // parameter and give it a default: open(path) runs as open(path, "r").
  AnyRef open = make_checked_function(&open_function);
  native_method_of(open)->param(2, "mode", make_string("r"));
  define_function("open", open);
  define_free("interned_strings", &interned_strings);
}

// Needs a current environment, since env is used at once. The environment and the script names
// refer to the same three stream objects.
void open_std_streams() {
  ScriptEnvironment* env = environment();
  env->std_in = AnyRef::adopt(new_object<StdStream>(StdStream::IN), class_of_type<StdStream>());
  env->std_out = AnyRef::adopt(new_object<StdStream>(StdStream::OUT), class_of_type<StdStream>());
  env->std_err = AnyRef::adopt(new_object<StdStream>(StdStream::ERR), class_of_type<StdStream>());
  builtin_class().define("stdin", env->std_in);
  builtin_class().define("stdout", env->std_out);
  builtin_class().define("stderr", env->std_err);
}

// The math object is a singleton: prebind it before anything looks it up.
void setup_libraries() {
  // The class object itself is bound as "math", with no instance made here; filesystem and debug
  // are bound to the objects their own functions answer.
  Class* math = class_of_type<MathLibrary>();
  math->prebind();
  builtin_class().define("math", Any(math));
  builtin_class().define("filesystem", filesystem_object());
  builtin_class().define("debug", debug_object());
  peg::install_peg_library();
}

// The hook takes no argument, so this wrapper supplies the piece's name. Without a source compiler
// run_boot_piece returns at once and the environment keeps only its native members.
void run_builtin_source() { run_boot_piece("builtin"); }

}  // namespace

void install_builtin_library() {
  // The initialiser of a local static runs once, even if several threads arrive together, so a
  // program may call this again after the automatic call at start without registering anything
  // twice.
  static const bool installed = [] {
    register_value_bindings();
    register_container_bindings();
    register_frame_bindings();
    register_stream_bindings();
    register_math_library();
    register_lib_object();
    register_thread_bindings();
    register_filesystem_bindings();
    register_debug_bindings();
    peg::register_peg_library();
    register_exception_classes();
    set_class_binder<CompileError>(BINDER_0, "CompileError", &fill_compile_error);
    // Only function pointers are stored here. Nothing may touch an environment at this point,
    // because this normally runs before main, when none need exist yet.
    EnvironmentHooks& hooks = environment_hooks();
    hooks.bind_builtins = &bind_builtins;
    hooks.open_std_streams = &open_std_streams;
    hooks.setup_libraries = &setup_libraries;
    hooks.run_boot_source = &run_builtin_source;
    return true;
  }();
  (void)installed;
}

namespace {
// The comma expression runs the installation and then gives true. As a constant at namespace scope
// it is initialised at program start, so linking this object file in is enough to install the
// library.
const bool kInstalledAtStart = (install_builtin_library(), true);
}  // namespace

}  // namespace moss

// The build names this symbol as undefined so that every program linking
// the runtime keeps this file and with it the library's installation.
extern "C" void moss_builtin_library_anchor() {}
