#pragma once
// Making an object on the paths that make one for every closure, scope,
// Array or String: the allocation, the class and the registration inline,
// where new_object, class_of_type and AnyRef::adopt are three calls (about
// seventy instructions an object on top of its constructor).

#include <new>
#include <utility>

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/objects/ClassRegistry.h"

namespace moss {

// class_of_type<T>() with the environment's table read inline; the call
// still binds a symbol newer than the environment.
template <class T>
Class* bound_class_of_type(const ScriptEnvironment* env) {
  const auto n = static_cast<std::size_t>(class_symbol<T>().number());
  if (env && n < env->class_table.size()) {
    if (Class* known = env->class_table[n]) return known;
  }
  return class_of_type<T>();
}
template <class T>
Class* bound_class_of_type() {
  return bound_class_of_type<T>(environment());
}

// T constructed in a block of the environment's pools, which takes the
// block back if the constructor throws.
// Always inline: its callers are the few paths that make an object per
// closure, scope, Array or String.
template <class T, class... Args>
[[gnu::always_inline]] inline T* construct_in_pool(ScriptEnvironment* env, Args&&... args) {
  void* memory = env->allocator.allocate(sizeof(T));
  T* object;
  try {
    object = new (memory) T(std::forward<Args>(args)...);
  } catch (...) {
    env->allocator.free(memory, sizeof(T));
    throw;
  }
  object->set_object_size(static_cast<std::uint32_t>(sizeof(T)));
  return object;
}

// AnyRef::adopt(new_object<T>(args...)) without the calls: T is constructed
// in a block of the environment's pools and registered (count 1, owned by
// the result).
template <class T, class... Args>
AnyRef make_registered(Args&&... args) {
  // One named result on every path: it is built in the caller's slot.
  AnyRef result;
  ScriptEnvironment* env = environment();
  if (!env) {
    result = AnyRef::adopt(new_object<T>(std::forward<Args>(args)...));
    return result;
  }
  T* object = construct_in_pool<T>(env, std::forward<Args>(args)...);
  env->registry.register_object(object);
  RefCountingBase::name_in(result, object);
  return result;
}

// The same for a Base of class `klass`, as AnyRef::adopt(object, klass).
template <class T, class... Args>
AnyRef make_registered_of_class(Class* klass, Args&&... args) {
  // One named result on every path: it is built in the caller's slot.
  AnyRef result;
  ScriptEnvironment* env = environment();
  if (!env) {
    result = AnyRef::adopt(new_object<T>(std::forward<Args>(args)...), klass);
    return result;
  }
  T* object = construct_in_pool<T>(env, std::forward<Args>(args)...);
  object->set_class(klass);
  env->registry.register_object(object);
  RefCountingBase::name_in(result, object);
  return result;
}

}  // namespace moss
