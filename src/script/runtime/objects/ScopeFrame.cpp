#include "script/runtime/objects/ScopeFrame.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/NewObject.h"

namespace moss {

const Any& ScopeFrame::variable(int i) const {
  if (borrowed_) return borrowed_[i];
  return own_[i];
}

void ScopeFrame::set_variable(int i, const Any& value) {
  if (borrowed_) borrowed_[i] = value;
  else own_[i] = value;
}

void ScopeFrame::detach_to_members() {
  members().resize(count_);
  own_ = members().data();
  for (int i = 0; i < count_; ++i) own_[i] = borrowed_[i];
  borrowed_ = nullptr;
}

void ScopeFrame::visit_members(int delta) {
  Frame::visit_members(delta);
  if (own_ == inline_) {
    for (int i = 0; i < count_; ++i) inline_[i].visit(delta);
  }
}

const Any* scope_variable(const Any& scope, int index) {
  Base* object = scope.base();
  if (!object || index < 0) return nullptr;
  if (auto* frame = exact_scope_frame(object)) {
    return index < frame->variable_count() ? &frame->variable(index) : nullptr;
  }
  if (auto* frame = dynamic_cast<Frame*>(object)) {
    return index < frame->member_count() ? &frame->member_at(index) : nullptr;
  }
  return nullptr;
}

bool set_scope_variable(const Any& scope, int index, const Any& value) {
  Base* object = scope.base();
  if (!object || index < 0) return false;
  if (auto* frame = exact_scope_frame(object)) {
    if (index >= frame->variable_count()) return false;
    frame->set_variable(index, value);
    return true;
  }
  if (auto* frame = dynamic_cast<Frame*>(object)) {
    if (index >= frame->member_count()) return false;
    frame->set_member_at(index, value);
    return true;
  }
  return false;
}

AnyRef make_scope_frame(ScriptVM* vm, int first_index, int count, const Any& code, const ScopeRecord* record,
                        const Any& outer) {
  return make_registered_of_class<ScopeFrame>(bound_class_of_type<Frame>(), vm, first_index, count, code, record,
                                              outer);
}

}  // namespace moss
