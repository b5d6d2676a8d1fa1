/*
 * Gives one instance variable a callable getter and setter, each holding the declaring class's
 * record and an index within that class's variables. Both find the object's variable block and let
 * it resolve the pair, so an accessor works wherever the class's variables sit in the block.
 */
#include "script/runtime/objects/InstanceVariableAccessor.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/Base.h"

namespace moss {

namespace {

// The block of a value that is not an object is the shared empty one.
InstanceVariables* block_of(const Any& self) {
  return self.is_object() ? self.base()->instance_variables() : Base::shared_empty_block();
}

}  // namespace

InstanceVariableReader::InstanceVariableReader(int index, const ClassRecord* record)
    : RefCountingBase(TAG_IVAR_READER), index_(index), record_(record) {}

const Any& InstanceVariableReader::read(const Any& self) const { return block_of(self)->variable(record_, index_); }

void InstanceVariableReader::call(VMInterface& vm) {
  // read answers a reference into the block; the counted copy keeps the value alive while it is
  // handed over.
  AnyRef value = read(vm.call_self());
  vm.return_value(value);
}

InstanceVariableWriter::InstanceVariableWriter(int index, const ClassRecord* record)
    : RefCountingBase(TAG_IVAR_WRITER), index_(index), record_(record) {}

void InstanceVariableWriter::write(const Any& self, const Any& value) const {
  // If the block lacks the class, variable() raises and the value lands in the sentinel slot,
  // which the next miss resets.
  block_of(self)->variable(record_, index_) = value;
}

void InstanceVariableWriter::call(VMInterface& vm) {
  write(vm.call_self(), vm.arg(0));
  vm.return_void();
}

AnyRef make_instance_variable_accessor(bool writer, int index, const ClassRecord* record) {
  if (writer) return AnyRef::adopt(new_object<InstanceVariableWriter>(index, record));
  return AnyRef::adopt(new_object<InstanceVariableReader>(index, record));
}

}  // namespace moss
