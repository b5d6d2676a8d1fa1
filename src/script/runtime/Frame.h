#pragma once
// A scope object: the variables of one scope kept alive beyond its
// activation, and the base of every class (whose members are its variables).
// Member slots always hold counted references, so the collector sees them.

#include "script/runtime/Base.h"
#include "script/runtime/CodeRecords.h"
#include "script/runtime/MemberTable.h"
#include "script/runtime/ValueVector.h"

namespace moss {

class Frame : public Base {
 public:
  // `scope` may be null (an empty scope); the member vector starts with the
  // scope's variable count of nulls.
  Frame(const Any& outer, const Any& code, const ScopeRecord* scope);
  ~Frame() override;

  const AnyRef& outer() const { return outer_; }
  void set_outer(const Any& outer) { outer_ = outer; }
  const AnyRef& code() const { return code_; }
  void set_code(const Any& code) { code_ = code; }
  const ScopeRecord* scope() const { return scope_; }
  void set_scope(const ScopeRecord* scope) { scope_ = scope; }

  ValueVector& members() { return members_; }
  const ValueVector& members() const { return members_; }
  int member_count() const { return members_.size(); }
  const Any& member_at(int i) const { return members_[i]; }
  void set_member_at(int i, const Any& value);

  MemberTable* member_table() const { return table_; }
  // Creates the member table on first use.
  MemberTable& ensure_member_table();

  AnyRef owner() const override;
  void visit_members(int delta) override;

 protected:
  AnyRef owner_;
  AnyRef outer_;
  AnyRef code_;
  const ScopeRecord* scope_ = nullptr;
  ValueVector members_;
  MemberTable* table_ = nullptr;
};

}  // namespace moss
