// Members of the scope objects (Frame) and of the iterators over their
// members and over a class's superclasses.

#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/iter/ClassInheritedClassesIter.h"
#include "script/runtime/iter/MembersIter.h"
#include "script/runtime/iter/MembersIter2.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/objects/Frame.h"

namespace moss {

namespace {

// Null when the object is no Frame. Both callers test for that and answer the null value, so a
// wrong receiver gives null and not a crash.
Frame* frame_of(const Any& self) { return dynamic_cast<Frame*>(self.base()); }

AnyRef frame_members(const Any& self) {
  Frame* frame = frame_of(self);
  return frame ? frame->members_iterator() : AnyRef(null_value());
}

AnyRef frame_outer(const Any& self) {
  Frame* frame = frame_of(self);
  return frame ? frame->outer() : AnyRef(null_value());
}

void fill_frame(Class& k) {
  define_checked(k, "members", &frame_members);
  define_checked(k, "outer", &frame_outer);
}

// A member step answers (iterator, name, secondary key, value); the end four nulls.
void return_member_step(VMInterface& vm, const Any& iterator, bool more, const Any& name, const Any& secondary,
                        const Any& value) {
  // The step array is filled even at the end, when name and value may still be unset; it is then
  // ignored and the nulls are sent. Both outcomes send four values, so the loop's receiver can
  // count on a fixed number.
  const Any step[4] = {iterator, name, secondary, value};
  const Any end[4] = {null_value(), null_value(), null_value(), null_value()};
  static_cast<ScriptVM&>(vm).return_values(more ? step : end, 4);
}

// A receiver that is no MembersIter leaves more false through the short circuit, so it ends the
// loop just as an exhausted iterator does.
void members_iter_next(VMInterface& vm, const NativeCall& call) {
  auto* it = dynamic_cast<MembersIter*>(call.self.base());
  AnyRef name, secondary, value;
  const bool more = it && it->next(&name, &secondary, &value);
  return_member_step(vm, call.self, more, name, secondary, value);
}

// This iterator reports no secondary key. The undefined value fills that slot, which keeps the
// four-value layout shared with members_iter_next.
void members_iter2_next(VMInterface& vm, const NativeCall& call) {
  auto* it = dynamic_cast<MembersIter2*>(call.self.base());
  AnyRef name, value;
  const bool more = it && it->next(&name, &value);
  return_member_step(vm, call.self, more, name, undefined_value(), value);
}

// Superclass steps are pairs, (iterator, superclass), and two nulls mark the end. They do not go
// through return_member_step.
void inherited_classes_next(VMInterface& vm, const NativeCall& call) {
  auto* it = dynamic_cast<ClassInheritedClassesIter*>(call.self.base());
  AnyRef superclass;
  if (it && it->next(&superclass)) return_pair(vm, call.self, superclass);
  else return_pair(vm, null_value(), null_value());
}

// A class is a scope whose variables are its members.
void prebind_class(Class& k) { k.add_superclass(class_of_type<Frame>()); }

// Puts Iterator above an iterator class, whose own binder below adds nothing but block_next.
void prebind_iterator_kind(Class& k) { k.add_superclass(class_of_type<Iterator>()); }

}  // namespace

void register_frame_bindings() {
  // The initializer of a function-local static runs once, so calling this function again registers
  // nothing twice.
  static const bool registered = [] {
    set_class_binder<Frame>(BINDER_0, "Frame", &fill_frame);
    set_class_binder<Class>(BINDER_A, "Class", &prebind_class);
    set_class_binder<MembersIter>(BINDER_A, "MembersIter", &prebind_iterator_kind);
    // The unary plus turns the captureless lambda into a plain function pointer, the same form as
    // the named binders above.
    set_class_binder<MembersIter>(BINDER_0, "MembersIter",
                                  +[](Class& k) { define_raw(k, "block_next", &members_iter_next); });
    set_class_binder<MembersIter2>(BINDER_A, "MembersIter2", &prebind_iterator_kind);
    set_class_binder<MembersIter2>(BINDER_0, "MembersIter2",
                                   +[](Class& k) { define_raw(k, "block_next", &members_iter2_next); });
    set_class_binder<ClassInheritedClassesIter>(BINDER_A, "ClassInheritedClassesIter", &prebind_iterator_kind);
    set_class_binder<ClassInheritedClassesIter>(
        BINDER_0, "ClassInheritedClassesIter", +[](Class& k) { define_raw(k, "block_next", &inherited_classes_next); });
    return true;
  }();
  (void)registered;
}

}  // namespace moss
