/*
 * Manages the callback slots of a script object: their names, their starting values, the test for
 * being set, and their part in the member visit.
 */
#include "binding/object/IScriptObject.h"

#include "binding/object/InvalidStateException.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/values/String.h"

namespace YMB {

namespace {

// Indexed by CallbackSlot, so the order must match that enum; the first four are also the slots
// that start empty.
constexpr std::array<const char*, kCallbackSlotCount> kCallbackNames{
    "c_state",   "c_dispose",         "c_set_up",    "c_tear_down",       "c_on_cruel",
    "c_on_win",  "c_on_lose",         "c_on_weak",   "c_on_dead",         "c_on_dead_effect_end",
    "c_on_start_scroll", "c_on_end_scroll", "c_draw_state", "c_on_hitted", "c_on_weapon_param_initialized",
};

// The four slots the per-frame protocol sends start as the empty String; the
// event slots start as null. Both count as unset.
constexpr int kSlotsStartingEmpty = 4;

}  // namespace

namespace ScriptObjects {

const char* CallbackName(CallbackSlot slot) { return kCallbackNames[static_cast<std::size_t>(slot)]; }

// The type is tested first because the text may only be read from a String.
bool IsCallbackSet(const moss::Any& value) { return value.is_string() && !moss::string_view_of(value).empty(); }

void RegisterBaseClass() {
  static const bool registered = [] {
    moss::set_class_binder<IScriptObject>(moss::BINDER_A, "IScriptObject", +[](moss::Class&) {});
    return true;
  }();
  (void)registered;
}

}  // namespace ScriptObjects

IScriptObject::IScriptObject() {
  for (int slot = 0; slot < kSlotsStartingEmpty; ++slot) callbacks_[static_cast<std::size_t>(slot)] = moss::empty_string();
}

IScriptObject::~IScriptObject() = default;

ITask* IScriptObject::task() {
  // A disposed object throws, while a live one returns whatever boundTask() gives.
  if (disposed) throw Exception::InvalidStateException();
  return boundTask();
}

void IScriptObject::visit_members(int delta) {
  moss::Base::visit_members(delta);
  // Every slot holds a reference, so each must be visited with the same delta as the base's
  // members.
  for (const moss::AnyRef& value : callbacks_) value.visit(delta);
}

}  // namespace YMB
