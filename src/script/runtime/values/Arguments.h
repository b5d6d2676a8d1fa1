#pragma once
// An argument pack: ordered values (an Array) and named pairs (a Map), made
// for rest parameters and for native code, and spread into calls.

#include "script/runtime/objects/Base.h"

namespace moss {

class Array;
class Map;

class Arguments : public Base {
 public:
  // Keeps `ordered` only when it is an Array and `named` only when it is a Map.
  Arguments(const Any& ordered, const Any& named);

  const Array* ordered_array() const;
  const Map* named_map() const;
  const AnyRef& ordered() const { return ordered_; }
  const AnyRef& named() const { return named_; }
  int size() const;
  // Ordered argument i, undefined when out of range.
  AnyRef at(int i) const;
  // The named argument, undefined when absent.
  AnyRef named_value(const Any& key) const;
  void push_ordered(const Any& value);
  void set_named(const Any& key, const Any& value);
  // "(0:1, 1:2, x:3)".
  AnyRef to_s() const;

  void visit_members(int delta) override;

 private:
  AnyRef ordered_;
  AnyRef named_;
};

// Ordered values, then `named` (name, value) pairs laid out after them.
AnyRef make_arguments(const Any* values, int ordered, int named);
Arguments* as_arguments(const Any& value);

}  // namespace moss
