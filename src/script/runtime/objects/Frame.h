#pragma once
// A scope object: the variables of one scope kept alive beyond its
// activation, and the base of every class (whose members are its variables).
// Only what both kinds use lives here: a closure's scope object is made and
// freed about as often as the closure, so its size is what the cycle pass
// walks; the member vector and the owner belong to Class.

#include "script/runtime/code/CodeRecords.h"
#include "script/runtime/objects/Base.h"
#include "script/runtime/objects/MemberTable.h"

namespace moss {

class Frame : public Base {
 public:
  // `scope` may be null (an empty scope).
  Frame(const Any& outer, const Any& code, const ScopeRecord* scope) : outer_(outer), code_(code), scope_(scope) {}
  // Inline, as the visit below: a closure's scope object is made, tried
  // and destroyed about as often as the closure.
  ~Frame() override {
    if (table_) drop_member_table();
  }

  const AnyRef& outer() const { return outer_; }
  void set_outer(const Any& outer) { outer_ = outer; }
  const AnyRef& code() const { return code_; }
  void set_code(const Any& code) { code_ = code; }
  const ScopeRecord* scope() const { return scope_; }
  void set_scope(const ScopeRecord* scope) { scope_ = scope; }

  MemberTable* member_table() const { return table_; }
  // Creates the member table on first use.
  MemberTable& ensure_member_table();

  // The scope's variables wherever they live: a scope still open keeps them
  // in the interpreter's variable array.
  virtual int variable_count() const = 0;
  virtual const Any& variable(int i) const = 0;
  virtual bool owns_storage() const { return true; }
  // Variable i's name from the code's identifiers; undefined without a code
  // or a scope record.
  AnyRef variable_name(int i) const;
  // Script "members": an iterator over (name, secondary key, value).
  AnyRef members_iterator();
  // A Values pair (primary, secondary) of the first member holding value,
  // raw-equal; null when none. A class's members are its table's, a scope's
  // its variables (undefined secondary key).
  AnyRef member_name_of(const Any& value) const;
  // Scripts read a scope's variables by name (frame::name); the answer
  // changes with the variable, so it is never cached.
  AnyRef lookup_member(const Any& primary, const Any& secondary, bool search_ancestors, int* accessibility,
                       bool* do_not_cache) override;

  void visit_members(int delta) override {
    Base::visit_members(delta);
    outer_.visit(delta);
    code_.visit(delta);
    if (table_) table_->visit(delta);
  }

 private:
  void drop_member_table();
  // Index of the variable called `name`; -1 when none.
  int variable_index(const Any& name) const;
  void build_member_map();

 protected:
  // The cycle pass's trial visit with its state read once (see ScopeFrame).
  void try_references(const CycleTrial& trial) {
    Base::visit_members(kTrialDelta);
    if (outer_.is_ref()) outer_.object()->count_inner_reference(trial);
    if (code_.is_ref()) code_.object()->count_inner_reference(trial);
    if (table_) table_->visit(kTrialDelta);
  }

  AnyRef outer_;
  AnyRef code_;
  const ScopeRecord* scope_ = nullptr;
  MemberTable* table_ = nullptr;
};

}  // namespace moss
