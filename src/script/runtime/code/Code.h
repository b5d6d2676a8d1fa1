#pragma once
// One compiled unit: the bytecode with its tables, and the class that holds
// the unit's file-local definitions (its ancestors begin with builtin).
// Calling a Code runs its top-level function with the Code as this.

#include <cstdint>
#include <string>
#include <vector>

#include "script/runtime/code/CodeTables.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/values/Array.h"

namespace moss {

class Code : public Class {
 public:
  Code();
  ~Code() override;

  CodeTables& tables() { return tables_; }
  const CodeTables& tables() const { return tables_; }
  const std::uint8_t* start() const { return tables_.bytecode.data(); }
  std::uint32_t code_size() const { return static_cast<std::uint32_t>(tables_.bytecode.size()); }

  // Arrays of interned Strings, of constants and of once slots.
  const AnyRef& identifiers() const { return identifiers_; }
  const AnyRef& values() const { return values_; }
  const AnyRef& once_slots() const { return once_slots_; }
  void set_identifiers(const Any& array) { identifiers_ = array; }
  void set_values(const Any& array) { values_ = array; }
  // `count` undefined slots.
  void set_once_slot_count(int count);
  // Entry i of a table; the verifier has checked the index.
  const AnyRef& identifier_at(int i) const { return element(identifiers_, i); }
  const AnyRef& value_at(int i) const { return element(values_, i); }
  const AnyRef& once_at(int i) const { return element(once_slots_, i); }
  void set_once(int i, const Any& value);
  AnyRef identifier(int index) const override;

  const AnyRef& source_name() const { return source_name_; }
  void set_source_name(const Any& name) { source_name_ = name; }

  // The top-level function: a method over function record 0.
  const AnyRef& toplevel() const { return toplevel_; }
  void bind_toplevel();

  // Appends {pc = current size, line} unless the last entry has that line.
  bool add_line_number(int line);
  int last_line_number() const;
  int line_of(const std::uint8_t* position) const;

  // Checks the code once before its first run; false (with "MRE1009"
  // pending) when it is damaged.
  bool verify();
  bool verified() const { return verified_ > 0; }
  bool is_instruction_start(std::int64_t offset) const {
    return offset >= 0 && static_cast<std::size_t>(offset) < instruction_starts_.size() && instruction_starts_[offset];
  }
  // Why the last verification failed (empty when it passed).
  const std::string& verify_error() const { return verify_error_; }

  // Nearest known name to `name` (members, then every record's variables); null when none.
  AnyRef find_near_member(const Any& name);
  // Raises "MRE1030" listing the implicit references that resolve to nothing.
  void check_implicit_lookup();
  // The undefined-variable error for a file-local name (MRE1021 or MRE1015), pending.
  void raise_undefined_variable(const Any& name);

  void call(VMInterface& vm) override;
  void visit_members(int delta) override;

 private:
  static const AnyRef& element(const AnyRef& array, int i) {
    const Array* a = as_array(array);
    return a && i >= 0 && i < a->size() ? a->at(i) : undefined_element();
  }
  static const AnyRef& undefined_element();

  CodeTables tables_;
  AnyRef identifiers_;
  AnyRef values_;
  AnyRef once_slots_;
  AnyRef source_name_;
  AnyRef toplevel_;
  std::vector<bool> instruction_starts_;
  std::string verify_error_;
  int verified_ = 0;  // 0 not yet, 1 passed, -1 refused
};

// A new empty Code (source name "<noname>", no records).
AnyRef make_code();
Code* as_code(const Any& value);

}  // namespace moss
