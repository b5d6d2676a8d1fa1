/*
 * Keeps the listener registered with the environment for its lifetime; without an environment both
 * steps do nothing.
 */
#include "script/runtime/CollectionListener.h"

#include "script/runtime/Environment.h"

namespace moss {

CollectionListener::CollectionListener() {
  if (ScriptEnvironment* env = environment()) env->registry.add_listener(this);
}

CollectionListener::~CollectionListener() {
  if (ScriptEnvironment* env = environment()) env->registry.remove_listener(this);
}

}  // namespace moss
