#pragma once
// The enemy-only properties on the enemy kind's class: for each field of the
// enemy field table, in its order, the setter set_c_<name> and then the getter
// c_<name>. One getter thunk and one setter thunk serve every field: the
// native's payload is the table entry. On an unbound or disposed object the
// getter answers 0 or false and the setter does nothing.

#include <string>
#include <type_traits>
#include <variant>

#include "binding/actions/EnemyFieldTable.h"
#include "binding/ScriptValues.h"
#include "binding/object/ObjectNatives.h"

namespace YMB::Binding {

namespace detail {

inline bool IsBoolField(const Action::EnemyField& field) {
  return std::holds_alternative<bool Enemy::ScriptFields::*>(field.field);
}

template <class Object>
struct EnemyFieldGetter {
  using Self = Object;
  static constexpr int kParams = 0;
  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) {
    const auto* field = moss::adapter::load_function<const Action::EnemyField*>(call);
    auto* self = static_cast<Object*>(call.self.base());
    const int value = self != nullptr && self->usable() ? Action::ReadEnemyField(self->boundTaskRef().fields, *field) : 0;
    vm.return_value(IsBoolField(*field) ? moss::Any(value != 0) : moss::Any(value));
  }
};

template <class Object>
struct EnemyFieldSetter {
  using Self = Object;
  static constexpr int kParams = 1;
  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) {
    const auto* field = moss::adapter::load_function<const Action::EnemyField*>(call);
    auto* self = static_cast<Object*>(call.self.base());
    if (self != nullptr && self->usable()) {
      const moss::Any& value = call.args[0];
      const bool isBool = IsBoolField(*field);
      Action::WriteEnemyField(self->boundTaskRef().fields, *field, isBool ? 0 : value.as_int(),
                              isBool && Script::ToBool(value));
    }
    vm.return_value(moss::null_value());  // the enemy setters answer null
  }
};

}  // namespace detail

template <class Object>
void DefineEnemyFieldNatives(moss::Class& klass) {
  for (const Action::EnemyField& field : Action::EnemyFields()) {
    const Action::EnemyField* payload = &field;
    const std::string getter = std::string("c_") + field.name;
    const std::string setter = "set_" + getter;
    const moss::NativeDescriptor& setterDescriptor =
        detail::IsBoolField(field) ? moss::native_descriptor<detail::EnemyFieldSetter<Object>, Object, moss::Bool>()
                                   : moss::native_descriptor<detail::EnemyFieldSetter<Object>, Object, moss::Int>();
    klass.define_native_method(setter.c_str(), setterDescriptor, &payload, sizeof payload);
    klass.define_native_method(getter.c_str(), moss::native_descriptor<detail::EnemyFieldGetter<Object>, Object>(),
                               &payload, sizeof payload);
  }
}

}  // namespace YMB::Binding
