#include "binding/GameLibrary.h"

#include "binding/actions/GlobalFunctions.h"
#include "binding/actions/PlayerFunctions.h"
#include "binding/ScriptManager.h"
#include "binding/object/ObjectClasses.h"
#include "binding/values/ValueClasses.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/Environment.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/values/String.h"
#include "world/GameConstants.h"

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

// The constants of a namespace, in the order of their lists.
void DefineYmbConstants(moss::Class& ymb) {
#define YMB_DEFINE_SCRIPT_CONSTANT(name, value) ymb.define(#name, moss::Any(value));
  YMB_CONST_YMB_NAMESPACE(YMB_DEFINE_SCRIPT_CONSTANT)
#undef YMB_DEFINE_SCRIPT_CONSTANT
}

void DefineGraphicConstants(moss::Class& graphic) {
#define YMB_DEFINE_SCRIPT_CONSTANT(name, value) graphic.define(#name, moss::Any(value));
  YMB_CONST_GRAPHIC(YMB_DEFINE_SCRIPT_CONSTANT)
#undef YMB_DEFINE_SCRIPT_CONSTANT
}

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
  AsClass(ymb).define("SCRIPT_ROOT", moss::make_string(Const::SCRIPT_ROOT));
  DefineYmbConstants(AsClass(ymb));
  DefineYmbFunctions(AsClass(ymb));
  DefineInLib("ymb", ymb);

  // 3. "graphic": its constants and functions.
  moss::AnyRef graphic = MakeNamespace("graphic");
  DefineGraphicConstants(AsClass(graphic));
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
  ScriptValues::RegisterValueClasses();
  // The script-object classes are made on first use; their binders are set now.
  ScriptObjects::RegisterObjectClasses();

  // 7. "bp", a breakpoint hook that does nothing.
  DefineInLib("bp", moss::make_checked_function(&Breakpoint));
}

}  // namespace Script

}  // namespace YMB
