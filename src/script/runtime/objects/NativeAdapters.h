#pragma once
// One adapter per native signature: converts the checked arguments to the
// native parameter types, calls the function and gives its result back to
// the interpreter. Parameters: int takes as_int (Float truncated, non-numbers
// 0), 8- and 16-bit integers its low bits, float takes as_float, values are
// passed as they are. Results: void gives none, integers give Int (signed
// narrow types sign-extended, unsigned 16-bit zero-extended), bool exactly
// false or true, float a Float, values themselves.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NativeMethod.h"

namespace moss {
namespace adapter {

template <class P>
struct From {
  using Plain = std::remove_cv_t<std::remove_reference_t<P>>;
  static decltype(auto) get(const Any& v) {
    if constexpr (std::is_same_v<Plain, Any> || std::is_same_v<Plain, AnyRef>) {
      if constexpr (std::is_same_v<Plain, AnyRef>) return AnyRef(v);
      else return static_cast<const Any&>(v);
    } else if constexpr (std::is_same_v<Plain, float> || std::is_same_v<Plain, double>) {
      return static_cast<Plain>(v.as_float());
    } else if constexpr (std::is_same_v<Plain, bool>) {
      return v.is_true();
    } else {
      static_assert(std::is_integral_v<Plain>, "unsupported native parameter type");
      return static_cast<Plain>(v.as_int());
    }
  }
};

inline Any to_any(const Any& v) { return v; }
inline Any to_any(bool b) { return Any(b); }
inline Any to_any(float f) { return Any(f); }
inline Any to_any(double f) { return Any(static_cast<float>(f)); }
inline Any to_any(std::int8_t i) { return Any(static_cast<int>(i)); }
inline Any to_any(std::uint8_t i) { return Any(static_cast<int>(i)); }
inline Any to_any(std::int16_t i) { return Any(static_cast<int>(i)); }
inline Any to_any(std::uint16_t i) { return Any(static_cast<int>(i)); }
inline Any to_any(int i) { return Any(i); }
inline Any to_any(unsigned i) { return Any(static_cast<int>(i)); }

// Calls `invoke()` and hands its result (or its absence) to the interpreter.
template <class R, class Invoke>
void give_result(VMInterface& vm, Invoke&& invoke) {
  if constexpr (std::is_void_v<R>) {
    invoke();
    vm.return_void();
  } else {
    decltype(auto) result = invoke();
    vm.return_value(to_any(result));
  }
}

// Calls `invoke()` and writes its result into `out` (undefined for none,
// as a wanted result that was not given): the direct form of give_result,
// for calls made without a call frame.
template <class R, class Invoke>
void put_result(Any& out, Invoke&& invoke) {
  if constexpr (std::is_void_v<R>) {
    invoke();
    out = undefined_value();
  } else {
    decltype(auto) result = invoke();
    out = to_any(result);
  }
}

template <class Fn>
Fn load_function(const NativeCall& call) {
  Fn f;
  std::memcpy(&f, call.function, sizeof f);
  return f;
}

template <class T>
T* self_object(const NativeCall& call) {
  return static_cast<T*>(call.self.object());
}

// Free function: R f(P...).
template <class Fn>
struct Free;
template <class R, class... P>
struct Free<R (*)(P...)> {
  using Self = void;
  static constexpr int kParams = sizeof...(P);
  static void thunk(VMInterface& vm, const NativeCall& call) {
    auto f = load_function<R (*)(P...)>(call);
    run(vm, call, f, std::index_sequence_for<P...>{});
  }
  template <std::size_t... I>
  static void run(VMInterface& vm, const NativeCall& call, R (*f)(P...), std::index_sequence<I...>) {
    give_result<R>(vm, [&]() -> R { return f(From<P>::get(call.args[I])...); });
  }
  static void direct(const NativeCall& call, Any& out) { direct_run(call, out, std::index_sequence_for<P...>{}); }
  template <std::size_t... I>
  static void direct_run(const NativeCall& call, Any& out, std::index_sequence<I...>) {
    auto f = load_function<R (*)(P...)>(call);
    put_result<R>(out, [&]() -> R { return f(From<P>::get(call.args[I])...); });
  }
};

// Value function taking self first: R f(const Any& self, P...).
template <class Fn>
struct ValueFree;
template <class R, class S, class... P>
struct ValueFree<R (*)(S, P...)> {
  using Self = void;
  static constexpr int kParams = sizeof...(P);
  static void thunk(VMInterface& vm, const NativeCall& call) {
    auto f = load_function<R (*)(S, P...)>(call);
    run(vm, call, f, std::index_sequence_for<P...>{});
  }
  template <std::size_t... I>
  static void run(VMInterface& vm, const NativeCall& call, R (*f)(S, P...), std::index_sequence<I...>) {
    give_result<R>(vm, [&]() -> R { return f(call.self, From<P>::get(call.args[I])...); });
  }
  static void direct(const NativeCall& call, Any& out) { direct_run(call, out, std::index_sequence_for<P...>{}); }
  template <std::size_t... I>
  static void direct_run(const NativeCall& call, Any& out, std::index_sequence<I...>) {
    auto f = load_function<R (*)(S, P...)>(call);
    put_result<R>(out, [&]() -> R { return f(call.self, From<P>::get(call.args[I])...); });
  }
};

// Member function of the self object: R (T::*)(P...) [const].
template <class Fn>
struct Method;
template <class T, class R, class... P>
struct Method<R (T::*)(P...)> {
  using Self = T;
  using Fn = R (T::*)(P...);
  static constexpr int kParams = sizeof...(P);
  static void thunk(VMInterface& vm, const NativeCall& call) {
    auto f = load_function<Fn>(call);
    run(vm, call, f, std::index_sequence_for<P...>{});
  }
  template <std::size_t... I>
  static void run(VMInterface& vm, const NativeCall& call, Fn f, std::index_sequence<I...>) {
    T* self = self_object<T>(call);
    give_result<R>(vm, [&]() -> R { return (self->*f)(From<P>::get(call.args[I])...); });
  }
  static void direct(const NativeCall& call, Any& out) { direct_run(call, out, std::index_sequence_for<P...>{}); }
  template <std::size_t... I>
  static void direct_run(const NativeCall& call, Any& out, std::index_sequence<I...>) {
    auto f = load_function<Fn>(call);
    T* self = self_object<T>(call);
    put_result<R>(out, [&]() -> R { return (self->*f)(From<P>::get(call.args[I])...); });
  }
};
template <class T, class R, class... P>
struct Method<R (T::*)(P...) const> {
  using Self = T;
  using Fn = R (T::*)(P...) const;
  static constexpr int kParams = sizeof...(P);
  static void thunk(VMInterface& vm, const NativeCall& call) {
    auto f = load_function<Fn>(call);
    run(vm, call, f, std::index_sequence_for<P...>{});
  }
  template <std::size_t... I>
  static void run(VMInterface& vm, const NativeCall& call, Fn f, std::index_sequence<I...>) {
    const T* self = self_object<T>(call);
    give_result<R>(vm, [&]() -> R { return (self->*f)(From<P>::get(call.args[I])...); });
  }
  static void direct(const NativeCall& call, Any& out) { direct_run(call, out, std::index_sequence_for<P...>{}); }
  template <std::size_t... I>
  static void direct_run(const NativeCall& call, Any& out, std::index_sequence<I...>) {
    auto f = load_function<Fn>(call);
    const T* self = self_object<T>(call);
    put_result<R>(out, [&]() -> R { return (self->*f)(From<P>::get(call.args[I])...); });
  }
};

// Interpreter function: void (T::*)(VMInterface&), which reads its own
// arguments and gives its own results.
template <class Fn>
struct VMMethod;
template <class T>
struct VMMethod<void (T::*)(VMInterface&)> {
  using Self = T;
  static constexpr int kParams = 0;
  static void thunk(VMInterface& vm, const NativeCall& call) {
    auto f = load_function<void (T::*)(VMInterface&)>(call);
    (self_object<T>(call)->*f)(vm);
  }
};

// Constructor of T from P...: the new object belongs to T's bound class.
template <class T, class... P>
struct Constructor {
  using Self = void;
  static constexpr int kParams = sizeof...(P);
  static void thunk(VMInterface& vm, const NativeCall& call) { run(vm, call, std::index_sequence_for<P...>{}); }
  template <std::size_t... I>
  static void run(VMInterface& vm, const NativeCall& call, std::index_sequence<I...>) {
    T* object = new_object<T>(From<P>::get(call.args[I])...);
    AnyRef value;
    if constexpr (std::is_base_of_v<Base, T>) value = AnyRef::adopt(object, bound_class(class_symbol<T>()));
    else value = AnyRef::adopt(object);
    vm.return_value(value);
  }
};

// The adapter's direct form, when it has one.
template <class Adapter>
constexpr NativeValueThunk direct_of() {
  if constexpr (requires { &Adapter::direct; }) return &Adapter::direct;
  else return nullptr;
}

template <class T>
ClassSymbol* symbol_or_null() {
  if constexpr (std::is_void_v<T>) return nullptr;
  else return &class_symbol<T>();
}

}  // namespace adapter

// The descriptor of an adapter. Self is checked against the adapter's own
// type (member shapes) unless Checked gives the self type; Checked's further
// types check the parameters in order (void: not checked).
template <class Adapter, class... Checked>
const NativeDescriptor& native_descriptor(bool varargs = false) {
  static_assert(sizeof...(Checked) == 0 || sizeof...(Checked) == Adapter::kParams + 1,
                "give the self type and one type per parameter");
  static ClassSymbol* types[Adapter::kParams + 1] = {};
  static const NativeDescriptor plain{&Adapter::thunk, types, Adapter::kParams, false,
                                      adapter::direct_of<Adapter>()};
  static const NativeDescriptor variadic{&Adapter::thunk, types, Adapter::kParams, true};
  static const bool filled = [] {
    if constexpr (sizeof...(Checked) == 0) {
      types[0] = adapter::symbol_or_null<typename Adapter::Self>();
    } else {
      ClassSymbol* given[] = {adapter::symbol_or_null<Checked>()...};
      for (int i = 0; i <= Adapter::kParams; ++i) types[i] = given[i];
    }
    return true;
  }();
  (void)filled;
  return varargs ? variadic : plain;
}

// Defines a native member of a class from a function, choosing the adapter
// by its shape: a member-function pointer binds to the self object, a plain
// function pointer is a free function.
template <class Fn>
NativeMethod* define_native(Class& klass, const char* name, Fn function) {
  if constexpr (std::is_member_function_pointer_v<Fn>)
    return klass.define_native_method(name, native_descriptor<adapter::Method<Fn>>(), &function, sizeof function);
  else
    return klass.define_native_method(name, native_descriptor<adapter::Free<Fn>>(), &function, sizeof function);
}

// A native member whose function takes self as a value first.
template <class Fn>
NativeMethod* define_native_value_method(Class& klass, const char* name, Fn function) {
  return klass.define_native_method(name, native_descriptor<adapter::ValueFree<Fn>>(), &function, sizeof function);
}

}  // namespace moss
