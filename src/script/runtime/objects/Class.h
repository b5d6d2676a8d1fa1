#pragma once
// A class: a scope whose members live in a two-key hash, with an ordered
// list of superclasses, two constructor slots, an owner and flags. Native
// classes are filled lazily by the binders of their class symbol.

#include <cstdint>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/ClassSymbol.h"
#include "script/runtime/objects/Frame.h"
#include "script/runtime/values/ValueVector.h"

namespace moss {

struct NativeDescriptor;
class NativeMethod;

// Class flags.
inline constexpr std::uint16_t kClassNative = 1;
inline constexpr std::uint16_t kClassFinal = 2;
inline constexpr std::uint16_t kClassSingleton = 4;
inline constexpr std::uint16_t kClassPrebound = 8;  // binder A has run
inline constexpr std::uint16_t kClassBound0 = 16;   // lazy binder 0 has run (then 32, 64)

class Class : public Frame {
 public:
  explicit Class(const Any& name = empty_string());
  ~Class() override;

  // ---- identity and flags ----
  const AnyRef& name() const { return name_; }
  void set_name(const Any& name) { name_ = name; }
  ClassSymbol* symbol() const { return symbol_; }
  void set_symbol(ClassSymbol* symbol) { symbol_ = symbol; }
  std::uint16_t flags() const { return flags_; }
  void set_flag(std::uint16_t flag) { flags_ |= flag; }
  void clear_flag(std::uint16_t flag) { flags_ &= static_cast<std::uint16_t>(~flag); }
  bool is_singleton() const { return (flags_ & kClassSingleton) != 0; }
  bool is_final() const { return (flags_ & kClassFinal) != 0; }
  std::uint16_t owner_rank() const { return owner_rank_; }
  void set_owner_rank(std::uint16_t rank) { owner_rank_ = rank; }
  const ClassRecord* class_record() const { return static_cast<const ClassRecord*>(scope_); }

  // ---- members ----
  // A class's variables are its members, in definition order.
  ValueVector& members() { return members_; }
  const ValueVector& members() const { return members_; }
  int member_count() const { return members_.size(); }
  const Any& member_at(int i) const { return members_[i]; }
  void set_member_at(int i, const Any& value) { members_[i] = value; }
  int variable_count() const override { return members_.size(); }
  const Any& variable(int i) const override { return members_[i]; }

  // Raises "MRE1011" and keeps the first value when the pair exists.
  void define(const Any& primary, const Any& value, const Any& secondary, int accessibility) override;
  void define(const Any& primary, const Any& value) { define(primary, value, undefined_value(), KIND_PUBLIC); }
  void define(const char* primary, const Any& value, const Any& secondary = undefined_value(),
              int accessibility = KIND_PUBLIC);
  void set_member(int index, const Any& value, const Any& primary, const Any& secondary, int accessibility);
  void overwrite_member(const Any& primary, const Any& value, const Any& secondary = undefined_value(),
                        int accessibility = KIND_PUBLIC);
  AnyRef lookup_member(const Any& primary, const Any& secondary, bool search_ancestors,
                       int* accessibility, bool* do_not_cache) override;
  AnyRef find_member(const Any& primary, const Any& secondary, bool search_ancestors,
                     int* accessibility = nullptr);
  // Own table only, with the secondary key widened through its superclasses.
  AnyRef own_member(const Any& primary, const Any& secondary, int* accessibility = nullptr) const;
  AnyRef nearest_member_name(const Any& name, unsigned bound);
  // Native members: a NativeFun bound to the class when it is a singleton,
  // else a NativeMethod. Null when the definition failed.
  NativeMethod* define_native_method(const Any& primary, const NativeDescriptor& descriptor,
                                     const void* function, std::size_t function_size,
                                     const Any& secondary = undefined_value(), int accessibility = KIND_PUBLIC);
  NativeMethod* define_native_method(const char* primary, const NativeDescriptor& descriptor,
                                     const void* function, std::size_t function_size);
  void define_dual_dispatch(const Any& name, int accessibility = KIND_PUBLIC);

  // ---- inheritance ----
  const std::vector<Class*, ScriptAllocator<Class*>>& superclasses() const { return superclasses_; }
  // Unchecked (native binders); a class that already inherits c, or that c
  // inherits (a cycle), is left unchanged.
  void add_superclass(Class* c);
  // Refuses singletons ("MRE1031"), a second native ("MRE1019"), finals ("MRE1028").
  void inherit_checked(Class* c);
  // Script `inherit`: native classes raise "MRE1029".
  void inherit(Class* c);
  bool is_inherited(const Class* c);
  bool is_native();
  // Depth-first Array of superclasses and their ancestors, then Any; null for Any.
  AnyRef ancestors();

  // ---- construction ----
  void set_constructor(const Any& value) { set_constructor_slot(0, value); }
  void set_serial_constructor(const Any& value) { set_constructor_slot(1, value); }
  AnyRef constructor() { return constructor_slot(0); }
  AnyRef serial_constructor() { return constructor_slot(1); }
  void call(VMInterface& vm) override;
  virtual void serial_new(VMInterface& vm);
  void init_instance(const Any& instance, VMInterface& vm);
  void make_singleton();
  // Live reload of a script class from a newer definition.
  void overwrite(Class* other);

  // ---- binders ----
  void prebind();
  // Runs lazy binder i (0-2) once; returns whether it ran now.
  bool bind(int i);
  void bind_all();

  // Identifier i of the code this class stands for; Code objects answer
  // their identifier table, plain classes undefined.
  virtual AnyRef identifier(int index) const;
  // "source(line)" of a code offset; Code objects answer, plain classes null.
  virtual AnyRef source_position(std::uint32_t pc) const;
  // Name of a variable of this class's code scope (identifier of the
  // record's first instance variable + i).
  AnyRef instance_variable_name(int i) const;

  AnyRef owner() const override;
  void set_owner(const Any& owner) override;
  AnyRef definition_name() const override;
  void visit_members(int delta) override;

 private:
  // Answers the call with a new instance made by a native constructor slot.
  void construct_native(VMInterface& vm, const Any& ctor);
  AnyRef adopt_instance(const Any& instance);
  void set_constructor_slot(int slot, const Any& value);
  AnyRef constructor_slot(int slot);
  void offer_owner_to_members();

  AnyRef owner_;
  ValueVector members_;
  AnyRef name_;
  AnyRef constructors_[2];
  std::vector<Class*, ScriptAllocator<Class*>> superclasses_;
  ClassSymbol* symbol_ = nullptr;
  std::uint16_t owner_rank_ = 0;
  std::uint16_t flags_ = 0;
};

// Private and protected members: raises "MRE1017" and answers false when the
// running self may not use the member found in target.
bool check_accessibility(Class* target, const Any& primary, const Any& secondary, int accessibility,
                         const Any& self);

// The Class of a value whose object is a class, null otherwise.
Class* as_class(const Any& value);
// Owner offers for objects with an owner field: an empty field takes the
// offer; a held owner is replaced only by one of higher rank.
void offer_owner(AnyRef& owner_field, const Any& offered);

}  // namespace moss
