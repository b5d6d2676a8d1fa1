#pragma once
// The instance variables of one object, grouped by the class that declares
// them. The most recently used class's entry is kept last so that a method
// reading its own class's variables pays one compare.

#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/code/CodeRecords.h"
#include "script/runtime/values/ValueVector.h"

namespace moss {

class InstanceVariables {
 public:
  InstanceVariables() = default;

  // Appends the variables a class declares (nothing when it declares none).
  void add(const ClassRecord* info);
  // Variable i of the class; raises "MRE1003" and answers the sentinel slot
  // when the object has no variables of that class.
  AnyRef& variable(const ClassRecord* info, int i) {
    if (!entries_.empty() && entries_.back().info == info) return values_[entries_.back().offset + i];
    return other_class_variable(info, i);
  }
  bool has(const ClassRecord* info) const;
  // Class reload: drops the old class's variables and appends the new ones.
  void replace(const ClassRecord* old_info, const ClassRecord* new_info);
  void copy_from(const InstanceVariables& other);
  void visit(int delta) const { values_.visit(delta); }
  int value_count() const { return values_.size(); }
  // Drops whatever a caller stored into the sentinel slot (environment end).
  void reset_sentinel() { sentinel_ = undefined_value(); }

 private:
  struct Entry {
    const ClassRecord* info;
    int offset;
  };
  // The sentinel entry of an empty block is implicit: a miss answers the
  // sentinel slot, which is reset to undefined each time it is handed out.
  AnyRef& other_class_variable(const ClassRecord* info, int i);

  std::vector<Entry, ScriptAllocator<Entry>> entries_;
  ValueVector values_;
  AnyRef sentinel_ = undefined_value();
};

}  // namespace moss
