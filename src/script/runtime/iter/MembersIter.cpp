/*
 * Resumes a walk over a chained member table from two numbers, the bucket and the count of nodes
 * passed in it. Each call finds its place again, then skips members that are not public or whose
 * index has no variable in the frame.
 */
#include "script/runtime/iter/MembersIter.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/Frame.h"

namespace moss {

bool MembersIter::next(AnyRef* name, AnyRef* secondary, AnyRef* value) {
  auto* frame = dynamic_cast<Frame*>(frame_.base());
  const MemberTable* table = frame ? frame->member_table() : nullptr;
  if (!table) return false;
  while (bucket_ < table->bucket_count()) {
    const MemberTable::Node* node = table->bucket(bucket_);
    for (int i = 0; node && i < position_; ++i) node = node->next;
    if (!node) {
      ++bucket_;
      position_ = 0;
      continue;
    }
    // Counted before the filter below: otherwise a skipped member would be found again forever.
    ++position_;
    if (node->accessibility != KIND_PUBLIC || node->index >= frame->variable_count()) continue;
    *name = node->primary;
    *secondary = node->secondary;
    *value = frame->variable(node->index);
    return true;
  }
  return false;
}

void MembersIter::visit_members(int delta) {
  Base::visit_members(delta);
  frame_.visit(delta);
}

AnyRef make_members_iter(const Any& frame) {
  return AnyRef::adopt(new_object<MembersIter>(frame), class_of_type<MembersIter>());
}

}  // namespace moss
