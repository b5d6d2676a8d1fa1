/*
 * Gives a frame's variables in index order, with index_ as the only progress kept.
 */
#include "script/runtime/iter/MembersIter2.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/Frame.h"

namespace moss {

bool MembersIter2::next(AnyRef* name, AnyRef* value) {
  auto* frame = dynamic_cast<Frame*>(frame_.base());
  // The count is read at each step, so variables added during the walk are reached too. A value
  // that is no Frame ends it at once.
  if (!frame || index_ >= frame->variable_count()) return false;
  *name = frame->variable_name(index_);
  *value = frame->variable(index_);
  ++index_;
  return true;
}

void MembersIter2::visit_members(int delta) {
  Base::visit_members(delta);
  frame_.visit(delta);
}

AnyRef make_members_iter2(const Any& frame) {
  return AnyRef::adopt(new_object<MembersIter2>(frame), class_of_type<MembersIter2>());
}

}  // namespace moss
