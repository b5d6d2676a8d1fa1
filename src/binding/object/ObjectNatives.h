#pragma once
// Natives of the script-object classes, defined from plain functions over the
// kind's script object:
//
//   int CountChildren(ParticleObject& self, int kind);
//   Binding::DefineAction(klass, "c_count_children", &CountChildren)->param(1, "kind", moss::Any(0));
//
// The adapter checks the receiver and each argument against the class its
// C++ type stands for (int Int, float and double Float, bool Bool, strings
// String, Vector2 and Square their value classes, moss::Any anything), so a
// wrong argument raises MRE1001 and the function never runs. A receiver that
// is unbound or disposed gives the neutral value of the result type (0, 0.0,
// false, "", a zero Vector2 or Square, null, an empty Array for ArrayResult)
// and touches nothing; so does an InvalidStateException raised inside, which
// is logged and never crosses the interpreter. Bool parameters take the
// value's truth; a native that wants Script::ToBool takes moss::Any.

#include <string>
#include <string_view>
#include <type_traits>

#include "app/Log.h"
#include "binding/object/InvalidStateException.h"
#include "binding/values/ValueClasses.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/objects/NativeAdapters.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace YMB::Binding {

// A native answering an Array; its neutral value is a new empty Array.
struct ArrayResult {
  moss::AnyRef value;
};

namespace detail {

template <class P>
using Plain = std::remove_cv_t<std::remove_reference_t<P>>;

// The class an argument of C++ type T must belong to (void: not checked).
template <class T>
struct CheckedClassFor {
  static_assert(sizeof(T) == 0, "no script class for this parameter type");
};
template <>
struct CheckedClassFor<int> {
  using type = moss::Int;
};
template <>
struct CheckedClassFor<float> {
  using type = moss::Float;
};
template <>
struct CheckedClassFor<double> {
  using type = moss::Float;
};
template <>
struct CheckedClassFor<bool> {
  using type = moss::Bool;
};
template <>
struct CheckedClassFor<std::string> {
  using type = moss::String;
};
template <>
struct CheckedClassFor<std::string_view> {
  using type = moss::String;
};
template <>
struct CheckedClassFor<Vector2> {
  using type = ValueHolder<Vector2>;
};
template <>
struct CheckedClassFor<Square> {
  using type = ValueHolder<Square>;
};
template <>
struct CheckedClassFor<moss::Any> {
  using type = void;
};
template <>
struct CheckedClassFor<moss::AnyRef> {
  using type = void;
};
template <class P>
using CheckedClass = typename CheckedClassFor<Plain<P>>::type;

template <class P>
decltype(auto) Argument(const moss::Any& value) {
  using T = Plain<P>;
  if constexpr (std::is_same_v<T, int>) return value.as_int();
  else if constexpr (std::is_same_v<T, float>) return value.as_float();
  else if constexpr (std::is_same_v<T, double>) return static_cast<double>(value.as_float());
  else if constexpr (std::is_same_v<T, bool>) return value.is_true();
  else if constexpr (std::is_same_v<T, std::string>) return std::string(moss::string_view_of(value));
  else if constexpr (std::is_same_v<T, std::string_view>) return moss::string_view_of(value);
  else if constexpr (std::is_same_v<T, Vector2>) {
    const Vector2* held = ScriptValues::AsVector2(value);
    return held != nullptr ? *held : Vector2{};
  } else if constexpr (std::is_same_v<T, Square>) {
    const Square* held = ScriptValues::AsSquare(value);
    return held != nullptr ? *held : Square{};
  } else if constexpr (std::is_same_v<T, moss::AnyRef>) return moss::AnyRef(value);
  else return static_cast<const moss::Any&>(value);
}

template <class R>
moss::AnyRef ResultValue(const R& result) {
  if constexpr (std::is_same_v<R, moss::AnyRef>) return result;
  else if constexpr (std::is_same_v<R, ArrayResult>) return result.value.is_true() ? result.value : moss::make_array(0);
  else if constexpr (std::is_same_v<R, std::string>) return moss::make_string(result);
  else if constexpr (std::is_same_v<R, Vector2>) return ScriptValues::MakeVector2(result);
  else if constexpr (std::is_same_v<R, Square>) return ScriptValues::MakeSquare(result);
  else return moss::AnyRef(moss::adapter::to_any(result));
}

template <class R>
void GiveNeutral(moss::VMInterface& vm) {
  if constexpr (std::is_void_v<R>) vm.return_void();
  else if constexpr (std::is_same_v<R, moss::AnyRef>) vm.return_value(moss::null_value());
  else vm.return_value(ResultValue<R>(R{}));
}

void LogInvalidState(const char* what);

template <class Fn, bool kNeedsTask>
struct ActionAdapter;

template <class Object, class R, class... P, bool kNeedsTask>
struct ActionAdapter<R (*)(Object&, P...), kNeedsTask> {
  using Self = Object;
  using Fn = R (*)(Object&, P...);
  static constexpr int kParams = sizeof...(P);

  static void thunk(moss::VMInterface& vm, const moss::NativeCall& call) {
    Fn function = moss::adapter::load_function<Fn>(call);
    auto* self = static_cast<Object*>(call.self.base());
    if (self == nullptr || (kNeedsTask && !self->usable())) {
      GiveNeutral<R>(vm);
      return;
    }
    try {
      run(vm, call, *self, function, std::index_sequence_for<P...>{});
    } catch (const Exception::InvalidStateException& error) {
      LogInvalidState(error.what());
      GiveNeutral<R>(vm);
    }
  }

  template <std::size_t... I>
  static void run(moss::VMInterface& vm, const moss::NativeCall& call, Object& self, Fn function,
                  std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      function(self, Argument<P>(call.args[I])...);
      vm.return_void();
    } else {
      moss::AnyRef value = ResultValue<R>(function(self, Argument<P>(call.args[I])...));
      vm.return_value(value);
    }
  }
};

template <bool kNeedsTask, class Object, class R, class... P>
moss::NativeMethod* Define(moss::Class& klass, const char* name, R (*function)(Object&, P...)) {
  using Adapter = ActionAdapter<R (*)(Object&, P...), kNeedsTask>;
  return klass.define_native_method(name, moss::native_descriptor<Adapter, Object, CheckedClass<P>...>(), &function,
                                    sizeof function);
}

}  // namespace detail

// A native that works on the bound task: refused (neutral result) on an
// unbound or disposed object.
template <class Object, class R, class... P>
moss::NativeMethod* DefineAction(moss::Class& klass, const char* name, R (*function)(Object&, P...)) {
  return detail::Define<true>(klass, name, function);
}

// A native that also answers on an unbound or disposed object (it tests the
// object's state itself, as c_is_terminated does).
template <class Object, class R, class... P>
moss::NativeMethod* DefineObjectMethod(moss::Class& klass, const char* name, R (*function)(Object&, P...)) {
  return detail::Define<false>(klass, name, function);
}

// The action groups of a kind, defined after its callbacks and properties.
// Each group adds one line here (src/binding/object/ObjectNatives.cpp).
template <class Object>
void DefineActionGroups(moss::Class& klass);

}  // namespace YMB::Binding
