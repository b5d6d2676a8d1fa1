#pragma once
// The environment's class table (one class per class symbol) and value table
// (one value per value symbol).

#include "script/runtime/objects/ClassSymbol.h"
#include "script/runtime/values/Any.h"

namespace moss {

// The class of a native type's symbol; made (empty, native) on first use
// when the symbol is newer than the environment.
Class* bound_class(const ClassSymbol& symbol);
template <class T>
Class* class_of_type() {
  return bound_class(class_symbol<T>());
}
// The class values of a tag answer to (tags other than 7).
Class* class_of_tag(Tag tag);

const Any& value_of_symbol(const ValueSymbol& symbol);

// Runs lazy binders 0-2 of every class.
void bind_all_classes();

}  // namespace moss
