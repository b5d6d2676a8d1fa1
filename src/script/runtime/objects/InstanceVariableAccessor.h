#pragma once
// Callables that read or write one instance variable of their this; property
// sends apply them inline.

#include "script/runtime/RefCountingBase.h"

namespace moss {

struct ClassRecord;

class InstanceVariableReader : public RefCountingBase {
 public:
  InstanceVariableReader(int index, const ClassRecord* record);
  // The variable's slot in the object, uncounted.
  const Any& read(const Any& self) const;
  void call(VMInterface& vm) override;

 private:
  int index_;
  const ClassRecord* record_;
};

class InstanceVariableWriter : public RefCountingBase {
 public:
  InstanceVariableWriter(int index, const ClassRecord* record);
  void write(const Any& self, const Any& value) const;
  void call(VMInterface& vm) override;

 private:
  int index_;
  const ClassRecord* record_;
};

AnyRef make_instance_variable_accessor(bool writer, int index, const ClassRecord* record);

}  // namespace moss
