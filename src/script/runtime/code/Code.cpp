/*
 * Runs a compiled unit and reports the names it cannot resolve. make_code gives an empty unit,
 * whose tables must be filled before bind_toplevel builds a function over record 0 and before the
 * first call. A call verifies the tables first, and only code that passed reaches that function.
 * The verdict is kept in `verified_`, so tables changed later are not checked again. The name
 * searches share the identifier array with the verifier and the fusing of instructions.
 */
#include "script/runtime/code/Code.h"

#include <cstdio>
#include <string>

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/Messages.h"
#include "script/runtime/code/CodeVerifier.h"
#include "script/runtime/code/FusedInstructions.h"
#include "script/runtime/code/RegisterTops.h"
#include "script/runtime/code/ScriptFunction.h"
#include "script/runtime/interp/NearNameCache.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

Code::Code()
    : identifiers_(make_array()),
      values_(make_array()),
      once_slots_(make_array()),
      source_name_(make_string("<noname>")) {
  set_owner_rank(500);
}

Code::~Code() = default;

void Code::set_once_slot_count(int count) {
  // Made at its full size at once: a damaged file may ask for 65,535 slots.
  once_slots_ = make_array(count < 0 ? 0 : count);
  Array* slots = as_array(once_slots_);
  for (int i = 0; i < slots->size(); ++i) slots->set_at(i, undefined_value());
}

// element() returns a reference, so the value for a bad index must outlive the call; a static one
// does. An index out of range therefore reads like a once slot not yet set.
const AnyRef& Code::undefined_element() {
  static const AnyRef undefined = undefined_value();
  return undefined;
}

// An index outside the slots is ignored, and a later once_at of it still gives undefined.
void Code::set_once(int i, const Any& value) {
  Array* slots = as_array(once_slots_);
  if (slots && i >= 0 && i < slots->size()) slots->set_at(i, value);
}

AnyRef Code::identifier(int index) const { return identifier_at(index); }

// Without function records `toplevel_` is left as it was, and call() runs nothing while it holds
// no object.
void Code::bind_toplevel() {
  if (tables_.functions.empty()) return;
  toplevel_ = make_function(null_value(), Any(this), &tables_.functions[0], null_value());
  // The top-level function is a plain method whatever kind record 0 declares.
  if (!dynamic_cast<MethodFunction*>(toplevel_.base()) || dynamic_cast<Fun*>(toplevel_.base())) {
    toplevel_ = AnyRef::adopt(new_object<MethodFunction>(null_value(), Any(this), &tables_.functions[0]),
                              class_of_type<MethodFunction>());
  }
}

bool Code::add_line_number(int line) {
  if (!tables_.lines.empty() && tables_.lines.back().line == line) return false;
  LineRecord record;
  record.pc = code_size();
  record.line = static_cast<std::uint16_t>(line);
  tables_.lines.push_back(record);
  return true;
}

int Code::last_line_number() const { return tables_.lines.empty() ? 0 : tables_.lines.back().line; }

// `position` must point into this unit's own bytecode, as the offset is taken from start().
int Code::line_of(const std::uint8_t* position) const {
  return tables_.line_of(static_cast<std::uint32_t>(position - start()));
}

namespace {

// The index of an interned name in an identifier table, -1 when absent.
int identifier_index(const Array* identifiers, const Any& name) {
  for (int i = 0; identifiers && i < identifiers->size(); ++i) {
    if (raw_equal(identifiers->at(i), name)) return i;
  }
  return -1;
}

}  // namespace

bool Code::verify() {
  if (verified_ == 0) {
    CodeTableSizes sizes;
    const Array* ids = as_array(identifiers_);
    const Array* vals = as_array(values_);
    const Array* once = as_array(once_slots_);
    sizes.identifiers = ids ? ids->size() : 0;
    sizes.values = vals ? vals->size() : 0;
    sizes.once_slots = once ? once->size() : 0;
    verify_error_ = CodeVerifier::verify(tables_, sizes, instruction_starts_);
    verified_ = verify_error_.empty() ? 1 : -1;
    if (verified_ > 0) {
      // Both passes depend on the instruction starts the verifier just filled in, and being inside
      // the first-time branch they run once per unit. The index passed for "push_back" is -1 when
      // the unit does not name it.
      find_register_tops(tables_, instruction_starts_);
      fuse_instructions(tables_, instruction_starts_, identifier_index(ids, make_interned("push_back")));
    }
  }
  // Refused code raises again on every call, not only the first.
  if (verified_ < 0) raise_error(ErrorKind::RuntimeError, "MRE1009");
  return verified_ > 0;
}

AnyRef Code::find_near_member(const Any& name) {
  const std::string_view text = string_view_of(name);
  unsigned best = 0xFFFFFF;
  AnyRef nearest = nearest_member_name(name, best);
  if (!nearest.is_null()) {
    const std::string_view found = string_view_of(nearest);
    best = edit_distance(text.data(), static_cast<int>(text.size()), found.data(), static_cast<int>(found.size()));
  }
  auto consider = [&](const ScopeRecord& record) {
    for (int i = 0; i < record.variable_count; ++i) {
      const AnyRef& candidate = identifier_at(record.first_identifier + i);
      if (!candidate.is_string()) continue;
      const std::string_view c = string_view_of(candidate);
      const unsigned d =
          edit_distance_below(text.data(), static_cast<int>(text.size()), c.data(), static_cast<int>(c.size()), best);
      // Distance 0 is the searched name itself, which is no suggestion. Ties keep the earlier
      // find: after a member at distance 2, a variable at 2 changes nothing and one at 1 replaces
      // it.
      if (d != 0 && d < best) {
        best = d;
        nearest = candidate;
      }
    }
  };
  for (const auto& r : tables_.functions) consider(r);
  for (const auto& r : tables_.scopes) consider(r);
  for (const auto& r : tables_.classes) consider(r);
  return nearest;
}

void Code::raise_undefined_variable(const Any& name) {
  AnyRef pick = cached_near_member(*this, name);
  if (pick.is_string()) raise_error(ErrorKind::UnsupportedError, "MRE1021", {{"object", name}, {"pick", pick}});
  else raise_error(ErrorKind::UnsupportedError, "MRE1015", {{"object", name}});
}

// Gathers every missing name before raising, so one error lists them all, each message ending in
// its line, as in "(12)".
void Code::check_implicit_lookup() {
  AnyRef missing = make_array();
  for (const ImplicitReference& reference : tables_.implicit_references) {
    const AnyRef& name = identifier_at(reference.identifier);
    // Only undefined counts as missing; a member whose value is null is found.
    if (!Any(this).member(name, undefined_value(), true).is_undefined()) continue;
    AnyRef pick = find_near_member(name);
    std::string text = std::string(string_view_of(name));
    std::string message = pick.is_string()
                              ? message_text("MRE1021", {{"object", name}, {"pick", pick}})
                              : message_text("MRE1015", {{"object", name}});
    // Appended piece by piece: GCC 12 sees a false overlap in "(" + string (bug 105329).
    message += '(';
    message += std::to_string(reference.line);
    message += ')';
    as_array(missing)->push_back(make_string(message));
  }
  if (!as_array(missing)->empty()) raise_error(ErrorKind::RuntimeError, "MRE1030", {{"name", missing}});
}

void Code::call(VMInterface& vm) {
  vm.set_call_self(self_value());
  if (!verify()) return;
  if (toplevel_.is_ref()) toplevel_.base()->call(vm);
}

// Every counted field must be visited here. The cycle pass subtracts these visits from an object's
// count, so a field left out would look like a reference from outside and keep a dead cycle alive.
void Code::visit_members(int delta) {
  Class::visit_members(delta);
  identifiers_.visit(delta);
  values_.visit(delta);
  once_slots_.visit(delta);
  source_name_.visit(delta);
  toplevel_.visit(delta);
}

AnyRef make_code() {
  Code* code = new_object<Code>();
  AnyRef value = AnyRef::adopt(code, class_of_type<Code>());
  if (Class* builtin_class = dynamic_cast<Class*>(builtin().base())) code->add_superclass(builtin_class);
  // The unit becomes a member of itself, so the count has to include a reference from within.
  code->define("filelocal", value);
  return value;
}

Code* as_code(const Any& value) { return value.is_object() ? dynamic_cast<Code*>(value.base()) : nullptr; }

}  // namespace moss
