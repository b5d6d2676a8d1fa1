#include "binding/GameLibrary.h"

#include "binding/ScriptLoader.h"
#include "binding/ScriptManager.h"
#include "script/runtime/BuiltinBinding.h"
#include "script/runtime/Environment.h"
#include "script/runtime/LibObject.h"
#include "script/runtime/String.h"

namespace YMB {

namespace ScriptLibrary {

moss::AnyRef MakeNamespace(const char* name) {
  return moss::AnyRef::adopt(moss::new_object<moss::Class>(moss::make_string(name)),
                             moss::class_of_type<moss::Class>());
}

moss::Class& AsClass(const moss::Any& space) { return *static_cast<moss::Class*>(space.base()); }

void DefineInLib(const char* name, const moss::Any& value) { moss::lib_library()->define(name, value); }

}  // namespace ScriptLibrary

namespace {

moss::AnyRef ImportScript(const moss::Any& name) { return Script::LoadScript(moss::string_view_of(name), false); }

float DebugInfo(int) { return 0.0f; }
void DebugSetInfo(int, float) {}
void DebugAssert(const moss::Any&) {}
void Breakpoint() {}

void DefineScriptFunctions(moss::Class& ymb) {
  ymb.define("import", moss::make_checked_function<moss::String>(&ImportScript));
}

void DefineDebugFunctions(moss::Class& debug) {
  debug.define("info", moss::make_checked_function<moss::Int>(&DebugInfo));
  debug.define("set_info", moss::make_checked_function<moss::Int, moss::Float>(&DebugSetInfo));
  debug.define("moss_assert", moss::make_checked_function<moss::Bool>(&DebugAssert));
}

}  // namespace

namespace Script {

void RegisterGameLibrary() {
  using namespace ScriptLibrary;
  // Without a script manager there is no lib to fill.
  if (moss::environment() == nullptr) return;
  // 1. "math": sin, cos, atan2, pow (the global functions add them).
  moss::AnyRef math = MakeNamespace("math");
  DefineInLib("math", math);

  // 2. "ymb": the script root, the constants, then the functions.
  moss::AnyRef ymb = MakeNamespace("ymb");
  AsClass(ymb).define("SCRIPT_ROOT", moss::make_string("data/script"));
  DefineScriptFunctions(AsClass(ymb));
  DefineInLib("ymb", ymb);

  // 3. "graphic": its constants and functions.
  moss::AnyRef graphic = MakeNamespace("graphic");
  DefineInLib("graphic", graphic);

  // 4. "pc": the player functions.
  moss::AnyRef pc = MakeNamespace("pc");
  DefineInLib("pc", pc);

  // 5. "debug": development hooks that do nothing in this build.
  moss::AnyRef debug = MakeNamespace("debug");
  DefineDebugFunctions(AsClass(debug));
  DefineInLib("debug", debug);

  // 6. The value types Vector2, Vector3, Color and Square.

  // 7. "bp", a breakpoint hook that does nothing.
  DefineInLib("bp", moss::make_checked_function(&Breakpoint));
}

}  // namespace Script

}  // namespace YMB
