/*
 * Finds a scope's variables by name and names the member that holds a value. A frame without a
 * member table is searched linearly through the identifiers of its code; once a table exists,
 * lookups and iteration go through it instead. Asking for the members iterator can build that
 * table, so it also changes how later lookups run.
 */
#include "script/runtime/objects/Frame.h"

#include "script/runtime/Allocator.h"
#include "script/runtime/iter/MembersIter.h"
#include "script/runtime/iter/MembersIter2.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/values/Values.h"

namespace moss {

// Needs a non-null table_ and leaves the pointer dangling, so it belongs in destruction only. The
// table was placement-built in object_alloc memory, hence the explicit destructor call.
void Frame::drop_member_table() {
  table_->~MemberTable();
  object_free(table_, sizeof(MemberTable));
}

MemberTable& Frame::ensure_member_table() {
  if (!table_) table_ = new (object_alloc(sizeof(MemberTable))) MemberTable();
  return *table_;
}

AnyRef Frame::variable_name(int i) const {
  const Class* code = as_class(code_);
  if (!code || !scope_) return undefined_value();
  // The scope's names are consecutive in the code's identifiers: with first_identifier 10,
  // variable 2 is identifier 12.
  return code->identifier(scope_->first_identifier + i);
}

int Frame::variable_index(const Any& name) const {
  if (table_) {
    const MemberTable::Node* node = table_->find(name, undefined_value());
    return node ? node->index : -1;
  }
  for (int i = 0; i < variable_count(); ++i)
    if (raw_equal(variable_name(i), name)) return i;
  return -1;
}

void Frame::build_member_map() {
  MemberTable& table = ensure_member_table();
  for (int i = 0; i < variable_count(); ++i) {
    AnyRef name = variable_name(i);
    // A repeated name keeps its first index, the same answer variable_index gives by scanning
    // without a table.
    if (!table.find(name, undefined_value())) table.add(name, undefined_value(), i, KIND_PUBLIC);
  }
}

AnyRef Frame::members_iterator() {
  // Only a scope whose variables no longer move gets a map; a class's
  // member table is its map already.
  if (!table_ && owns_storage() && scope_ && as_class(code_) && !dynamic_cast<Class*>(this)) build_member_map();
  if (table_) return make_members_iter(Any(this));
  return make_members_iter2(Any(this));
}

AnyRef Frame::member_name_of(const Any& value) const {
  // The first member in the table's order holding the value names it; an
  // error message asks for names often, so the walk stops there.
  if (table_) {
    // A node whose index has no variable behind it is skipped before the value is read.
    for (int b = 0; b < table_->bucket_count(); ++b)
      for (const MemberTable::Node* n = table_->bucket(b); n; n = n->next)
        if (n->index < variable_count() && raw_equal(variable(n->index), value))
          return make_values({n->primary, n->secondary});
    return null_value();
  }
  for (int i = 0; i < variable_count(); ++i) {
    if (!raw_equal(variable(i), value)) continue;
    AnyRef name = variable_name(i);
    if (!name.is_undefined()) return make_values({name, undefined_value()});
  }
  return null_value();
}

AnyRef Frame::lookup_member(const Any& primary, const Any& secondary, bool, int* accessibility,
                            bool* do_not_cache) {
  // Both outputs are optional and are set before the search, so a miss reports them too.
  if (do_not_cache) *do_not_cache = true;
  if (accessibility) *accessibility = KIND_PUBLIC;
  if (!secondary.is_undefined()) return undefined_value();
  const int index = variable_index(primary);
  if (index < 0 || index >= variable_count()) return undefined_value();
  return variable(index);
}

}  // namespace moss
