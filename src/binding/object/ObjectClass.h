#pragma once
// The script class of one kind, filled by two binders when the runtime first
// makes it: binder A makes the common class of IScriptObject its superclass
// and gives it a constructor of unbound objects; binder 0 defines the fifteen
// callback properties in slot order, then the kind's property rows, then its
// action groups; the background object's class then takes its own order.

#include "binding/ScriptKind.h"
#include "binding/object/BgMemberOrder.h"
#include "binding/object/IScriptObject.h"
#include "binding/object/MemberOrder.h"
#include "binding/object/ObjectNatives.h"
#include "binding/properties/PropertyTable.h"
#include "script/runtime/library/BuiltinBinding.h"

namespace YMB::Binding {

namespace detail {

template <class Object>
void NewUnboundObject(moss::VMInterface& vm, const moss::NativeCall&) {
  moss::Class* klass = moss::class_of_type<Object>();
  vm.return_value(moss::AnyRef::adopt(moss::new_object<Object>(), klass));
}

template <class Object>
struct CallbackGetter {
  using Self = Object;
  static constexpr int kParams = 0;
  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) {
    const auto slot = moss::adapter::load_function<CallbackSlot>(call);
    auto* self = static_cast<Object*>(call.self.base());
    vm.return_value(self != nullptr ? moss::Any(self->callback(slot)) : moss::null_value());
  }
};

// Callbacks keep working on unbound and disposed objects: they touch no task.
template <class Object>
struct CallbackSetter {
  using Self = Object;
  static constexpr int kParams = 1;
  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) {
    const auto slot = moss::adapter::load_function<CallbackSlot>(call);
    auto* self = static_cast<Object*>(call.self.base());
    if (self != nullptr) self->setCallback(slot, call.args[0]);
    vm.return_value(call.args[0]);
  }
};

template <class Object>
void BindClass(moss::Class& klass) {
  klass.add_superclass(moss::class_of_type<IScriptObject>());
  klass.set_constructor(moss::make_raw_function(&NewUnboundObject<Object>));
}

template <class Object>
void BindMembers(moss::Class& klass) {
  for (int index = 0; index < kCallbackSlotCount; ++index) {
    const auto slot = static_cast<CallbackSlot>(index);
    const char* name = ScriptObjects::CallbackName(slot);
    klass.define_native_method(name, moss::native_descriptor<CallbackGetter<Object>, Object>(), &slot, sizeof slot);
    const std::string setter = std::string("set_") + name;
    klass.define_native_method(setter.c_str(), moss::native_descriptor<CallbackSetter<Object>, Object, moss::String>(),
                               &slot, sizeof slot);
  }
  DefineProperties<Object>(klass, KindProperties<Object>());
  DefineActionGroups<Object>(klass);
  if constexpr (Object::Traits::kind == ScriptKind::Bg) ArrangeMembers(klass, 2 * kCallbackSlotCount, BgMemberOrder());
}

}  // namespace detail

// Sets the two binders of the kind's class under its class name (once).
template <class Object>
void RegisterObjectClass() {
  static const bool registered = [] {
    ScriptObjects::RegisterBaseClass();
    const char* name = Object::Traits::className;
    moss::set_class_binder<Object>(moss::BINDER_A, name, &detail::BindClass<Object>);
    moss::set_class_binder<Object>(moss::BINDER_0, name, &detail::BindMembers<Object>);
    return true;
  }();
  (void)registered;
}

}  // namespace YMB::Binding
