/*
 * Builds, tears down and walks a scope object, which owns a member table allocated only on first
 * request.
 */
#include "script/runtime/Frame.h"

#include "script/runtime/Allocator.h"

namespace moss {

Frame::Frame(const Any& outer, const Any& code, const ScopeRecord* scope)
    : outer_(outer), code_(code), scope_(scope) {
  if (scope) members_.upsize(scope->variable_count);
}

Frame::~Frame() {
  if (table_) {
    // The table was placed in object_alloc memory, so its destructor is called by hand and the
    // block freed with the same size.
    table_->~MemberTable();
    object_free(table_, sizeof(MemberTable));
  }
}

void Frame::set_member_at(int i, const Any& value) { members_[i] = value; }

MemberTable& Frame::ensure_member_table() {
  if (!table_) table_ = new (object_alloc(sizeof(MemberTable))) MemberTable();
  return *table_;
}

AnyRef Frame::owner() const { return owner_; }

// A counted reference added to Frame must be visited here too.
void Frame::visit_members(int delta) {
  Base::visit_members(delta);
  owner_.visit(delta);
  outer_.visit(delta);
  code_.visit(delta);
  members_.visit(delta);
  if (table_) table_->visit(delta);
}

}  // namespace moss
