#pragma once
// Walks the member map of a scope object (a class's member table, or the
// name map a captured scope builds on first use), bucket by bucket, giving
// only public members.

#include "script/runtime/objects/Base.h"

namespace moss {

class MembersIter : public Base {
 public:
  // `frame`: a Frame (or Class) value.
  explicit MembersIter(const Any& frame) : frame_(frame) {}
  // false at the end; else the next member's keys and value.
  bool next(AnyRef* name, AnyRef* secondary, AnyRef* value);
  void visit_members(int delta) override;

 private:
  AnyRef frame_;
  int bucket_ = 0;
  // Nodes of the current bucket already passed: the walk keeps no node
  // pointer, so members defined meanwhile cannot leave it dangling.
  int position_ = 0;
};

AnyRef make_members_iter(const Any& frame);

}  // namespace moss
