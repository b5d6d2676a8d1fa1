#include "binding/GameLibrary.h"

#include "binding/actions/GlobalFunctions.h"
#include "binding/actions/PlayerFunctions.h"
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

void Breakpoint() {}

}  // namespace

namespace Script {

void RegisterGameLibrary() {
  using namespace ScriptLibrary;
  // Without a script manager there is no lib to fill.
  if (moss::environment() == nullptr) return;
  // 1. "math": sin, cos, atan2, pow.
  moss::AnyRef math = MakeNamespace("math");
  DefineMathFunctions(AsClass(math));
  DefineInLib("math", math);

  // 2. "ymb": the script root, the constants, then the functions.
  moss::AnyRef ymb = MakeNamespace("ymb");
  AsClass(ymb).define("SCRIPT_ROOT", moss::make_string("data/script"));
  DefineYmbFunctions(AsClass(ymb));
  DefineInLib("ymb", ymb);

  // 3. "graphic": its constants and functions.
  moss::AnyRef graphic = MakeNamespace("graphic");
  DefineGraphicFunctions(AsClass(graphic));
  DefineInLib("graphic", graphic);

  // 4. "pc": the player functions.
  moss::AnyRef pc = MakeNamespace("pc");
  DefinePlayerFunctions(AsClass(pc));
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
