/*
 * Implements classes as objects: members keyed by a name and an optional second class, a list of
 * superclasses, constructor slots and the making of instances. A lookup tries the class's own
 * members, runs its lazy binders one stage at a time with a new try after each, then goes up the
 * superclasses, and lookup_member ends with Any. prebind has to run before superclasses or
 * constructors are read, because it may be what sets them. Defining members, adding superclasses
 * and setting constructors advance cache stamps, so that answers cached under an older stamp are
 * not used again.
 */
#include "script/runtime/objects/Class.h"

#include <string_view>
#include <vector>

#include "script/runtime/values/Array.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/DualDispatchMethod.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/objects/NewObject.h"
#include "script/runtime/objects/ScriptInstance.h"
#include "script/runtime/values/String.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {
namespace {

int rank_of(const Any& owner) {
  Class* c = as_class(owner);
  return c ? c->owner_rank() : 0;
}

Class* any_class() { return class_of_type<Any>(); }

// Calls callee with self and no arguments, dropping its results.
void call_dropping_results(VMInterface& vm, const Any& callee, const Any& self) {
  ScriptCall call(vm, 0, self);
  call.invoke(callee);
}

AnyRef call_for_result(VMInterface& vm, const Any& callee, const Any& self) {
  ScriptCall call(vm, 1, self);
  call.invoke(callee);
  return call.result(0);
}

// Calls callee with the arguments of the call being answered, as a call of its
// own, so the outer call stays unanswered until the class answers it.
AnyRef call_with_own_arguments(VMInterface& vm, const Any& callee, const Any& self, int results_wanted) {
  std::vector<AnyRef> args;
  for (int i = 0; i < vm.ordered_arg_count(); ++i) args.emplace_back(vm.arg(i));
  std::vector<AnyRef> named;
  for (int i = 0; i < vm.named_arg_count(); ++i) {
    named.emplace_back(vm.named_arg_name(i));
    named.emplace_back(vm.named_arg_value(i));
  }
  ScriptCall call(vm, results_wanted, self);
  for (const AnyRef& a : args) call.arg(a);
  for (std::size_t i = 0; i < named.size(); i += 2) call.named_arg(named[i], named[i + 1]);
  call.invoke(callee);
  return results_wanted > 0 ? call.result(0) : AnyRef();
}

bool is_set(const Any& v) { return !v.is_null() && !v.is_undefined(); }

}  // namespace

Class* as_class(const Any& value) {
  Base* b = value.base();
  return b ? dynamic_cast<Class*>(b) : nullptr;
}

// An empty field takes any true value; after that a new owner needs a strictly higher rank.
// Something that is not a class ranks 0 and so cannot displace a set owner, and a tie keeps the
// present one.
void offer_owner(AnyRef& owner_field, const Any& offered) {
  if (!owner_field.is_true()) {
    if (offered.is_true()) owner_field = offered;
    return;
  }
  if (rank_of(owner_field) >= rank_of(offered)) return;
  owner_field = offered;
}

Class::Class(const Any& name) : Frame(null_value(), null_value(), nullptr), name_(name) { ensure_member_table(); }

Class::~Class() {
  for (Class* c : superclasses_) release_object(c);
}

// ---- members ----

void Class::define(const Any& primary, const Any& value, const Any& secondary, int accessibility) {
  AnyRef key = to_interned(primary);
  // value comes by reference and may refer to a slot of members_, which can move when the list
  // grows; the counted copy keeps it valid.
  AnyRef held = value;
  MemberTable& table = ensure_member_table();
  // The pair of name and second key has to be new. The same name under another class is a separate
  // member, and a clash raises an error and leaves the old member in place.
  if (table.find(key, secondary)) {
    raise_error(ErrorKind::RedefinedError, "MRE1011", {{"object", Any(this).object_name()}, {"name", key}});
    return;
  }
  table.add(key, secondary, members_.size(), accessibility);
  members_.push_back(held);
  held.set_owner(Any(this));
  advance_member_cache_stamp();
}

void Class::define(const char* primary, const Any& value, const Any& secondary, int accessibility) {
  define(make_interned(primary), value, secondary, accessibility);
}

void Class::set_member(int index, const Any& value, const Any& primary, const Any& secondary, int accessibility) {
  AnyRef key = to_interned(primary);
  AnyRef held = value;
  // upsize takes the number of slots to add: index 5 with 3 members adds 5 + 1 - 3 = 3, which
  // makes index 5 the last slot.
  if (index >= members_.size()) members_.upsize(index + 1 - members_.size());
  members_[index] = held;
  MemberTable& table = ensure_member_table();
  MemberTable::Node* node = table.find(key, secondary);
  if (!node) node = table.add(key, secondary, index, accessibility);
  node->index = static_cast<std::uint16_t>(index);
  node->accessibility = static_cast<std::uint16_t>(accessibility & 3);
  held.set_owner(Any(this));
  advance_member_cache_stamp();
}

void Class::overwrite_member(const Any& primary, const Any& value, const Any& secondary, int accessibility) {
  AnyRef key = to_interned(primary);
  MemberTable::Node* node = ensure_member_table().find(key, secondary);
  if (!node) {
    Class::define(key, value, secondary, accessibility);  // not a subclass's define, which may come back here
    return;
  }
  AnyRef held = value;
  Class* existing = as_class(members_[node->index]);
  Class* incoming = as_class(held);
  // Two different script classes are merged into the existing object, so that its instances and
  // whatever refers to it see the new members. Any other value takes over the slot.
  if (existing && incoming && existing != incoming && !existing->is_native() && !incoming->is_native()) {
    existing->overwrite(incoming);
  } else {
    members_[node->index] = held;
    held.set_owner(Any(this));
  }
  advance_member_cache_stamp();
}

// Tries the exact pair first, then widens the second key through that class's superclasses and
// last to Any. An Int argument thus finds a member keyed by Float. The superclasses of this class
// itself are not searched here, and accessibility is written on a hit alone.
AnyRef Class::own_member(const Any& primary, const Any& secondary, int* accessibility) const {
  if (table_) {
    if (MemberTable::Node* node = table_->find(primary, secondary)) {
      if (accessibility) *accessibility = node->accessibility;
      return members_[node->index];
    }
  }
  Class* widened = as_class(secondary);
  if (!widened) return undefined_value();
  widened->prebind();
  // Copy: a binder run by a nested search may grow the list.
  std::vector<Class*> supers(widened->superclasses_.begin(), widened->superclasses_.end());
  // A nested search that misses goes on to Any as well, so a member keyed by Any is found under
  // the first superclass before a second superclass is tried.
  for (Class* s : supers) {
    AnyRef hit = own_member(primary, Any(s), accessibility);
    if (!hit.is_undefined()) return hit;
  }
  Class* any = any_class();
  if (widened != any) return own_member(primary, Any(any), accessibility);
  return undefined_value();
}

AnyRef Class::find_member(const Any& primary, const Any& secondary, bool search_ancestors, int* accessibility) {
  AnyRef hit = own_member(primary, secondary, accessibility);
  if (!hit.is_undefined()) return hit;
  for (int i = 0; i < 3; ++i) {
    // bind returns true when a binder has just run, so the table is searched again only after it
    // may have changed, and later stages stay unrun once the name is found.
    if (bind(i)) {
      hit = own_member(primary, secondary, accessibility);
      if (!hit.is_undefined()) return hit;
    }
  }
  if (search_ancestors) {
    AnyRef keep = Any(this);
    // A class whose only binder sets its superclasses has not run it yet.
    prebind();
    std::vector<Class*> supers(superclasses_.begin(), superclasses_.end());
    // The superclass added last is searched first and wins a clash: with A and then B added, B's
    // member hides A's.
    for (auto it = supers.rbegin(); it != supers.rend(); ++it) {
      hit = (*it)->find_member(primary, secondary, true, accessibility);
      if (!hit.is_undefined()) return hit;
    }
  }
  return undefined_value();
}

AnyRef Class::lookup_member(const Any& primary, const Any& secondary, bool search_ancestors, int* accessibility,
                            bool* do_not_cache) {
  if (do_not_cache) *do_not_cache = false;
  AnyRef hit = find_member(primary, secondary, search_ancestors, accessibility);
  // Any is not in a superclass list, because add_superclass treats it as inherited already. It is
  // asked last, after the whole ancestry has missed.
  if (hit.is_undefined() && search_ancestors) {
    Class* any = any_class();
    if (any && any != this) hit = any->find_member(primary, secondary, false, accessibility);
  }
  return hit;
}

AnyRef Class::nearest_member_name(const Any& name, unsigned bound) {
  AnyRef best;
  AnyRef keep_ancestors = ancestors();
  std::vector<Class*> classes{this};
  if (Array* list = as_array(keep_ancestors))
    for (int i = 0; i < list->size(); ++i)
      if (Class* c = as_class(list->at(i))) classes.push_back(c);
  for (Class* c : classes) {
    if (!c->table_) continue;
    c->table_->for_each([&](const MemberTable::Node& n) {
      // Only what "members" lists is worth suggesting: the public names.
      if (!n.primary.is_string() || n.accessibility != KIND_PUBLIC) return;
      unsigned d = edit_distance_below(name.string_data(), name.string_size(), n.primary.string_data(),
                                       n.primary.string_size(), bound);
      // Distance 0 is the name itself and is skipped. Each hit lowers the bound, so a tie keeps
      // the earlier name: after a hit at distance 2, another needs distance 1.
      if (d != 0 && d < bound) {
        bound = d;
        best = n.primary;
      }
    });
  }
  return best;
}

NativeMethod* Class::define_native_method(const Any& primary, const NativeDescriptor& descriptor,
                                          const void* function, std::size_t function_size, const Any& secondary,
                                          int accessibility) {
  AnyRef key = to_interned(primary);
  AnyRef method = is_singleton() ? make_native_fun(descriptor, function, function_size, Any(this))
                                 : make_native_method(descriptor, function, function_size);
  define(key, method, secondary, accessibility);
  MemberTable::Node* node = ensure_member_table().find(key, secondary);
  // define may have refused the name, so null is returned unless the slot holds this very method.
  // A caller that sets options on the result has to allow for that.
  if (!node || !raw_equal(members_[node->index], method)) return nullptr;
  return static_cast<NativeMethod*>(method.object());
}

NativeMethod* Class::define_native_method(const char* primary, const NativeDescriptor& descriptor,
                                          const void* function, std::size_t function_size) {
  return define_native_method(make_interned(primary), descriptor, function, function_size);
}

void Class::define_dual_dispatch(const Any& name, int accessibility) {
  AnyRef key = to_interned(name);
  AnyRef method = AnyRef::adopt(new_object<DualDispatchMethod>(key), class_of_type<DualDispatchMethod>());
  define(key, method, undefined_value(), accessibility);
}

// ---- inheritance ----

void Class::add_superclass(Class* c) {
  if (!c || is_inherited(c)) return;
  // A class that c already inherits would close a cycle; lookups through
  // superclasses must end.
  if (c->is_inherited(this)) return;
  c->prebind();
  superclasses_.push_back(c);
  c->add_ref();
  advance_all_cache_stamps();
}

// The order of the tests picks the error when several apply. is_native also counts inherited
// nativeness, so a script class that already has a native superclass is refused another.
void Class::inherit_checked(Class* c) {
  c->prebind();
  if (c->is_singleton() && !is_singleton()) {
    raise_error(ErrorKind::RuntimeError, "MRE1031");
    return;
  }
  if (c->is_native() && is_native()) {
    raise_error(ErrorKind::RuntimeError, "MRE1019");
    return;
  }
  if (c->is_final()) {
    raise_error(ErrorKind::RuntimeError, "MRE1028", {{"name", Any(c).object_name()}});
    return;
  }
  add_superclass(c);
}

void Class::inherit(Class* c) {
  if (c->is_native()) {
    raise_error(ErrorKind::RuntimeError, "MRE1029", {{"name", Any(c).object_name()}});
    return;
  }
  inherit_checked(c);
}

bool Class::is_inherited(const Class* c) {
  if (c == this || c == any_class()) return true;
  prebind();
  for (std::size_t i = 0; i < superclasses_.size(); ++i)
    if (superclasses_[i]->is_inherited(c)) return true;
  return false;
}

bool Class::is_native() {
  if (flags_ & kClassNative) return true;
  prebind();
  for (std::size_t i = 0; i < superclasses_.size(); ++i)
    if (superclasses_[i]->is_native()) return true;
  return false;
}

// Lists each direct superclass followed by its own ancestors, with repeats kept. For a class whose
// one superclass S has no others, S contributes S and Any, and the last step adds Any again: S,
// Any, Any. Any itself gives null.
AnyRef Class::ancestors() {
  Class* any = any_class();
  if (this == any) return null_value();
  prebind();
  AnyRef result = make_array();
  Array* list = as_array(result);
  std::vector<Class*> supers(superclasses_.begin(), superclasses_.end());
  for (Class* s : supers) {
    list->push_back(Any(s));
    AnyRef more = s->ancestors();
    if (Array* inherited = as_array(more))
      for (int i = 0; i < inherited->size(); ++i) list->push_back(inherited->at(i));
  }
  if (any) list->push_back(Any(any));
  return result;
}

// ---- construction ----

void Class::set_constructor_slot(int slot, const Any& value) {
  constructors_[slot] = value;
  flags_ |= kClassNative;
  advance_constructor_cache_stamp();
}

AnyRef Class::constructor_slot(int slot) {
  prebind();
  ScriptEnvironment* env = environment();
  // A slot that is unset but recorded as resolved means that an earlier search found nothing, so
  // the superclasses are not walked again.
  if (is_set(constructors_[slot]) || (env && env->constructor_cache.resolved(this, slot))) return constructors_[slot];
  AnyRef keep = Any(this);
  std::vector<Class*> supers(superclasses_.begin(), superclasses_.end());
  for (auto it = supers.rbegin(); it != supers.rend(); ++it) {
    AnyRef found = (*it)->constructor_slot(slot);
    if (is_set(found)) {
      // An inherited constructor is copied into this slot without setting the native mark, so call
      // still treats the class as a script class.
      constructors_[slot] = found;
      break;
    }
  }
  if (env) env->constructor_cache.record(this, slot);
  return constructors_[slot];
}

void Class::construct_native(VMInterface& vm, const Any& ctor) {
  if (!is_set(ctor)) {
    raise_error(ErrorKind::RuntimeError, "MRE1013", {{"object", Any(this).object_name()}});
    return;
  }
  AnyRef instance = call_with_own_arguments(vm, ctor, null_value(), 1);
  if (vm.has_pending_exception()) return;
  instance = adopt_instance(instance);
  init_instance(instance, vm);
  vm.return_value(instance);
}

void Class::call(VMInterface& vm) {
  AnyRef keep = Any(this);
  prebind();
  if (is_singleton()) {
    Any(this).invoke_member(vm, operator_name(OP_NAME_CALL));
    return;
  }
  // Only a class carrying the native mark itself hands the call's arguments
  // to its constructor. A class that is native through its superclasses
  // only (a script class, or a builtin left open to scripts such as the
  // error classes) builds its instance with the inherited constructor and
  // then runs "initialize", so that RuntimeError("text") and a script
  // subclass's own initialize both work.
  if (flags_ & kClassNative) {
    construct_native(vm, constructor());
    return;
  }
  AnyRef ctor = constructor();
  // The inherited constructor runs without arguments; they are kept for initialize. Its result may
  // carry a superclass as its class until set_class below puts this one in.
  AnyRef instance = is_set(ctor) ? call_for_result(vm, ctor, null_value())
                                 : make_registered_of_class<ScriptInstance>(this);
  if (Base* b = instance.base()) b->set_class(this);
  init_instance(instance, vm);
  if (!vm.has_pending_exception()) {
    int accessibility = KIND_PUBLIC;
    AnyRef initialize = Any(this).member(make_interned("initialize"), undefined_value(), true, &accessibility);
    // "initialize" runs with the call's own arguments; its results are dropped.
    if (is_set(initialize) && accessibility == KIND_PUBLIC) call_with_own_arguments(vm, initialize, instance, 0);
  }
  vm.return_value(instance);
}

// Like call, but with the serial constructor and without running initialize. It tests is_native
// and not just the mark, so a class that is native through a superclass takes the native path
// here, although call builds it as a script class.
void Class::serial_new(VMInterface& vm) {
  AnyRef keep = Any(this);
  prebind();
  if (is_singleton()) {
    raise_error(ErrorKind::RuntimeError, "MRE1013", {{"object", Any(this).object_name()}});
    return;
  }
  if (is_native()) {
    construct_native(vm, serial_constructor());
    return;
  }
  AnyRef ctor = serial_constructor();
  AnyRef instance = is_set(ctor) ? call_for_result(vm, ctor, null_value()) : AnyRef::adopt(new_object<Base>(), this);
  if (Base* b = instance.base()) b->set_class(this);
  init_instance(instance, vm);
  vm.return_value(instance);
}

AnyRef Class::adopt_instance(const Any& instance) {
  // A script class below a native one gets instances of its own class from
  // the inherited native constructor, or its own methods would be lost.
  Base* b = instance.base();
  if (b && b->get_class() != this && b->get_class() && is_inherited(b->get_class())) b->set_class(this);
  return instance;
}

void Class::init_instance(const Any& instance, VMInterface& vm) {
  AnyRef keep_instance = instance;
  AnyRef keep = Any(this);
  std::vector<Class*> supers(superclasses_.begin(), superclasses_.end());
  for (auto it = supers.rbegin(); it != supers.rend(); ++it) (*it)->init_instance(instance, vm);
  const ClassRecord* record = class_record();
  Base* b = keep_instance.base();
  if (!record || record->instance_variable_count == 0 || !b) return;
  b->make_instance_variables();
  if (!b->instance_variables()->has(record)) b->instance_variables()->add(record);
  // Member 0 is the function that sets up this class's own variables. A class without variables
  // has returned above, so its member 0 is not called.
  if (members_.size() > 0 && is_set(members_[0])) {
    AnyRef auto_initialize = members_[0];
    call_dropping_results(vm, auto_initialize, keep_instance);
  }
}

// Makes the class its own class and an heir of Class, so members are looked up on the object
// itself. The flag makes a second call do nothing.
void Class::make_singleton() {
  if (flags_ & kClassSingleton) return;
  flags_ |= kClassSingleton;
  set_class(this);
  add_superclass(class_of_type<Class>());
}

// Updates this class in place from another definition, and does nothing if either one is native.
// Superclasses and members are added or replaced; those missing from other stay.
void Class::overwrite(Class* other) {
  if (!other || other == this || is_native() || other->is_native()) return;
  AnyRef keep_this = Any(this), keep_other = Any(other);
  std::vector<Class*> supers(other->superclasses_.begin(), other->superclasses_.end());
  for (Class* s : supers) add_superclass(s);
  if (other->table_) {
    struct Member {
      AnyRef primary, secondary, value;
      int accessibility;
    };
    std::vector<Member> incoming;
    other->table_->for_each([&](const MemberTable::Node& n) {
      incoming.push_back(Member{n.primary, n.secondary, other->members_[n.index], n.accessibility});
    });
    for (const Member& m : incoming) overwrite_member(m.primary, m.value, m.secondary, m.accessibility);
  }
  const ClassRecord* old_record = class_record();
  const ClassRecord* new_record = other->class_record();
  ScriptEnvironment* env = environment();
  if (env && old_record) {
    // Gather first: running "reloaded" may allocate and reorder the table.
    std::vector<AnyRef> instances;
    for (int i = 0; i < env->registry.object_count(); ++i) {
      Any object(env->registry.object_at(i));
      if (object.is_object() && object.base()->has_own_instance_variables() &&
          object.base()->instance_variables()->has(old_record) && object.is(this))
        instances.emplace_back(object);
    }
    // Looked up after the members were merged, so the new function runs; one defined on a
    // superclass is not used.
    AnyRef reloaded = own_member(make_interned("reloaded"), undefined_value());
    for (const AnyRef& object : instances) {
      InstanceVariables* block = object.base()->instance_variables();
      AnyRef saved = make_map();
      Map* by_name = as_map(saved);
      // Values move by name, because indexes differ between the layouts. With old variables x, y
      // and new y, z, the value of y goes from index 1 to 0 and x is dropped.
      for (int i = 0; i < old_record->instance_variable_count; ++i)
        by_name->insert(instance_variable_name(i), block->variable(old_record, i));
      block->replace(old_record, new_record);
      if (new_record) {
        for (int i = 0; i < new_record->instance_variable_count; ++i) {
          AnyRef name = other->instance_variable_name(i);
          block->variable(new_record, i) = by_name->find_value(name);
        }
      }
      if (is_set(reloaded)) {
        if (VMInterface* vm = current_vm_interface()) call_dropping_results(*vm, reloaded, object);
      }
    }
  }
  // These change last: instance_variable_name above reads the old names through code_.
  outer_ = other->outer_;
  code_ = other->code_;
  scope_ = other->scope_;
}

// ---- binders ----

void Class::prebind() {
  if (flags_ & kClassPrebound) return;
  // Set before the binder runs: its add_superclass calls come back to prebind through is_inherited
  // and must find the work marked as begun.
  flags_ |= kClassPrebound;
  if (symbol_ && symbol_->binder(BINDER_A)) symbol_->binder(BINDER_A)->bind(*this);
}

bool Class::bind(int i) {
  const auto flag = static_cast<std::uint16_t>(kClassBound0 << i);
  // Each stage has its own flag bit, set before the binder runs so that lookups made by the binder
  // do not start it again. The result is true when a binder ran.
  if (flags_ & flag) return false;
  flags_ |= flag;
  if (!symbol_ || !symbol_->binder(BINDER_0 + i)) return false;
  prebind();
  symbol_->binder(BINDER_0 + i)->bind(*this);
  return true;
}

void Class::bind_all() {
  for (int i = 0; i < 3; ++i) bind(i);
}

AnyRef Class::identifier(int) const { return undefined_value(); }
AnyRef Class::source_position(std::uint32_t) const { return null_value(); }

AnyRef Class::instance_variable_name(int i) const {
  const ClassRecord* record = class_record();
  Class* code = as_class(code_);
  if (!record || !code) return undefined_value();
  return code->identifier(record->first_instance_variable + i);
}

AnyRef Class::owner() const { return owner_; }

// Takes an owner of higher rank and passes itself on to the members at one rank less: an owner of
// rank 5 makes this class 4, and a class among its members 3. Because ranks fall at each step,
// classes that contain each other do not loop.
void Class::set_owner(const Any& owner) {
  const int rank = rank_of(owner);
  if (owner_rank_ >= rank) return;
  owner_rank_ = static_cast<std::uint16_t>(rank - 1);
  offer_owner(owner_, owner);
  AnyRef keep = Any(this);
  for (int i = 0; i < members_.size(); ++i) {
    AnyRef member = members_[i];
    member.set_owner(Any(this));
  }
}

// Prefers the stored name, then the symbol's, then the identifier in the class record, where 0
// means no name. The symbol's name is made into a string once and stored, hence the const_cast.
AnyRef Class::definition_name() const {
  if (name_.is_string() && name_.string_size() > 0) return name_;
  if (symbol_ && symbol_->name()) {
    const_cast<Class*>(this)->name_ = make_string(symbol_->name());
    return name_;
  }
  Class* code = as_class(code_);
  const ClassRecord* record = class_record();
  if (code && record && record->name != 0) return code->identifier(record->name);
  return empty_string();
}

// Has to cover each counted reference the class holds, superclasses included; a new counted field
// must be added here.
void Class::visit_members(int delta) {
  Frame::visit_members(delta);
  owner_.visit(delta);
  members_.visit(delta);
  name_.visit(delta);
  constructors_[0].visit(delta);
  constructors_[1].visit(delta);
  for (Class* c : superclasses_) c->add_count(delta);
}

// Private needs self's class to be target exactly, while protected goes by self.is(target). A
// failure raises the error and returns false, so the caller has to stop there.
bool check_accessibility(Class* target, const Any& primary, const Any& secondary, int accessibility,
                         const Any& self) {
  if (accessibility == KIND_PRIVATE) {
    if (self.class_of() == target) return true;
  } else if (accessibility == KIND_PROTECTED) {
    if (self.is(target)) return true;
  } else {
    return true;
  }
  AnyRef word = make_string(accessibility == KIND_PRIVATE ? "private" : "protected");
  raise_error(ErrorKind::AccessibilityError, "MRE1017",
              {{"object", Any(target).object_name()},
               {"primary_key", primary},
               {"secondary_key", secondary},
               {"accessibility", word}});
  return false;
}

}  // namespace moss
